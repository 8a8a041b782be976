/*
 * Lays a NotesView over a black covering dialog, shifted to line up with the desk surface, and
 * paints the backdrop itself.
 */
#include "desk/notes_dialog.h"

#include <wx/dcclient.h>

#include "desk/notes_view.h"
#include "store/app_store.h"

NotesDialog::NotesDialog(wxWindow* main_window, MainBack* surface, const wxPoint& pos,
                         const wxSize& size, const wxSize& view_size, int view_x, int view_y)
    : CoverDialog(main_window, pos, size) {
    SetBackgroundColour(*wxBLACK);
    // Leaves the background to the paint handler below, which therefore fills the whole client
    // area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const bool menu_docked = g_store && g_store->GetBoolPref("show_left_menu");
    // With the menu docked and view_x at -20, the view starts at -20 + 47 = 27.
    const wxPoint view_at(view_x + (menu_docked ? kDockedMenuWidth : 0), view_y);
    m_view = new NotesView(this, surface, view_at, view_size);
    SetCoverOpacity(200);
    // The view keeps its place over the surface whatever the dialog's size.
    Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(GetClientRect());
    });
}
