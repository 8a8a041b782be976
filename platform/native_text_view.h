#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxTextCtrl;

// What the multi-line text control needs from GTK itself: its scroll bar,
// its scrolling, its wrapped display lines and the start of the writer's own
// edits, none of which the toolkit exposes.
namespace platform {

// A classic scroll bar that is always shown, or none at all (the text still
// scrolls with the wheel, the keys and the caret).
void ShowTextScrollBar(wxTextCtrl* control, bool shown);

// Calls on_scroll whenever the text scrolls vertically, and on_height
// whenever the height of the laid-out text changes.
void WatchTextScroll(wxTextCtrl* control, std::function<void()> on_scroll,
                     std::function<void()> on_height);

// Calls before_edit before each edit the writer makes through the control:
// typing and deleting, pasting (the middle button's paste too), dropping,
// an input method's text and the control's own context menu. Changes the
// program makes (SetValue, ChangeValue, Replace, WriteText, Remove) do not
// call it. One call per edit, however many changes of the text it makes.
void WatchUserEdits(wxTextCtrl* control, std::function<void()> before_edit);

// Sets the font the control shows its text in, without rewriting the text
// (the toolkit's own SetFont re-inserts the whole text, which loses the
// caret's run of edits and must not happen while the text is changing).
void ApplyTextFont(wxTextCtrl* control, const wxFont& font);

// Gives the text area a background colour. The toolkit would also make it the
// background of the text typed from then on, so that text kept the old colour
// in a band behind it when the colour changed again: the colour goes to the
// area only, and text already there loses any band of its own.
void SetTextBackground(wxTextCtrl* control, const wxColour& colour);

// Lets whatever the control's parent paints show through behind the text
// (the toolkit's transparent colour paints the text area black on GTK).
void MakeTextBackgroundTransparent(wxTextCtrl* control);

// The text between two positions (characters, a line break one) as UTF-8,
// read from the control's buffer at once: the toolkit's own range copies the
// whole text and converts it twice.
std::string TextRange(const wxTextCtrl* control, long from, long to);

// Puts `replacement` (UTF-8) in place of `length` positions at each of
// `starts` (positions of the text as it is, in increasing order), changing
// those characters only; the text between them, and whatever is attached
// to it, stays. The control reports each change on its own.
void ReplaceTextAt(wxTextCtrl* control, const std::vector<long>& starts, long length,
                   const std::string& replacement);

// How far the text is scrolled down, and the height of the whole laid-out
// text, in pixels.
int TextScrollOffset(const wxTextCtrl* control);
int TextContentHeight(const wxTextCtrl* control);

// The control's whole text in UTF-8, read from the toolkit's buffer as it
// keeps it: no round trip through a wide string, which costs more than the
// read itself for a long text.
std::string TextUtf8(const wxTextCtrl* control);

// The display lines of a text set in the font and word-wrapped at width
// pixels, as the text control wraps it (line breaks are not kept).
std::vector<wxString> WrapText(const wxFont& font, const wxString& text, int width);

}  // namespace platform
