#pragma once

#include <array>

#include "desk/desks_view_layout.h"
#include "desk/notes_file.h"
#include "widgets/callback_interfaces.h"
#include "widgets/cover_dialog.h"

class ImageButton;
class MainBack;
class PictureBox;
class wxStaticLine;

// The desks overview: a covering dialog that shows the four desks of the
// desk surface side by side as small pictures, so that the writer can pick
// one. Pointing at a picture highlights it; clicking one chooses it and ends
// the dialog; "Done" and the close button end it without a choice. Open it
// with ShowCovering, read GetChosenDesk and destroy it afterwards.
class DesksView : public CoverDialog, public IClick, public IButtonUser, public IMouseMoveInfo {
  public:
    enum ButtonId { kDoneButton = 50, kCloseButton = 51 };

    // `pos` and `size` are the main window's client area on the screen; the
    // pictures are painted by `surface`, which ends up on the desk it showed.
    DesksView(wxWindow* main_window, MainBack* surface, const wxPoint& pos, const wxSize& size);

    // The desk 0-3 chosen by a click on its picture, or -1.
    int GetChosenDesk() const { return m_chosen; }

    // Highlights the picture of desk 0-3 and makes it the chosen desk.
    void Highlight(int desk);

    // A click on desk picture `click_id` chooses that desk and ends the
    // dialog.
    void Clicked(int click_id) override;
    // "Done" and close: no desk is chosen.
    void ButtonPressed(int button_id) override;
    // The pointer over desk picture `move_id` highlights it.
    void MouseMoved(int move_id, int x, int y) override;

    // The parts, for the layout's users.
    const DesksViewLayout& ViewLayout() const { return m_layout; }
    PictureBox* DeskPicture(int desk) const { return m_pictures[desk]; }
    ImageButton* DoneButton() const { return m_done_button; }
    ImageButton* CloseButton() const { return m_close_button; }
    wxStaticLine* UpperLine() const { return m_upper_line; }
    wxStaticLine* LowerLine() const { return m_lower_line; }

    // Where a picture's highlight lies while it is not highlighted.
    static constexpr int kHiddenOverlay = -500;

  private:
    // The picture of desk d as the surface paints it, scaled down, with the
    // page left white and the desk's label in the corner.
    PictureBox* MakeDeskPicture(int desk);
    void OnPaint(wxPaintEvent& event);

    MainBack* m_surface;
    DesksViewLayout m_layout;
    std::array<PictureBox*, kDeskCount> m_pictures{};
    ImageButton* m_done_button = nullptr;
    ImageButton* m_close_button = nullptr;
    wxStaticLine* m_upper_line = nullptr;
    wxStaticLine* m_lower_line = nullptr;
    int m_chosen = -1;
};
