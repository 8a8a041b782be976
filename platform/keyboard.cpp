#include "platform/keyboard.h"

#include <gdk/gdk.h>
#include <wx/event.h>

namespace platform {

int KeyWithoutShift(const wxKeyEvent& event) {
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    guint keyval = 0;
    // On GTK the raw flags carry the hardware key code.
    if (!gdk_keymap_translate_keyboard_state(keymap, event.GetRawKeyFlags(), GdkModifierType(0), 0,
                                             &keyval, nullptr, nullptr, nullptr)) {
        return 0;
    }
    return static_cast<int>(gdk_keyval_to_unicode(keyval));
}

}  // namespace platform
