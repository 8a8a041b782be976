/*
 * Keeps an item's desk coordinates, derives its pixel position from them, and decides whether the
 * surface draws it or a floating window shows it. Moves change u and v first and then recompute
 * the pixels and m_over_pad from the surface's geometry. While m_float is set, paint draws
 * nothing.
 */
#include "desk/wee_win.h"

#include "desk/desk_stacks.h"
#include "desk/float_windows.h"
#include "desk/i_desk_host.h"
#include "desk/main_back.h"

WeeWin::WeeWin(MainBack* surface, double u, double v)
    : TextEntryWindow(surface), m_surface(surface), m_id(NewDeskItemId()), m_u(u), m_v(v) {}

WeeWin::~WeeWin() {
    DestroyFloat();
}

// Stores the coordinates only; the pixels and m_over_pad keep their old values until
// UpdatePosition runs.
void WeeWin::SetDeskPosition(double u, double v) {
    m_u = u;
    m_v = v;
}

void WeeWin::UpdatePosition() {
    const PixelPoint at = DeskToPixels(m_u, m_v, PlacementSide(), m_surface->Geometry());
    m_x = at.x;
    m_y = at.y;
    // At -1 and 1 the item lies just beside the pad.
    m_over_pad = m_u > -1 && m_u < 1;
}

void WeeWin::UpdateFloatingPosition() {
    UpdatePosition();
    if (!m_over_pad || m_surface->PadHidden()) {
        DestroyFloat();
        return;
    }
    const wxPoint screen = m_surface->ClientToScreen(wxPoint(m_x, m_y));
    if (m_float) {
        m_float->Move(screen);
        return;
    }
    m_float = MakeFloat(wxGetTopLevelParent(m_surface), screen.x, screen.y);
    m_float->Show();
    m_surface->RegisterFloat(m_float);
    m_surface->Refresh(false);
}

// Hides the window before Destroy, since wxWidgets deletes a top-level window only later. Clearing
// m_float makes a second call do nothing.
void WeeWin::DestroyFloat() {
    if (!m_float) {
        return;
    }
    m_surface->ForgetFloat(m_float);
    m_float->Detach();
    m_float->Hide();
    m_float->Destroy();
    m_float = nullptr;
}

void WeeWin::FloatDestroyed(FloatWindow* window) {
    if (m_float == window) {
        m_surface->ForgetFloat(window);
        m_float = nullptr;
    }
}

// For example, -0.3 becomes -1, while 0 and 0.4 become 1. Those edges no longer count as over the
// pad, so FloatClosed does not open a new window straight away.
void WeeWin::PushBesidePad() {
    if (m_u > -1 && m_u < 0) {
        m_u = -1;
    } else if (m_u >= 0 && m_u < 1) {
        m_u = 1;
    }
    UpdatePosition();
}

void WeeWin::FloatClosed() {
    DestroyFloat();
    PushBesidePad();
    UpdateFloatingPosition();
    if (IDeskHost* host = m_surface->Host()) {
        host->FocusFrame();
    }
}

void WeeWin::paint(wxDC& surface) {
    if (!m_float) {
        DrawAt(surface, m_x, m_y);
    }
}

void WeeWin::DragTo(int mx, int my) {
    PlaceAt(mx, my);
    UpdateFloatingPosition();
}

void WeeWin::PlaceAt(int mx, int my) {
    const DeskPosition at = PixelsToDesk(mx, my, m_surface->Geometry());
    m_u = at.u;
    m_v = at.v;
    UpdatePosition();
}
