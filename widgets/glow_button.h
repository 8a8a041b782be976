#pragma once

#include "widgets/image_button.h"

// A wide button with a white caption, its three pictures composed once from
// left, middle and right slices (30 pixels each) so that it can take any
// width. It has no disabled picture.
class GlowButton : public ImageButton {
  public:
    // `label` is UTF-8.
    GlowButton(wxWindow* parent, IButtonUser* user, int button_id, const char* label,
               const wxPoint& pos, const wxSize& size);

    // One state's picture: the slices named prefix + "_l.png", "_m.png" and
    // "_r.png" side by side, the caption drawn over them.
    static wxBitmap Compose(const char* slice_prefix, const wxString& label, const wxSize& size);
};
