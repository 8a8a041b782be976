#include "desk/float_windows.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/region.h>

#include "desk/wee_win.h"
#include "widgets/picture_box.h"

namespace {

// The floating windows let a little of the desk show through.
constexpr wxByte kOpacity = 220;

}  // namespace

FloatWindow::FloatWindow(wxWindow* owner, WeeWin* item, bool photo, int x, int y,
                         const wxSize& size, long shape_style, const wxPoint& paint_at)
    : wxFrame(owner, wxID_ANY, wxString(), wxPoint(x, y), size,
              wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE | wxCLIP_CHILDREN |
                  shape_style,
              "frame"),
      m_item(item),
      m_photo(photo),
      m_paint_at(paint_at) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxBLACK);
    // Without a compositor the toolkit could only darken the window.
    if (CanSetTransparent()) {
        SetTransparent(kOpacity);
    }
    Bind(wxEVT_PAINT, &FloatWindow::OnPaint, this);
    // The surface keeps the mouse while the item is dragged.
    Bind(wxEVT_MOTION, [](wxMouseEvent&) {});
}

FloatWindow::~FloatWindow() {
    if (m_item) {
        m_item->FloatDestroyed(this);
    }
}

void FloatWindow::CloseFloat() {
    if (m_item) {
        m_item->FloatClosed();
    }
}

void FloatWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    if (m_item) {
        m_item->DrawAt(dc, m_paint_at.x, m_paint_at.y);
    }
}

FloatNote::FloatNote(wxWindow* owner, WeeWin* note, int x, int y)
    : FloatWindow(owner, note, false, x, y, wxSize(150, 150), wxFRAME_SHAPED, wxPoint(0, 0)) {
    // The window's shape is what the mask does not leave black.
    wxBitmap shape(150, 150, 24);
    {
        wxMemoryDC dc(shape);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        const wxBitmap& mask = PictureBox::SharedTexture("sticky_mask.png");
        if (mask.IsOk()) {
            dc.DrawBitmap(mask, 0, 0);
        }
    }
    SetShape(wxRegion(shape, *wxBLACK));
}

FloatPoloroid::FloatPoloroid(wxWindow* owner, WeeWin* photo, int x, int y)
    : FloatWindow(owner, photo, true, x, y, wxSize(170, 170), 0, wxPoint(-2, -3)) {}
