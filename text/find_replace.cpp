#include "text/find_replace.h"

#include <glib.h>

#include "text/text_encoding.h"

namespace {

bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The lower case of one character, from the Unicode tables themselves: the
// C library's lowering follows the locale, and in the "C" locale leaves
// every letter beyond ASCII as it is.
char32_t LowerCharacter(char32_t code) {
    if (code < 0x80) {
        return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
    }
    return g_unichar_tolower(code);
}

// One occurrence: its bytes in the searched text and its position.
struct Match {
    std::size_t byte_from;
    std::size_t byte_to;
    long position;
};

// Walks a UTF-8 text forward, keeping the byte offset and the position of
// the same place.
struct Walker {
    std::string_view text;
    std::size_t byte = 0;
    long position = 0;

    void ToByte(std::size_t to) {
        position += CharacterCount(text.substr(byte, to - byte));
        byte = to;
    }
    void ToPosition(long to) {
        for (; position < to; ++position) {
            ++byte;
            while (byte < text.size() && !StartsCharacter(text[byte])) {
                ++byte;
            }
        }
    }
};

// Calls on_match for each occurrence of `find`, from the left without
// overlap, while it returns true. Case-sensitive searches compare the UTF-8
// bytes (a valid sequence only ever matches at a character's start); the
// others compare the lowered characters.
template <typename OnMatch>
void ForEachMatch(std::string_view text, std::string_view find, bool ignore_case,
                  OnMatch on_match) {
    if (find.empty()) {
        return;
    }
    const long find_length = CharacterCount(find);
    Walker walker{text};
    if (!ignore_case) {
        for (std::size_t hit = text.find(find); hit != std::string_view::npos;
             hit = text.find(find, hit + find.size())) {
            walker.ToByte(hit);
            Match match{hit, hit + find.size(), walker.position};
            walker.ToByte(match.byte_to);
            if (!on_match(match)) {
                return;
            }
        }
        return;
    }
    const std::u32string lowered = LowerEachCharacter(text);
    const std::u32string lowered_find = LowerEachCharacter(find);
    const std::u32string_view haystack(lowered);
    for (std::size_t hit = haystack.find(lowered_find); hit != std::u32string_view::npos;
         hit = haystack.find(lowered_find, hit + lowered_find.size())) {
        walker.ToPosition(static_cast<long>(hit));
        Match match{walker.byte, 0, walker.position};
        walker.ToPosition(walker.position + find_length);
        match.byte_to = walker.byte;
        if (!on_match(match)) {
            return;
        }
    }
}

}  // namespace

long CharacterCount(std::string_view text) {
    long count = 0;
    for (char byte : text) {
        count += StartsCharacter(byte);
    }
    return count;
}

std::u32string LowerEachCharacter(std::string_view text) {
    std::u32string lowered;
    lowered.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        lowered += LowerCharacter(NextUtf8OrWindows1252Char(text, pos));
    }
    return lowered;
}

std::optional<long> FindFirst(std::string_view text, std::string_view find, bool ignore_case) {
    std::optional<long> found;
    ForEachMatch(text, find, ignore_case, [&found](const Match& match) {
        found = match.position;
        return false;
    });
    return found;
}

std::optional<long> FindLastInSeries(std::string_view text, std::string_view find,
                                     bool ignore_case) {
    std::optional<long> found;
    ForEachMatch(text, find, ignore_case, [&found](const Match& match) {
        found = match.position;
        return true;
    });
    return found;
}

ReplaceAllResult ReplaceAll(std::string_view text, std::string_view find,
                            std::string_view replacement, bool ignore_case) {
    ReplaceAllResult result;
    std::size_t span_from = 0;
    std::size_t copied_to = 0;
    ForEachMatch(text, find, ignore_case, [&](const Match& match) {
        if (result.count == 0) {
            span_from = match.byte_from;
            result.from = match.position;
        } else {
            result.text.append(text.substr(copied_to, match.byte_from - copied_to));
        }
        result.text.append(replacement);
        copied_to = match.byte_to;
        ++result.count;
        return true;
    });
    if (result.count > 0) {
        result.to = result.from + CharacterCount(text.substr(span_from, copied_to - span_from));
        result.caret = result.from + CharacterCount(result.text);
    }
    return result;
}
