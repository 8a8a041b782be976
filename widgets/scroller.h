#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include "widgets/callback_interfaces.h"

// A self-drawn vertical slider: a white line on black with a picture as its
// thumb. Up is high: the top of the slider is the maximum. Dragging the thumb
// reports every move and the end of the drag to an IScrollReceiver.
class Scroller : public wxPanel {
  public:
    // The thumb is "slider.png", or "slider2.png" with the alternate thumb.
    Scroller(IScrollReceiver* receiver, bool alternate_thumb, int slider_id, wxWindow* parent,
             wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~Scroller() override;

    // Sets the range and places the thumb at the value without reporting it.
    void SetRange(int minimum, int value, int maximum);

    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    int GetValue() const { return m_value; }
    // Pixel position of the thumb's centre.
    int ThumbY() const { return m_thumb_y; }

  private:
    // Moves the thumb to y and works out the value from it.
    void MoveThumb(int y, bool notify);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    IScrollReceiver* m_receiver;
    int m_slider_id;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 50;
    int m_thumb_y;
    wxPen m_pen;
    wxBitmap m_thumb;
};
