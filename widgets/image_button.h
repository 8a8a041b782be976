#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

class IButtonUser;

// A drawn push button made of pictures from the textures folder: one each
// for the normal, hover and pressed states and, optionally, one for the
// disabled button. It reports a click to its owner as ButtonPressed(id) when
// the left button is released over it, and every pointer motion over it as
// ButtonHover().
class ImageButton : public wxWindow {
  public:
    enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2 };

    // Loads base_name + "_on.png", "_hover.png", "_pressed.png" and, when the
    // file exists, "_disabled.png"; sized to the normal picture.
    ImageButton(wxWindow* parent, IButtonUser* user, const char* base_name, int button_id,
                int window_id, const wxPoint& pos);
    // Loads the three named pictures; no disabled picture. Sized to the
    // normal picture.
    ImageButton(wxWindow* parent, IButtonUser* user, const char* normal_file,
                const char* hover_file, const char* pressed_file, int button_id, int window_id,
                const wxPoint& pos);
    // No pictures: a subclass supplies them with SetImages.
    ImageButton(wxWindow* parent, IButtonUser* user, int button_id, const wxPoint& pos);
    ~ImageButton() override;

    // A disabled button shows its disabled picture (or nothing), keeps its
    // state and reports nothing.
    void SetDisabled(bool disabled);
    bool IsDisabled() const { return m_disabled; }

    // Paints the current mood picture behind the button's picture, so that a
    // button with transparent parts blends with the desk.
    void SetPaintBackground(bool paint_background);
    bool PaintsBackground() const { return m_paint_background; }

    ButtonState GetButtonState() const { return m_state; }
    // True between a press on the button and the next release or capture loss.
    bool IsHeld() const { return m_held; }
    int ButtonId() const { return m_button_id; }

    const wxBitmap& NormalImage() const { return m_normal; }
    const wxBitmap& HoverImage() const { return m_hover; }
    const wxBitmap& PressedImage() const { return m_pressed; }
    const wxBitmap& DisabledImage() const { return m_disabled_image; }

  protected:
    // What a left-button press does; DragImageButton replaces it.
    virtual void OnLeftDown(wxMouseEvent& event);

    void SetImages(const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& pressed);
    // Sets the state and repaints when it changed.
    void SetButtonState(ButtonState state);
    // Whether (x, y) lies on the button, both edges included; sets the state
    // from it. For a release over the button it gives up the mouse capture
    // and reports the click.
    bool HitTestButton(int x, int y, bool release);
    void Fire();

  private:
    void CreateButton(wxWindow* parent, int window_id, const wxPoint& pos, const wxSize& size);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPaint(wxPaintEvent& event);
    void ReleaseCapture();

    IButtonUser* m_user;
    int m_button_id;
    ButtonState m_state = ButtonState::Normal;
    bool m_disabled = false;
    bool m_held = false;
    bool m_paint_background = false;
    wxBitmap m_normal;
    wxBitmap m_hover;
    wxBitmap m_pressed;
    wxBitmap m_disabled_image;
};
