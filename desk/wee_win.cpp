#include "desk/wee_win.h"

#include <algorithm>

#include "desk/float_windows.h"
#include "desk/i_desk_host.h"
#include "desk/main_back.h"

wxPoint DeskToPixels(double u, double v, int side, const DeskGeometry& desk) {
    u = std::clamp(u, -1.5, 1.5);
    v = std::clamp(v, -1.0, 1.0);
    const double px = desk.pad_x;
    const double py = desk.pad_y;
    // The pad's width takes in the room of its scroll bar.
    const double pw = desk.pad_width * desk.scale + 15;
    const double ph = desk.pad_height * desk.scale;

    double x;
    if (u >= -1 && u <= 1) {
        double e = (u + 1) / 2;
        x = px + e * pw - (1 - e) * side;
    } else if (u < -1) {
        double margin = px - side;
        x = margin > 0 ? margin * (1 - 2 * (-u - 1)) : 0;
    } else {
        double margin = px - side;
        double g = 1 - (1.5 - u) * 2;
        x = margin > 0 ? px + pw + margin * g : 2 * px + pw - side;
    }
    double e = (v + 1) / 2;
    double y = py + e * ph - (1 - e) * side;
    y = std::min(y, 2 * py + ph - side);
    y = std::max(y, 0.0);
    return wxPoint(static_cast<int>(x), static_cast<int>(y));
}

void PixelsToDesk(int mx, int my, const DeskGeometry& desk, double* u, double* v) {
    const double px = desk.pad_x;
    // A pad flush with the window edge leaves no margin to divide by.
    const double margin = std::max(px, 1.0);
    const double c = desk.pad_width * desk.scale + 15;
    if (mx <= px) {
        *u = -1 - (px - std::max(mx, 0)) / margin * 0.5;
    } else if (mx >= px + c) {
        *u = (std::min(mx, desk.client_width) - px - c) / margin * 0.5 + 1;
    } else {
        *u = (mx - px) / (c / 2) - 1;
    }
    *u = std::clamp(*u, -1.5, 1.5);
    const int ch = desk.client_height;
    const double half = std::max(ch / 2, 1);
    my = std::clamp(my, 0, std::max(ch - 1, 0));
    *v = std::clamp((my - ch / 2) / half, -1.0, 1.0);
}

namespace {

// The number the next item is given; items are made on the GUI thread only.
std::uint64_t g_next_item_id = 1;

}  // namespace

WeeWin::WeeWin(MainBack* surface, double u, double v)
    : TextEntryWindow(surface), m_surface(surface), m_id(g_next_item_id++), m_u(u), m_v(v) {}

WeeWin::~WeeWin() {
    DestroyFloat();
}

void WeeWin::SetDeskPosition(double u, double v) {
    m_u = u;
    m_v = v;
}

void WeeWin::UpdatePosition() {
    wxPoint at = DeskToPixels(m_u, m_v, PlacementSide(), m_surface->Geometry());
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

void WeeWin::FloatClosed() {
    DestroyFloat();
    if (m_u > -1 && m_u < 0) {
        m_u = -1;
    } else if (m_u >= 0 && m_u < 1) {
        m_u = 1;
    }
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
    PixelsToDesk(mx, my, m_surface->Geometry(), &m_u, &m_v);
    UpdateFloatingPosition();
}
