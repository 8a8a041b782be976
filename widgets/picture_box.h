#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <string>

class IClick;
class IMouseMoveInfo;

// A child window, borderless unless its style names a border, that shows a
// picture, optionally scrolled by an offset, with a second picture laid over
// it at a position of its own; what does not fit is cut off. It reports
// presses and pointer motion to its owner through IClick and IMouseMoveInfo.
// Owners scroll a large picture through the box by moving the offset
// instead of recomposing the picture.
class PictureBox : public wxWindow {
  public:
    // `background` may be an invalid bitmap: the box then shows nothing but
    // its background colour.
    PictureBox(const wxBitmap& background, wxWindow* parent, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style = 0);
    ~PictureBox() override;

    // Replaces the background picture (an invalid bitmap removes it).
    void SetBackgroundPicture(const wxBitmap& picture);
    // The background picture itself, so that an owner can draw into it and
    // repaint the box.
    wxBitmap& BackgroundPicture() { return m_background; }
    const wxBitmap& BackgroundPicture() const { return m_background; }

    // Replaces the overlay picture, drawn with its mask or alpha over the
    // background.
    void SetOverlayPicture(const wxBitmap& picture);
    const wxBitmap& OverlayPicture() const { return m_overlay; }

    // The background is drawn at (-x, -y).
    void SetOffset(int x, int y);
    void SetYOffset(int y);
    wxPoint Offset() const { return m_offset; }

    void SetOverlayPosition(int x, int y);
    wxPoint OverlayPosition() const { return m_overlay_position; }

    // Pointer motion is reported as MouseMoved(move_id, x, y) in window
    // coordinates; a null user stops the reports.
    void SetMoveUser(int move_id, IMouseMoveInfo* user);
    // A left-button press is reported as Clicked(click_id).
    void SetClickUser(int click_id, IClick* user);

    // The picture `name` of the textures folder, decoded once and shared by
    // every window that shows it (bitmaps share their pixels until one is
    // drawn into). Invalid when the file is missing or does not decode. This
    // is the one loader of the program's own pictures; the reference stays
    // good until the toolkit shuts down.
    static const wxBitmap& SharedTexture(const std::string& name);

  private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);

    wxBitmap m_background;
    wxBitmap m_overlay;
    wxPoint m_offset{0, 0};
    wxPoint m_overlay_position{0, 0};
    int m_move_id = 0;
    IMouseMoveInfo* m_move_user = nullptr;
    int m_click_id = 0;
    IClick* m_click_user = nullptr;
};
