#include "desk/base_note_window.h"
#include "desk/float_windows.h"

#include <wx/dcmemory.h>

#include "desk/i_desk_host.h"
#include "desk/main_back.h"
#include "platform/native_text_view.h"
#include "store/app_store.h"
#include "text/note_text.h"
#include "text/note_view.h"
#include "text/text_panel.h"

BaseNoteWindow::BaseNoteWindow(IDeskHost* host, MainBack* surface, double u, double v)
    : WeeWin(surface, u, v),
      m_host(host),
      m_face(g_store ? wxString::FromUTF8(g_store->GetPref("notes_font")) : wxString("Sans")) {
    WeeWin::UpdatePosition();
}

BaseNoteWindow::~BaseNoteWindow() {
    if (m_editor) {
        m_editor->Destroy();
    }
}

note_view* BaseNoteWindow::Editor() {
    if (!m_editor) {
        m_editor =
            new note_view(m_surface, wxID_ANY, wxPoint(0, 0), wxSize(kTextWidth, kTextHeight),
                          m_host ? m_host->GetUndoStack() : nullptr);
        m_editor->Hide();
        platform::SetTextBackground(m_editor->control(), m_background);
        m_editor->set_font_face(m_face);
        // The text moves in as it is: making the editor is no edit, and
        // the window's undo stack stays as it was.
        m_editor->control()->set_text(m_text);
        m_editor->layout();
        set_target(m_editor);
        PlaceEditor();
        // A right-click on the text opens the note's menu, as anywhere else
        // on the note, instead of the text control's own; on a misspelt word
        // the menu starts with its suggestions.
        m_editor->control()->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
            text_panel* control = m_editor->control();
            long position = -1;
            if (control->HitTest(event.GetPosition(), &position) == wxTE_HT_UNKNOWN) {
                position = -1;
            }
            m_surface->OpenItemMenu(
                this, m_surface->ScreenToClient(control->ClientToScreen(event.GetPosition())),
                control, position);
        });
    }
    return m_editor;
}

FloatWindow* BaseNoteWindow::MakeFloat(wxWindow* owner, int x, int y) {
    return new FloatNote(owner, this, x, y);
}

void BaseNoteWindow::PlaceEditor() {
    Editor()->set_geometry(m_x + kTextLeft, m_y + kTextTop, kTextWidth, kTextHeight);
}

void BaseNoteWindow::UpdatePosition() {
    WeeWin::UpdatePosition();
    if (m_editing) {
        PlaceEditor();
    }
}

void BaseNoteWindow::set_focused(bool focused) {
    m_focused = focused;
    // While a drag runs the note shows its drawn form.
    if (!focused || m_surface->HasCapture()) {
        EndEditing();
        return;
    }
    if (!CanEdit()) {
        return;
    }
    PlaceEditor();
    m_editor->Show();
    m_editor->Raise();
    m_editing = true;
    m_editor->control()->SetFocus();
}

void BaseNoteWindow::EndEditing() {
    // Every change made without the editor marked the picture already; only
    // what was typed since editing began is not known to it.
    if (m_editing) {
        TextChanged();
    }
    m_editing = false;
    if (m_editor && m_editor->IsShown()) {
        m_editor->Hide();
    }
}

const wxBitmap& BaseNoteWindow::TextPicture() {
    if (!m_picture_current) {
        RenderText();
        m_picture_current = true;
    }
    return m_text_picture;
}

void BaseNoteWindow::RenderText() {
    if (!m_text_picture.IsOk()) {
        m_text_picture.Create(kTextWidth, kTextHeight);
    }
    wxMemoryDC dc(m_text_picture);
    if (m_editor) {
        m_editor->paint_to(dc, 0, 0);
    } else {
        DrawNoteText(dc, FitNoteFont(m_face, m_text, kTextWidth, kTextHeight), m_background, m_text,
                     kTextWidth);
    }
}

void BaseNoteWindow::set_font_face(const wxString& face) {
    m_face = face;
    if (m_editor) {
        m_editor->set_font_face(face);
        m_editor->layout();
    }
    TextChanged();
}

void BaseNoteWindow::set_text(const wxString& text) {
    if (m_editor) {
        m_editor->set_text(text);
        m_editor->layout();
    } else {
        m_text = text;
    }
    TextChanged();
}

void BaseNoteWindow::set_background(unsigned char red, unsigned char green, unsigned char blue) {
    m_background = wxColour(red, green, blue);
    if (m_editor) {
        platform::SetTextBackground(m_editor->control(), m_background);
    }
    TextChanged();
}

wxString BaseNoteWindow::Text() const {
    return m_editor ? m_editor->control()->GetValue() : m_text;
}
