#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Searching and replacing in the pad's text, in the text control's own
// positions: one position per character (code point), whatever its length
// in UTF-8 (an emoji is one), and one per line break. Texts are UTF-8.
// Ignoring case lowers both texts one character at a time, so a match is
// as many positions long as the text looked for, in every script ("É"
// matches "é"). Occurrences are taken from the left without overlap.

// The number of positions of a UTF-8 text.
long CharacterCount(std::string_view text);

// The text with every character lowered on its own; each keeps its place.
std::u32string LowerEachCharacter(std::string_view text);

// The position of the first occurrence of `find` in `text`; none when there
// is none or `find` is empty.
// The text is the search's own: ignoring case lowers it where it stands.
std::optional<long> FindFirst(std::string text, std::string_view find, bool ignore_case);

// The position of the last of the occurrences taken from the left without
// overlap ("aa" in "aaa" is at 0); none when there is none or `find` is
// empty.
std::optional<long> FindLastInSeries(std::string text, std::string_view find, bool ignore_case);

// Every occurrence replaced, left to right, in one pass: text that a
// replacement brings in is never searched again. The occurrences are given
// where they are, so that the control changes those characters only.
struct ReplaceAllResult {
    long count = 0;        // occurrences replaced
    std::vector<long> at;  // where each starts, from the first, in positions of the old text
    long length = 0;       // the positions each takes: as many as `find` has
    long caret = 0;        // just after the last replacement in the new text; 0 without any
};
ReplaceAllResult ReplaceAll(std::string_view text, std::string_view find,
                            std::string_view replacement, bool ignore_case);
