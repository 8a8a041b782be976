#pragma once

#include <wx/string.h>

class base_text_view;

// Find and replace in a text view, through its control's caret and
// selection. A search starts from the caret or the selection, never wraps
// past either end of the text and, when it finds something, selects exactly
// that and brings it into view; when it finds nothing, nothing changes.
// Replacements are edits of their own: Undo brings back the text as it was
// before the latest one.

// Looks for `find` after the selection (or the caret).
bool FindNextIn(base_text_view& view, const wxString& find, bool ignore_case);
// Looks for `find` before the selection (or the caret): the last of the
// occurrences taken from the text's start without overlap.
bool FindPreviousIn(base_text_view& view, const wxString& find, bool ignore_case);
// Replaces whatever is selected, leaving the caret just after the new text;
// false when nothing is selected.
bool ReplaceSelectionIn(base_text_view& view, const wxString& replacement);
// Replaces the selection, if any, then looks for the next `find`.
bool ReplaceAndFindNextIn(base_text_view& view, const wxString& find, const wxString& replacement,
                          bool ignore_case);
// Replaces every occurrence of `find`, from the start, as one change of the
// text; what the replacements bring in is not searched again. The caret
// ends just after the last replacement (at the start when there was none).
// The number of replacements.
long ReplaceAllIn(base_text_view& view, const wxString& find, const wxString& replacement,
                  bool ignore_case);
