#pragma once

class wxDialog;

// Lets Escape end a modal dialog with wxID_CANCEL, as in any dialog, also
// when it has neither a Cancel button nor a close box (the toolkit's own
// Escape handling looks for those).
void EscapeCancels(wxDialog& dialog);
