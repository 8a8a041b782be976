/*
 * Runs the choosing of a font for the pad or the notes. SetUp stores the mode and comes before
 * each showing; the tab buttons then swap the list and the size chooser in the same place, with
 * ShowSizeTab carrying the selected face and the size over. Done reads both and hands the results
 * to the host, and a face reaches the host through ApplyFace from Done and from a double click
 * alike. LayOut works out the positions from the client size, and OnPaint draws the rules from the
 * rectangles it leaves.
 */
#include "tools/font_picker_panel.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "store/app_store.h"
#include "tools/font_box.h"
#include "tools/font_picker_host.h"
#include "widgets/font_size_win.h"
#include "widgets/image_button.h"

namespace {

constexpr int kRuleHeight = 2;
// The column "Done" is centred on.
constexpr int kDoneColumn = 70;

}  // namespace

FontPickerPanel::FontPickerPanel(wxWindow* parent, IFontPickerHost* host,
                                 std::vector<std::string> faces, const wxPoint& pos,
                                 const wxSize& size)
    : wxWindow(parent, wxID_ANY, pos, size, wxBORDER_NONE | wxCLIP_CHILDREN, "panel"),
      m_host(host) {
    SetBackgroundColour(*wxBLACK);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_list = new FontBox(this, this, std::move(faces), wxID_ANY, wxPoint(0, 0),
                         wxSize(kListWidth, kListHeight));
    m_size_control = new FontSizeWin(nullptr, this);
    m_size_control->Hide();
    m_close_button = new ImageButton(this, this, "close", kCloseButton, wxID_ANY, wxPoint(0, 0));
    m_done_button = new ImageButton(this, this, "Done", kDoneButton, wxID_ANY, wxPoint(0, 0));
    m_fonts_tab = new ImageButton(this, this, "fonts", kFontsTab, wxID_ANY, wxPoint(0, 0));
    m_size_tab = new ImageButton(this, this, "font_size", kSizeTab, wxID_ANY, wxPoint(0, 0));
    for (ImageButton* button : {m_close_button, m_done_button, m_fonts_tab, m_size_tab}) {
        button->SetBackgroundColour(*wxBLACK);
    }
    Bind(wxEVT_PAINT, &FontPickerPanel::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        LayOut();
        event.Skip();
    });
    // The base window got its size before the handler above was bound, so the first layout is made
    // by hand, once the children it moves exist.
    LayOut();
}

ImageButton* FontPickerPanel::Button(int button_id) const {
    switch (button_id) {
        case kCloseButton:
            return m_close_button;
        case kDoneButton:
            return m_done_button;
        case kFontsTab:
            return m_fonts_tab;
        case kSizeTab:
            return m_size_tab;
        default:
            return nullptr;
    }
}

void FontPickerPanel::SetUp(const std::string& face, int size, bool notes, bool override_face) {
    m_face = face;
    m_size = size;
    m_notes = notes;
    m_override = override_face;
    m_size_shown_once = false;
    // A face not in the list leaves no row selected; until one is chosen, Done puts no face on and
    // the size tab previews m_face.
    m_list->SelectFace(face);
    // The notes have no size of their own: no tabs.
    m_fonts_tab->Show(!notes);
    m_size_tab->Show(!notes);
    if (!notes) {
        m_size_control->SetFace(face, size);
        // Read back from the chooser, not taken from `size`, so that Done compares like with like
        // even if the chooser shows another size than it was given.
        m_set_up_size = m_size_control->GetChosenSize();
    }
    ShowSizeTab(false);
}

void FontPickerPanel::ButtonPressed(int button_id) {
    switch (button_id) {
        case kFontsTab:
            ShowSizeTab(false);
            break;
        case kSizeTab:
            if (!m_notes) {
                ShowSizeTab(true);
            }
            break;
        case kDoneButton: {
            const std::string face = m_list->SelectedFace();
            if (!face.empty()) {
                ApplyFace(face, m_override);
            }
            const int size = m_size_control->GetChosenSize();
            // The lines change only for a size moved since SetUp, and the test above zero also
            // guards the division. A page 600 high gives 15 lines at size 40, while size 200 gives
            // 3, raised to kFewestLines.
            if (!m_notes && size > 0 && size != m_set_up_size) {
                m_host->ShowLines(std::max(kFewestLines, m_host->PadViewHeight() / size));
            }
            m_close.fire();
            break;
        }
        case kCloseButton:
            m_close.fire();
            break;
        default:
            break;
    }
}

void FontPickerPanel::FontChosen(const char* face) {
    // A double click does not store the override even when SetUp asked for one; that waits for
    // Done.
    if (face && *face) {
        ApplyFace(face, false);
    }
}

void FontPickerPanel::ApplyFace(const std::string& face, bool store_override) {
    if (m_notes) {
        m_host->SetNotesFace(face);
        if (store_override) {
            g_store->SetPref("override_notes_font", face);
        }
    } else {
        m_host->SetPadFace(face);
        if (store_override) {
            g_store->SetPref("override_font", face);
        }
    }
}

void FontPickerPanel::ShowSizeTab(bool show) {
    if (show) {
        // The chooser previews the selected face, else the pad's, at the
        // size chosen so far.
        const std::string selected = m_list->SelectedFace();
        // m_size rules the first time the tab opens after SetUp; later the chooser's own size is
        // carried over, so going to the list and back keeps it.
        const int size = m_size_shown_once ? m_size_control->GetChosenSize() : m_size;
        m_size_control->SetFace(selected.empty() ? m_face : selected, size);
        m_size_shown_once = true;
    }
    m_list->Show(!show);
    m_size_control->Show(show);
    LayOut();
}

void FontPickerPanel::LayOut() {
    const wxSize area = GetClientSize();
    const int w = area.x;
    const int h = area.y;
    // Leaves 80 pixels for what lies around the list, but keeps at least one row. A height of 600
    // gives the full 280 and top = 265 - 140 + 30 = 155, so the rules lie at 155 and 445; a height
    // of 300 cuts the list to 220.
    const int list_height = std::max(std::min(kListHeight, h - 80), FontBox::kRowHeight);
    const int top = (h - 70) / 2 - list_height / 2 + 30;
    const int column = (w - kColumnWidth) / 2;

    m_upper_rule = wxRect(column, top, kColumnWidth, kRuleHeight);
    m_lower_rule = wxRect(column, top + list_height + 10, kColumnWidth, kRuleHeight);
    m_list->SetSize((w - kListWidth) / 2, top + 5, kListWidth, list_height);
    const wxSize chooser = m_size_control->GetSize();
    m_size_control->Move(column + (kColumnWidth - chooser.x) / 2,
                         top + 5 + (list_height - chooser.y) / 2);
    m_done_button->Move((w - kDoneColumn) / 2, top + list_height + 20);
    m_close_button->Move(w - m_close_button->GetSize().x - 5, 5);
    m_fonts_tab->Move(column + 10, top - 50);
    m_size_tab->Move(column + 80, top - 50);
    // The rules are painted, not child windows, so they need a repaint to appear at their new
    // places.
    Refresh(false);
}

void FontPickerPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // Grey: the theme's separators are translucent black, unseen on black.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(120, 120, 120)));
    dc.DrawRectangle(m_upper_rule);
    dc.DrawRectangle(m_lower_rule);
}
