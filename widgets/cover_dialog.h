#pragma once

#include <wx/dialog.h>

// A borderless modal dialog laid exactly over the main window's client area,
// so that the writing surface seems to change in place: the warning box,
// the desks and notes overviews, the paper and font pickers. It is shown
// with ShowCovering, ends itself with CloseCovering and is destroyed by the
// code that opened it.
class CoverDialog : public wxDialog {
  public:
    // What the covered window does for its covering dialogs: its floating
    // Projects window is put away while one is up and comes back after it,
    // and a menu fading in over its edge goes before one opens.
    class Host {
      public:
        virtual void ShowProjectsWindow(bool /*show*/) {}
        virtual void HideFadeMenu() {}
        virtual ~Host() = default;
    };

    // `main_window` is the parent; it may implement Host. `pos` and `size`
    // are in screen coordinates, normally ClientAreaOnScreen(main_window).
    CoverDialog(wxWindow* main_window, const wxPoint& pos, const wxSize& size);

    // Puts the Projects window and the fade menu away and shows the dialog
    // modally; returns the modal result once CloseCovering has ended it.
    int ShowCovering();
    // Brings the Projects window back when the "show_projects_dialog"
    // preference asks for it, then hides the dialog, which ends its modal
    // show.
    void CloseCovering();

    wxWindow* GetMainWindow() const { return m_main_window; }

    // Moves and sizes the dialog over the whole client area of its main
    // window.
    void CoverClientArea();
    // The main window's layout step: every covering dialog of the window
    // that is shown is laid over its client area again.
    static void LayOutCoveringDialogs(wxWindow* main_window);
    // The client area of a window in screen coordinates.
    static wxRect ClientAreaOnScreen(wxWindow* window);

  protected:
    // Draws the dialog see-through at `alpha` (0-255) where the display can
    // blend windows; elsewhere it stays opaque. Returns whether it blends.
    bool SetCoverOpacity(int alpha);

  private:
    wxWindow* m_main_window;
    int m_placements = 0;  // moves back over the client area since shown
};
