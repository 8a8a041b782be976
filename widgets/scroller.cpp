/*
 * Implements a vertical slider around one pixel position, from which its value is worked out.
 * SetRange() turns a value into a pixel and MoveThumb() turns a pixel back into a value; the mouse
 * handlers go through MoveThumb() too. A left press captures the mouse, motion moves the thumb
 * while the capture lasts, and the release or the loss of the capture ends the drag with
 * SliderReleased().
 */
#include "widgets/scroller.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "widgets/picture_box.h"

namespace {

constexpr int kThumbHeight = 14;

}  // namespace

Scroller::Scroller(IScrollReceiver* receiver, bool alternate_thumb, int slider_id, wxWindow* parent,
                   wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_receiver(receiver),
      m_slider_id(slider_id),
      m_thumb_y(size.GetHeight() / 2),
      m_pen(*wxWHITE, 2, wxPENSTYLE_SOLID),
      m_thumb(PictureBox::SharedTexture(alternate_thumb ? "slider2.png" : "slider.png")) {
    SetBackgroundColour(*wxBLACK);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &Scroller::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &Scroller::OnLeftDown, this);
    Bind(wxEVT_MOTION, &Scroller::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &Scroller::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &Scroller::OnCaptureLost, this);
}

Scroller::~Scroller() {
    // The toolkit requires a window to give up the capture before it is destroyed.
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void Scroller::SetRange(int minimum, int value, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    double h = GetClientSize().GetHeight();
    // An empty range puts the thumb at the bottom instead of dividing by zero.
    double fraction =
        maximum != minimum ? static_cast<double>(value - minimum) / (maximum - minimum) : 0.0;
    // The value kept is the one the pixel gives back. For 300 in 0 to 1000 on a height of 128, y
    // is 89 and the value becomes 1000 * 39 / 128 = 304.
    MoveThumb(static_cast<int>(h - h * fraction), false);
}

void Scroller::MoveThumb(int y, bool notify) {
    int h = GetClientSize().GetHeight();
    double f = h > 0 ? 1.0 - static_cast<double>(y) / h : 0.0;
    // During a drag y may lie outside the control: y = -20 on a height of 100 gives 1.2, which is
    // held at 1.0, the maximum.
    f = std::clamp(f, 0.0, 1.0);
    m_value = m_minimum + static_cast<int>((m_maximum - m_minimum) * f);
    m_thumb_y = std::clamp(y, 0, std::max(h, 0));
    if (notify && m_receiver) {
        m_receiver->SliderMoved(m_slider_id, m_value);
    }
    Refresh(false);
}

void Scroller::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    wxSize client = GetClientSize();
    int w = client.GetWidth();
    int h = client.GetHeight();
    dc.SetPen(m_pen);
    dc.DrawLine(w / 2 - 1, 4, w / 2 - 1, h - 4);
    // The thumb picture never leaves the control.
    int top = m_thumb_y - kThumbHeight / 2;
    if (top < 0) {
        top = 0;
    }
    if (top > h - kThumbHeight) {
        top = h - kThumbHeight;
    }
    if (m_thumb.IsOk()) {
        dc.DrawBitmap(m_thumb, w / 2 - 5, top, false);
    }
}

void Scroller::OnLeftDown(wxMouseEvent& event) {
    if (!HasCapture()) {
        CaptureMouse();
    }
    MoveThumb(event.GetY(), true);
}

void Scroller::OnMotion(wxMouseEvent& event) {
    if (HasCapture()) {
        MoveThumb(event.GetY(), true);
    }
}

void Scroller::OnLeftUp(wxMouseEvent& event) {
    if (!HasCapture()) {
        return;
    }
    ReleaseMouse();
    MoveThumb(event.GetY(), true);
    if (m_receiver) {
        m_receiver->SliderReleased(m_slider_id);
    }
}

// The capture is already gone, so nothing is released here; the owner still hears that the drag
// ended.
void Scroller::OnCaptureLost(wxMouseCaptureLostEvent&) {
    if (m_receiver) {
        m_receiver->SliderReleased(m_slider_id);
    }
}
