#pragma once

#include <cstddef>
#include <string>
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

// A whole number with "," between its thousands: "2,315".
std::string GroupThousands(long long number);

// The caption under the pad: "2,315 words", or with a daily goal (above 0)
// "2,315 words · today 812 of 1,000"; "1 word" for one.
std::string WordCountCaption(std::size_t words, long today, long goal);
