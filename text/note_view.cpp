#include "text/note_view.h"

#include <wx/dc.h>

#include "platform/native_text_view.h"
#include "text/line_font.h"
#include "text/text_panel.h"

note_view::note_view(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     UndoStack* undo_stack)
    : base_text_view(parent, id, pos, size, undo_stack, wxCLIP_CHILDREN) {
    platform::ShowTextScrollBar(m_control, false);
    m_control->events(TextEvent::changed).add(this, kTextChangedId);
    m_control->events(TextEvent::focus_lost).add(this, kFocusLostId);
}

void note_view::callback(int id) {
    if (id == kTextChangedId) {
        layout();
    } else if (id == kFocusLostId && m_own.has_entries()) {
        m_own.fire();
    }
}

void note_view::layout() {
    m_control->SetSize(0, 0, m_width, m_height);
    // Fit the font: the largest size whose "x" is under a quarter of the
    // note and whose wrapped lines, with one to spare, fit its height.
    wxString text = m_control->GetValue();
    for (int points = 26; points >= 5; --points) {
        wxFont font(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                    m_face);
        int height = MeasureLineFont(font).text_height;
        size_t lines = platform::WrapText(font, text, m_width).size();
        if (height < m_height / 4 && static_cast<int>(lines + 1) * height < m_height) {
            if (font != m_control->GetFont()) {
                m_control->SetFont(font);
            }
            return;
        }
    }
}

void note_view::paint_to(wxDC& surface, int, int) {
    surface.SetBackground(wxBrush(m_control->GetBackgroundColour()));
    surface.Clear();
    wxFont font = m_control->GetFont();
    int spacing = MeasureLineFont(font).text_height;
    surface.SetFont(font);
    surface.SetTextForeground(*wxBLACK);
    std::vector<wxString> lines = platform::WrapText(font, m_control->GetValue(), m_width);
    for (size_t i = 0; i < lines.size(); ++i) {
        surface.DrawText(lines[i], 0, static_cast<int>(i) * spacing);
    }
}
