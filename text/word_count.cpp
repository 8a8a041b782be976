/*
 * Counts the words of a text and formats the count for display. CountWords has Pango mark the word
 * boundaries, passes each stretch between two of them to Classify, and remembers the last two
 * kinds so that hyphenated words count once. WordCountCaption sets its numbers with
 * GroupThousands. Nothing is kept between calls.
 */
#include "text/word_count.h"

#include <glib.h>
#include <pango/pango.h>

#include <memory>

namespace {

bool IsJoiningHyphen(gunichar c) {
    return c == '-' || c == 0x2010 || c == 0x2011;  // hyphen-minus, hyphen, non-breaking hyphen
}

// What a segment between two word boundaries is, for counting.
enum class Segment { kWord, kHyphen, kOther };

Segment Classify(const char* begin, const char* end) {
    const gunichar first = g_utf8_get_char(begin);
    // A hyphen joins only as a whole segment of its own; a longer segment that begins with one is
    // judged by its letters and digits.
    if (g_utf8_next_char(begin) == end && IsJoiningHyphen(first)) {
        return Segment::kHyphen;
    }
    for (const char* p = begin; p < end; p = g_utf8_next_char(p)) {
        if (g_unichar_isalnum(g_utf8_get_char(p))) {
            return Segment::kWord;
        }
    }
    return Segment::kOther;
}

}  // namespace

std::size_t CountWords(std::string_view utf8) {
    if (utf8.empty()) {
        return 0;
    }
    const glong characters = g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.size()));
    if (characters <= 0) {
        return 0;
    }
    // Pango describes positions, not characters: n characters have n + 1 positions, counting the
    // one after the last.
    const std::unique_ptr<PangoLogAttr[]> attrs(new PangoLogAttr[characters + 1]);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.size()), -1,
                        pango_language_get_default(), attrs.get(),
                        static_cast<int>(characters + 1));

    // Walk the segments between word boundaries. A word that follows a lone
    // hyphen which itself follows a word is the same word going on.
    std::size_t words = 0;
    Segment before_last = Segment::kOther;
    Segment last = Segment::kOther;
    const char* const end = utf8.data() + utf8.size();
    const char* segment_start = utf8.data();
    const char* p = utf8.data();
    // attrs[i] belongs to the position before character i, so p moves on first to stand at that
    // same position. The last position closes the final segment even when it is not marked as a
    // boundary.
    for (glong i = 1; i <= characters && p < end; ++i) {
        p = g_utf8_next_char(p);
        if (!attrs[i].is_word_boundary && i != characters) {
            continue;
        }
        const Segment segment = Classify(segment_start, p < end ? p : end);
        // "mother-in-law" gives word, hyphen, word, hyphen, word and counts 1. In "a - b" the
        // blank after the hyphen makes last kOther, so b counts and the total is 2.
        if (segment == Segment::kWord &&
            !(last == Segment::kHyphen && before_last == Segment::kWord)) {
            ++words;
        }
        before_last = last;
        last = segment;
        segment_start = p;
    }
    return words;
}

std::string GroupThousands(long long number) {
    const bool negative = number < 0;
    std::string digits = std::to_string(negative ? -number : number);
    // Working from the right keeps the positions still to come valid: "1234567" becomes "1234,567"
    // at 4, then "1,234,567" at 1. The sign is added afterwards, so -123 does not turn into
    // "-,123".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return negative ? "-" + digits : digits;
}

std::string WordCountCaption(std::size_t words, long today, long goal) {
    std::string caption =
        GroupThousands(static_cast<long long>(words)) + (words == 1 ? " word" : " words");
    if (goal > 0) {
        caption += " \u00b7 today " + GroupThousands(today) + " of " + GroupThousands(goal);
    }
    return caption;
}
