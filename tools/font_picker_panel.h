#pragma once

#include <wx/window.h>

#include <string>
#include <vector>

#include "text/event_callback_list.h"
#include "widgets/callback_interfaces.h"

class FontBox;
class FontSizeWin;
class IFontPickerHost;
class ImageButton;

// The inside of both font pickers, black: the list of faces between two
// rules, and for the pad a second tab with the size chooser; "Done" below
// and a close button in the top right corner. "Done" puts the selected face
// on the pad or the notes (and, with the override set, stores it as the
// face that overrides the writer's choice), then for the pad sets the lines
// from a changed size. A double-clicked face is put on at once. Done and
// close tell the close listeners; the container closes.
class FontPickerPanel : public wxWindow, public IButtonUser, public IFontUser {
  public:
    enum ButtonId { kCloseButton = 0, kDoneButton = 1, kFontsTab = 10, kSizeTab = 11 };
    // Rows of the list, and the room it leaves above and below.
    static constexpr int kListHeight = 280;
    static constexpr int kColumnWidth = 500;
    static constexpr int kListWidth = 520;
    // The fewest lines a chosen size gives the pad.
    static constexpr int kFewestLines = 5;

    FontPickerPanel(wxWindow* parent, IFontPickerHost* host, std::vector<std::string> faces,
                    const wxPoint& pos, const wxSize& size);

    // Readies the panel for a showing: `face` selected, the pad's size
    // `size` (-1 for the notes), which of the two it chooses for, and
    // whether a chosen face also becomes the overriding one. Opens on the
    // list.
    void SetUp(const std::string& face, int size, bool notes, bool override_face);

    // The container closes when told; `id` comes back in its callback.
    void AddCloseListener(i_event_callback* listener, int id) { m_close.add(listener, id); }

    // IButtonUser
    void ButtonPressed(int button_id) override;
    // IFontUser: a double-clicked face goes on at once; the panel stays.
    void FontChosen(const char* face) override;

    FontBox* List() const { return m_list; }
    FontSizeWin* SizeControl() const { return m_size_control; }
    ImageButton* Button(int button_id) const;
    bool NotesMode() const { return m_notes; }
    // Where the two rules lie.
    wxRect UpperRule() const { return m_upper_rule; }
    wxRect LowerRule() const { return m_lower_rule; }

  private:
    void ApplyFace(const std::string& face, bool store_override);
    void ShowSizeTab(bool show);
    void LayOut();
    void OnPaint(wxPaintEvent& event);

    IFontPickerHost* m_host;
    FontBox* m_list;
    FontSizeWin* m_size_control;
    ImageButton* m_close_button;
    ImageButton* m_done_button;
    ImageButton* m_fonts_tab;
    ImageButton* m_size_tab;
    wxRect m_upper_rule;
    wxRect m_lower_rule;
    std::string m_face;
    bool m_notes = false;
    bool m_override = false;
    int m_size = -1;
    // The size the chooser showed at set-up: Done changes the lines only
    // when the writer moved it elsewhere.
    int m_set_up_size = -1;
    bool m_size_shown_once = false;
    event_callback_list m_close;
};
