#pragma once

#include <wx/window.h>

#include "desk/desk_painter.h"
#include "widgets/callback_interfaces.h"

class CoverDialog;
class ImageButton;
class MainBack;
class WeeWin;

// The window of the notes overview. It lies exactly over the desk surface
// and lends itself to the surface's painting: the items of the current desk
// on black, each with a delete cross. Dragging an item moves it on the
// desk; pressing a cross and letting go on the same cross deletes the item
// as the item menu's Delete does, so Undo brings it back. The close and
// "Done" buttons end the dialog.
class NotesView : public wxWindow, public IButtonUser {
  public:
    enum ButtonId { kCloseButton = 0, kDoneButton = 1 };

    // `dialog` is the parent; `pos` and `size` place the view over the
    // surface within it.
    NotesView(CoverDialog* dialog, MainBack* surface, const wxPoint& pos, const wxSize& size);

    // Both buttons end the dialog.
    void ButtonPressed(int button_id) override;

    ImageButton* CloseButton() const { return m_close_button; }
    ImageButton* DoneButton() const { return m_done_button; }
    // The item whose cross is held down, and whether the pointer is on it.
    WeeWin* CrossItem() const { return m_cross_item; }
    bool CrossPressed() const { return m_cross_pressed; }
    // The item following the pointer.
    WeeWin* DraggedItem() const { return m_dragged; }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    // The cross and the drag are let go; an item dropped over the pad goes
    // out beside it.
    void EndPress();
    CrossLook Crosses() const;

    CoverDialog* m_dialog;
    MainBack* m_surface;
    ImageButton* m_close_button = nullptr;
    ImageButton* m_done_button = nullptr;
    WeeWin* m_cross_item = nullptr;
    bool m_cross_pressed = false;
    WeeWin* m_dragged = nullptr;
    wxPoint m_drag_mouse;  // the pointer and the item where the drag began
    wxPoint m_drag_item;
};
