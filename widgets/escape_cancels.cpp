/*
 * Takes Escape in the char hook, before the focused control sees it; other keys pass on.
 */
#include "widgets/escape_cancels.h"

#include <wx/dialog.h>

void EscapeCancels(wxDialog& dialog) {
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && dialog.IsModal()) {
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        event.Skip();
    });
}
