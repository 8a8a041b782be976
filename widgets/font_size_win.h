#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include <string>

#include "widgets/callback_interfaces.h"

class PictureBox;
class Scroller;

// What the size chooser reads from the main window: the pad's font and the
// pad's zoom scale. The main window implements it; the widget kit cannot
// depend on the window itself.
class IPadFontSource {
  public:
    virtual wxFont PadFont() const = 0;
    virtual double PadZoomScale() const = 0;
    virtual ~IPadFontSource() = default;
};

// The font-size chooser of the font window: a slider from 7 to 76 points
// beside a preview of the letter "A" in the chosen face and size, white on a
// black rounded box. The preview box is sized for the largest letter at the
// pad's zoom, so the chooser keeps its size while the slider moves.
class FontSizeWin : public wxPanel, public IScrollReceiver {
  public:
    static constexpr int kMinSize = 7;
    static constexpr int kMaxSize = 76;

    // Without a main window the pad font is the "font" preference at the
    // toolkit's normal size, and the zoom the "scale" preference.
    FontSizeWin(IPadFontSource* main_window, wxWindow* parent);

    // Previews `face` at `size` points, clamped to 7 ... 76; -1 stands for
    // the pad font's current size.
    void SetFace(const std::string& face, int size);
    int GetChosenSize() const { return m_size; }

    // IScrollReceiver
    void SliderMoved(int slider_id, int value) override;
    void SliderReleased(int slider_id) override;

    const std::string& Face() const { return m_face; }
    // Height of "A" at the chosen size; -1 before the first preview.
    int LetterHeight() const { return m_letter_height; }
    wxSize PictureSize() const { return wxSize(m_picture_width, m_picture_height); }
    Scroller* Slider() const { return m_slider; }
    PictureBox* PreviewBox() const { return m_preview; }

  private:
    wxFont CurrentPadFont() const;
    double CurrentZoomScale() const;
    wxFont FaceFont(int size) const;
    void RenderPreview();

    IPadFontSource* m_main_window;
    std::string m_face;
    int m_size;
    double m_scale = 1.0;
    bool m_has_picture = false;
    int m_picture_width = 0;
    int m_picture_height = 0;
    int m_letter_height = -1;
    Scroller* m_slider;
    PictureBox* m_preview;  // holds the preview picture
};
