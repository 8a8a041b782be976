#include "widgets/image_button.h"

#include <wx/dcclient.h>

#include <string>

#include "platform/tile_picture.h"
#include "widgets/callback_interfaces.h"
#include "widgets/picture_box.h"
#include "widgets/widget_environment.h"

namespace {
wxSize SizeOf(const wxBitmap& picture) {
    return picture.IsOk() ? picture.GetSize() : wxDefaultSize;
}
}  // namespace

ImageButton::ImageButton(wxWindow* parent, IButtonUser* user, const char* base_name, int button_id,
                         int window_id, const wxPoint& pos)
    : m_user(user), m_button_id(button_id) {
    const std::string base = base_name;
    m_normal = PictureBox::SharedTexture(base + "_on.png");
    m_hover = PictureBox::SharedTexture(base + "_hover.png");
    m_pressed = PictureBox::SharedTexture(base + "_pressed.png");
    // Most buttons are never disabled and have no picture for it.
    m_disabled_image = PictureBox::SharedTexture(base + "_disabled.png");
    CreateButton(parent, window_id, pos, SizeOf(m_normal));
}

ImageButton::ImageButton(wxWindow* parent, IButtonUser* user, const char* normal_file,
                         const char* hover_file, const char* pressed_file, int button_id,
                         int window_id, const wxPoint& pos)
    : m_user(user), m_button_id(button_id) {
    m_normal = PictureBox::SharedTexture(normal_file);
    m_hover = PictureBox::SharedTexture(hover_file);
    m_pressed = PictureBox::SharedTexture(pressed_file);
    CreateButton(parent, window_id, pos, SizeOf(m_normal));
}

ImageButton::ImageButton(wxWindow* parent, IButtonUser* user, int button_id, const wxPoint& pos)
    : m_user(user), m_button_id(button_id) {
    CreateButton(parent, wxID_ANY, pos, wxDefaultSize);
}

void ImageButton::CreateButton(wxWindow* parent, int window_id, const wxPoint& pos,
                               const wxSize& size) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, window_id, pos, size, wxBORDER_NONE, "panel");
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnLeftDown(event); });
    Bind(wxEVT_LEFT_UP, &ImageButton::OnLeftUp, this);
    Bind(wxEVT_MOTION, &ImageButton::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &ImageButton::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ImageButton::OnCaptureLost, this);
    Bind(wxEVT_PAINT, &ImageButton::OnPaint, this);
}

ImageButton::~ImageButton() {
    ReleaseCapture();
}

void ImageButton::SetImages(const wxBitmap& normal, const wxBitmap& hover,
                            const wxBitmap& pressed) {
    m_normal = normal;
    m_hover = hover;
    m_pressed = pressed;
    Refresh(false);
}

void ImageButton::SetDisabled(bool disabled) {
    if (disabled && !m_disabled) {
        // A disabled button ignores the mouse, so it must not keep the
        // capture it took while the pointer was over it: every other window
        // would stop getting mouse events.
        ReleaseCapture();
        m_held = false;
        m_state = ButtonState::Normal;
    }
    m_disabled = disabled;
    Refresh(false);
}

void ImageButton::SetPaintBackground(bool paint_background) {
    m_paint_background = paint_background;
    Refresh(false);
}

void ImageButton::SetButtonState(ButtonState state) {
    if (state != m_state) {
        m_state = state;
        Refresh(false);
    }
}

void ImageButton::ReleaseCapture() {
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void ImageButton::Fire() {
    if (m_user) {
        m_user->ButtonPressed(m_button_id);
    }
}

bool ImageButton::HitTestButton(int x, int y, bool release) {
    const wxSize size = GetClientSize();
    // Both edges count: a release on the last pixel row or column, or just
    // on the border of a captured pointer, still presses the button.
    const bool inside = x >= 0 && x <= size.x && y >= 0 && y <= size.y;
    if (!inside) {
        SetButtonState(ButtonState::Normal);
    } else {
        SetButtonState(m_held ? ButtonState::Pressed : ButtonState::Hover);
    }
    if (inside && release) {
        if (x == size.x || y == size.y) {
            // The far edges lie just off the window: the pointer has left it
            // and, with the capture given up, no motion will come to say so.
            SetButtonState(ButtonState::Normal);
        }
        ReleaseCapture();
        // The owner may destroy this button in its handler: nothing of it is
        // touched afterwards.
        Fire();
    }
    return inside;
}

void ImageButton::OnLeftDown(wxMouseEvent&) {
    if (m_disabled) {
        return;
    }
    m_held = true;
    SetButtonState(ButtonState::Pressed);
    if (!HasCapture()) {
        CaptureMouse();
    }
}

void ImageButton::OnLeftUp(wxMouseEvent& event) {
    if (m_disabled) {
        return;
    }
    m_held = false;
    SetButtonState(ButtonState::Normal);
    if (!HitTestButton(event.GetX(), event.GetY(), true)) {
        ReleaseCapture();
    }
}

void ImageButton::OnMotion(wxMouseEvent& event) {
    if (m_disabled) {
        return;
    }
    if (HitTestButton(event.GetX(), event.GetY(), false)) {
        // Holding the capture while the pointer is over the button is how
        // the button notices the pointer leaving it.
        if (!HasCapture()) {
            CaptureMouse();
        }
    } else if (!m_held) {
        ReleaseCapture();
    }
    if (m_user) {
        m_user->ButtonHover();
    }
}

void ImageButton::OnLeave(wxMouseEvent& event) {
    // The pointer can leave without a motion over the button telling it,
    // for instance after a release on its very edge gave up the capture;
    // the button must not stay lit.
    if (!m_disabled && !m_held) {
        SetButtonState(ButtonState::Normal);
        ReleaseCapture();
    }
    event.Skip();
}

void ImageButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
    if (m_disabled) {
        return;
    }
    m_held = false;
    SetButtonState(ButtonState::Normal);
}

void ImageButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Transparent parts of a picture show the button's background colour.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_paint_background) {
        if (const platform::TilePicture* mood = CurrentMoodPicture()) {
            mood->Fill(dc, wxRect(GetClientSize()));
        }
    }
    const wxBitmap* picture = &m_normal;
    if (m_disabled) {
        picture = &m_disabled_image;
    } else if (m_state == ButtonState::Hover) {
        picture = &m_hover;
    } else if (m_state == ButtonState::Pressed) {
        picture = &m_pressed;
    }
    if (picture->IsOk()) {
        dc.DrawBitmap(*picture, 0, 0, false);
    }
}
