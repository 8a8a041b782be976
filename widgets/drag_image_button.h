#pragma once

#include "widgets/image_button.h"

// An image button that reports ButtonPressed on the press itself, even when
// disabled, so that its owner can start dragging something out of it at
// once. Release, motion and capture loss behave as in ImageButton.
class DragImageButton : public ImageButton {
  public:
    DragImageButton(wxWindow* parent, IButtonUser* user, const char* base_name, int button_id,
                    int window_id, const wxPoint& pos);
    DragImageButton(wxWindow* parent, IButtonUser* user, const char* normal_file,
                    const char* hover_file, const char* pressed_file, int button_id, int window_id,
                    const wxPoint& pos);

  protected:
    void OnLeftDown(wxMouseEvent& event) override;
};
