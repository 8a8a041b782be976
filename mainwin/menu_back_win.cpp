/*
 * Paints the menu column's panel in two layers: the background colour over the whole area, then
 * the current mood's picture on top, so a mood without a picture still leaves no pixel unpainted.
 */
#include "mainwin/menu_back_win.h"

#include <wx/dcclient.h>

#include "platform/tile_picture.h"
#include "widgets/widget_environment.h"

MenuBackWin::MenuBackWin(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(100, 800), wxBORDER_NONE) {
    // The paint covers every pixel: nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &MenuBackWin::OnPaint, this);
}

void MenuBackWin::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (const platform::TilePicture* mood = CurrentMoodPicture()) {
        mood->Fill(dc, wxRect(GetClientSize()));
    }
}
