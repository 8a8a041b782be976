#pragma once

#include <wx/window.h>

// The panel of the menu column: the buttons lie on it over the current
// mood's picture. It moves between its menu window and the projects view
// when the column is docked on the left.
class MenuBackWin : public wxWindow {
  public:
    explicit MenuBackWin(wxWindow* parent);

  private:
    void OnPaint(wxPaintEvent& event);
};
