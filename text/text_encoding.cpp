#include "text/text_encoding.h"

#include <utility>

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F; the five undefined
// bytes keep their own value.
const char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252Char(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

// The length of the valid UTF-8 sequence at pos and its character, or 0 when
// the bytes there are not one (overlong forms, surrogates and characters
// beyond U+10FFFF are not).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t pos, char32_t& code) {
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char byte = static_cast<unsigned char>(text[pos + i]);
        if ((byte & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    bool valid = code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? length : 0;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t code = 0;
    while (pos < text.size()) {
        std::size_t length = Utf8SequenceAt(text, pos, code);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Windows-1252 has nothing beyond U+FFFF.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

char32_t NextUtf8OrWindows1252Char(std::string_view text, std::size_t& pos) {
    char32_t code = 0;
    std::size_t length = Utf8SequenceAt(text, pos, code);
    if (length > 0) {
        pos += length;
        return code;
    }
    return Windows1252Char(static_cast<unsigned char>(text[pos++]));
}

std::string Utf8OrWindows1252(std::string text) {
    if (IsValidUtf8(text)) {
        return text;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (char byte : text) {
        AppendUtf8(out, Windows1252Char(static_cast<unsigned char>(byte)));
    }
    return out;
}

std::string TextFileToUtf8(std::string_view bytes) {
    // CR and LF are the same bytes in both encodings, so the line ends are
    // made one LF before the text is decoded.
    std::string kept;
    kept.reserve(bytes.size());
    for (char byte : bytes) {
        if (byte == '\0') {
            continue;
        }
        if (byte == '\n' && !kept.empty() && kept.back() == '\r') {
            kept.back() = '\n';
        } else {
            kept += byte;
        }
    }
    return Utf8OrWindows1252(std::move(kept));
}
