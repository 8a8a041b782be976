/*
 * Shows one letter in a picture beside a slider that picks its point size. SetFace reads the zoom,
 * fixes the picture's size and lays out both children; SliderMoved only changes the size and
 * redraws. Both end in RenderPreview, which paints into the bitmap held by the preview box and
 * draws nothing until SetFace has made one.
 */
#include "widgets/font_size_win.h"

#include <wx/dcmemory.h>

#include <algorithm>

#include "widgets/picture_box.h"
#include "widgets/scroller.h"
#include "widgets/widget_environment.h"

namespace {

// Text can be measured only with a bitmap selected into the memory DC; one pixel is enough, as
// nothing is drawn.
wxSize MeasureA(const wxFont& font) {
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    return dc.GetTextExtent("A");
}

}  // namespace

FontSizeWin::FontSizeWin(IPadFontSource* main_window, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 100), wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      m_main_window(main_window),
      m_size(std::clamp(wxNORMAL_FONT->GetPointSize(), kMinSize, kMaxSize)) {
    SetBackgroundColour(*wxBLACK);
    m_slider = new Scroller(this, false, 0, this, wxID_ANY, wxPoint(0, 0), wxSize(20, 50));
    m_preview = new PictureBox(wxNullBitmap, this, wxID_ANY, wxPoint(20, 0), wxSize(50, 50));
}

wxFont FontSizeWin::CurrentPadFont() const {
    if (m_main_window) {
        return m_main_window->PadFont();
    }
    const IWidgetEnvironment* environment = WidgetEnvironment();
    const std::string face = environment ? environment->PadFace() : std::string();
    // Made with the face at once: naming an absent face afterwards would
    // leave no font at all, while the toolkit substitutes one here.
    return wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  wxFONTWEIGHT_NORMAL, false, wxString::FromUTF8(face));
}

double FontSizeWin::CurrentZoomScale() const {
    if (m_main_window) {
        return m_main_window->PadZoomScale();
    }
    const IWidgetEnvironment* environment = WidgetEnvironment();
    return environment ? environment->PadZoomScale() : 1.0;
}

wxFont FontSizeWin::FaceFont(int size) const {
    return wxFont(size, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  wxString::FromUTF8(m_face));
}

void FontSizeWin::SetFace(const std::string& face, int size) {
    m_scale = CurrentZoomScale();
    if (size == -1) {
        wxFont pad_font = CurrentPadFont();
        size = pad_font.IsOk() ? pad_font.GetPointSize() : wxNORMAL_FONT->GetPointSize();
    }
    m_size = std::clamp(size, kMinSize, kMaxSize);
    m_slider->SetRange(kMinSize, m_size, kMaxSize);

    // The picture fits the largest letter at the pad's zoom; it is rebuilt
    // only when the face changes.
    if (!m_has_picture || face != m_face) {
        m_face = face;
        wxSize largest = MeasureA(FaceFont(kMaxSize));
        // The box is never narrower than it is high: at scale 1.5 a 50 by 90 letter gives 85 by
        // 135, widened to 135 by 135.
        m_picture_width = static_cast<int>(largest.GetWidth() * m_scale) + 10;
        m_picture_height = std::max(static_cast<int>(largest.GetHeight() * m_scale), 1);
        if (m_picture_width < m_picture_height) {
            m_picture_width = m_picture_height;
        }
        m_preview->SetBackgroundPicture(wxBitmap(m_picture_width, m_picture_height, 24));
        m_preview->SetSize(m_picture_width, m_picture_height);
        // The face test alone would miss a first call with an empty face, because m_face starts
        // empty too.
        m_has_picture = true;
    }
    RenderPreview();

    // Lay out the chooser around the picture.
    SetSize(0, 0, m_picture_width + 55, m_picture_height + 40);
    // The slider fills the 20 pixel column left of the picture, and both start 5 pixels down.
    m_slider->SetSize(0, 5, 20, m_picture_height);
    m_preview->Move(20, 5);
    m_slider->SetRange(kMinSize, m_size, kMaxSize);
    m_preview->Refresh(false);
}

// The value is not clamped here: it relies on the range SetFace gave the slider.
void FontSizeWin::SliderMoved(int, int value) {
    m_size = value;
    RenderPreview();
    m_preview->Refresh(false);
}

void FontSizeWin::SliderReleased(int) {}

void FontSizeWin::RenderPreview() {
    // A reference, so the drawing lands in the box's own bitmap; callers refresh the box
    // afterwards.
    wxBitmap& picture = m_preview->BackgroundPicture();
    if (!m_has_picture || !picture.IsOk()) {
        return;
    }
    wxFont font = FaceFont(m_size);
    wxSize letter = MeasureA(font);
    m_letter_height = letter.GetHeight();

    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRoundedRectangle(0, 0, m_picture_width, m_picture_height, 5.0);
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    // Centred by halving the spare room: a 25 pixel wide letter in a 135 pixel box starts at 55.
    dc.DrawText("A", (m_picture_width - letter.GetWidth()) / 2,
                (m_picture_height - letter.GetHeight()) / 2);
    // The bitmap must leave the DC before the box can paint with it.
    dc.SelectObject(wxNullBitmap);
}
