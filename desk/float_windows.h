#pragma once

#include <wx/frame.h>

class WeeWin;

// A note or photo carried over the pad. The desk surface lies behind the
// pad's text view and cannot draw there, so while an item is dragged over
// the visible pad it is shown in a small borderless window of its own,
// floating above the main window. The item creates, moves and closes it;
// the window only paints the item.
class FloatWindow : public wxFrame {
  public:
    // The item learns when its window goes, however it goes (the main
    // window may take it down first).
    ~FloatWindow() override;

    // Hands the item its "floating window closed" step, which destroys this
    // window and pushes the item out beside the pad.
    void CloseFloat();
    WeeWin* Item() const { return m_item; }
    bool ShowsPhoto() const { return m_photo; }
    // The item lets go of the window before destroying it.
    void Detach() { m_item = nullptr; }

  protected:
    // A frame of `size` at screen position (x, y) above `owner`, painting
    // the item with its top-left corner at `paint_at`.
    FloatWindow(wxWindow* owner, WeeWin* item, bool photo, int x, int y, const wxSize& size,
                long shape_style, const wxPoint& paint_at);

  private:
    void OnPaint(wxPaintEvent& event);

    WeeWin* m_item;  // not owned; null once detached
    bool m_photo;
    wxPoint m_paint_at;
};

// A floating note: 150 x 150, cut to the note's outline by "sticky_mask.png".
class FloatNote : public FloatWindow {
  public:
    FloatNote(wxWindow* owner, WeeWin* note, int x, int y);
};

// A floating photo: 170 x 170, showing the photo without its outer edge.
class FloatPoloroid : public FloatWindow {
  public:
    FloatPoloroid(wxWindow* owner, WeeWin* photo, int x, int y);
};
