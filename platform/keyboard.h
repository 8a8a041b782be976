#pragma once

class wxKeyEvent;

namespace platform {

// The character the pressed key gives without Shift (on a US layout,
// Ctrl+Shift+0 arrives as ')' and this returns '0'); 0 when it has none.
int KeyWithoutShift(const wxKeyEvent& event);

}  // namespace platform
