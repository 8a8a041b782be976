#include "widgets/drag_image_button.h"

DragImageButton::DragImageButton(wxWindow* parent, IButtonUser* user, const char* base_name,
                                 int button_id, int window_id, const wxPoint& pos)
    : ImageButton(parent, user, base_name, button_id, window_id, pos) {}

DragImageButton::DragImageButton(wxWindow* parent, IButtonUser* user, const char* normal_file,
                                 const char* hover_file, const char* pressed_file, int button_id,
                                 int window_id, const wxPoint& pos)
    : ImageButton(parent, user, normal_file, hover_file, pressed_file, button_id, window_id, pos) {}

void DragImageButton::OnLeftDown(wxMouseEvent&) {
    // The owner starts its drag in the handler and usually takes the mouse
    // capture; the disabled flag does not stop a drag.
    SetButtonState(ButtonState::Normal);
    Fire();
}
