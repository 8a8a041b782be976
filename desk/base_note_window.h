#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/string.h>

#include "desk/wee_win.h"

class IDeskHost;
class note_view;

// A note's text and its editing. While the note has the focus, a small
// native editor lies exactly over the note's writing area; otherwise the
// text is rendered once into a picture that the surface draws with the note.
class BaseNoteWindow : public WeeWin {
  public:
    // The writing area inside the note's 140 x 140 square.
    static constexpr int kTextLeft = 10;
    static constexpr int kTextTop = 6;
    static constexpr int kTextWidth = 130;
    static constexpr int kTextHeight = 132;

    BaseNoteWindow(IDeskHost* host, MainBack* surface, double u, double v);
    ~BaseNoteWindow() override;

    const char* kind_name() const override { return "Sticky"; }
    wxSize page_size() const override { return wxSize(140, 140); }

    void set_focused(bool focused) override;
    void set_font_face(const wxString& face) override;
    void set_text(const wxString& text) override;
    void set_background(unsigned char red, unsigned char green, unsigned char blue) override;

    void EndEditing() override;
    void UpdatePosition() override;
    wxString Text() const override;

    int PlacementSide() const override { return 140; }
    wxSize HitSize() const override { return wxSize(139, 140); }

    bool Editing() const { return m_editing; }
    // The note's editor, made the first time the note is edited (or asked
    // for it): a desk of many notes opens without a text control for each.
    note_view* Editor();
    const wxString& FontFace() const { return m_face; }
    // The text as the note shows it when not editing. It is rendered when
    // first asked for after a change, not at the change: a project's notes
    // load without rendering those of the desks not shown.
    const wxBitmap& TextPicture();
    // The text picture no longer shows the text as it is, or as it is to be
    // shown (spelling was turned on or off).
    void TextChanged() { m_picture_current = false; }

  protected:
    FloatWindow* MakeFloat(wxWindow* owner, int x, int y) override;

    // Whether the note may take the editor (a scratched note may not).
    virtual bool CanEdit() const { return true; }
    void PlaceEditor();

    IDeskHost* m_host;
    note_view* m_editor = nullptr;  // a child of the surface, destroyed with the note
    // The text, its background and face while the note has no editor.
    wxString m_text;
    wxColour m_background = *wxWHITE;
    wxString m_face;
    wxBitmap m_text_picture;  // made at the first rendering
    bool m_picture_current = false;
    bool m_editing = false;

  private:
    // Renders the text into the text picture.
    void RenderText();
};
