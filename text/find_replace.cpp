#include "text/find_replace.h"

#include <glib.h>

#include <cstring>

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

// Lowers the characters of a UTF-8 text where they stand, for as long as
// each lowered character takes as many bytes as before. The number of bytes
// lowered: the whole text, or up to the first character whose lowered form
// is longer or shorter (or that is not valid UTF-8); from there on the text
// is as it was.
std::size_t LowerInPlace(std::string& text) {
    char* bytes = text.data();
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size) {
        const unsigned char byte = static_cast<unsigned char>(bytes[pos]);
        if (byte < 0x80) {
            bytes[pos] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++pos;
            continue;
        }
        std::size_t next = pos;
        const char32_t lowered = LowerCharacter(NextUtf8OrWindows1252Char(text, next));
        char encoded[6];
        const auto length = static_cast<std::size_t>(g_unichar_to_utf8(lowered, encoded));
        if (length != next - pos) {
            return pos;
        }
        std::memcpy(bytes + pos, encoded, length);
        pos = next;
    }
    return size;
}

// The text with every character lowered, in UTF-8; its length in bytes may
// differ from the text's.
std::string LoweredUtf8(std::string_view text) {
    std::string lowered;
    lowered.reserve(text.size());
    char encoded[6];
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t code = LowerCharacter(NextUtf8OrWindows1252Char(text, pos));
        lowered.append(encoded, static_cast<std::size_t>(g_unichar_to_utf8(code, encoded)));
    }
    return lowered;
}

// Calls on_match with the position of each occurrence of `find` in the
// UTF-8 bytes of `text`, from the left without overlap, while it returns
// true. A valid sequence only ever matches at a character's start; the
// characters are counted once, from one occurrence to the next.
template <typename OnMatch>
void ForEachByteMatch(std::string_view text, std::string_view find, OnMatch on_match) {
    if (find.empty()) {
        return;
    }
    std::size_t counted_to = 0;
    long position = 0;
    for (std::size_t hit = text.find(find); hit != std::string_view::npos;
         hit = text.find(find, hit + find.size())) {
        position += CharacterCount(text.substr(counted_to, hit - counted_to));
        counted_to = hit;
        if (!on_match(position)) {
            return;
        }
    }
}

// The same while ignoring case (`find` not empty), in a text the search
// may lower where it stands. When every character of the text lowers to as many bytes, the
// lowered bytes are searched as they are; otherwise the lowered characters
// are compared one by one, each at its position.
template <typename OnMatch>
void ForEachMatchIgnoringCase(std::string& text, std::string_view find, OnMatch on_match) {
    const std::size_t lowered_bytes = LowerInPlace(text);
    if (lowered_bytes == text.size()) {
        ForEachByteMatch(text, LoweredUtf8(find), on_match);
        return;
    }
    // The bytes before lowered_bytes are lowered already, those after not.
    std::u32string lowered;
    lowered.reserve(text.size());
    for (std::size_t pos = 0; pos < lowered_bytes;) {
        lowered += NextUtf8OrWindows1252Char(text, pos);
    }
    lowered += LowerEachCharacter(std::string_view(text).substr(lowered_bytes));
    const std::u32string lowered_find = LowerEachCharacter(find);
    const std::u32string_view haystack(lowered);
    for (std::size_t hit = haystack.find(lowered_find); hit != std::u32string_view::npos;
         hit = haystack.find(lowered_find, hit + lowered_find.size())) {
        if (!on_match(static_cast<long>(hit))) {
            return;
        }
    }
}

// Calls on_match for each occurrence of `find` in `text`, which the search
// may change (ignoring case lowers it where it stands).
template <typename OnMatch>
void ForEachMatch(std::string& text, std::string_view find, bool ignore_case, OnMatch on_match) {
    if (ignore_case && !find.empty()) {
        ForEachMatchIgnoringCase(text, find, on_match);
    } else {
        ForEachByteMatch(text, find, on_match);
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

std::optional<long> FindFirst(std::string text, std::string_view find, bool ignore_case) {
    std::optional<long> found;
    ForEachMatch(text, find, ignore_case, [&found](long position) {
        found = position;
        return false;
    });
    return found;
}

std::optional<long> FindLastInSeries(std::string text, std::string_view find, bool ignore_case) {
    std::optional<long> found;
    ForEachMatch(text, find, ignore_case, [&found](long position) {
        found = position;
        return true;
    });
    return found;
}

ReplaceAllResult ReplaceAll(std::string_view text, std::string_view find,
                            std::string_view replacement, bool ignore_case) {
    ReplaceAllResult result;
    result.length = CharacterCount(find);
    auto add = [&result](long position) {
        result.at.push_back(position);
        return true;
    };
    if (ignore_case) {
        std::string lowered(text);
        ForEachMatch(lowered, find, true, add);
    } else {
        ForEachByteMatch(text, find, add);
    }
    result.count = static_cast<long>(result.at.size());
    if (result.count > 0) {
        const long replacement_length = CharacterCount(replacement);
        result.caret = result.at.back() +
                       (result.count - 1) * (replacement_length - result.length) +
                       replacement_length;
    }
    return result;
}
