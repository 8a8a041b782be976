#pragma once

#include <cstddef>
#include <string_view>

// The number of words in a UTF-8 text, as a writer counts them: the
// segments between Unicode word boundaries (Pango's log attributes) that
// hold a letter or a digit. Apostrophes inside a word, elisions and numbers
// with a point stay one word, as the boundary rules keep them; emoji and
// punctuation are none. Words joined by one hyphen with no blank beside it
// ("well-known", "mother-in-law") are one word, as word processors count
// them. Safe to call on any thread; invalid UTF-8 counts what Pango makes
// of it.
std::size_t CountWords(std::string_view utf8);
