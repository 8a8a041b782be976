#include "text/text_encoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The characters of a text, each read as NextUtf8OrWindows1252Char reads it.
std::u32string CharsOf(const std::string& text) {
    std::u32string chars;
    std::size_t pos = 0;
    while (pos < text.size()) {
        chars += NextUtf8OrWindows1252Char(text, pos);
    }
    return chars;
}

}  // namespace

TEST(TextEncoding, FileBytesReadAsUtf8OrElseEveryByteAsWindows1252) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;  // UTF-8
    };
    const Case cases[] = {
        {"valid UTF-8 is kept", "caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d \xf0\x9f\x98\x80",
         "caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d \xf0\x9f\x98\x80"},
        {"0x80 is the euro sign", "\x80", "\xe2\x82\xac"},
        {"undefined 0x81", "a\x81z", "a\xc2\x81z"},
        {"undefined 0x8D", "a\x8dz", "a\xc2\x8dz"},
        {"undefined 0x8F", "a\x8fz", "a\xc2\x8fz"},
        {"undefined 0x90", "a\x90z", "a\xc2\x90z"},
        {"undefined 0x9D", "a\x9dz", "a\xc2\x9dz"},
        {"Windows-1252 text", "caf\xe9 \x93quoted\x94 \x9f",
         "caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d \xc5\xb8"},
        {"UTF-8 mixed with a Windows-1252 byte is read whole as Windows-1252", "caf\xc3\xa9 \xe9",
         "caf\xc3\x83\xc2\xa9 \xc3\xa9"},
        {"an overlong form is no UTF-8", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
        {"an encoded surrogate is no UTF-8", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        {"a sequence cut short at the end", "ab\xe2\x82", "ab\xc3\xa2\xe2\x80\x9a"},
        {"CR LF becomes LF, a lone CR stays", "one\r\ntwo\rthree\r\n", "one\ntwo\rthree\n"},
        {"CR LF in Windows-1252 text", "caf\xe9\r\n", "caf\xc3\xa9\n"},
        {"NUL bytes are dropped, the text after them kept", std::string("bef\0ore\0\0 after", 15),
         "before after"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFileToUtf8(c.bytes), c.text) << c.name;
    }
}

TEST(TextEncoding, EveryByteBecomesACharacterOfItsOwn) {
    // A text of every byte but NUL is no UTF-8: each byte is one character,
    // and no two bytes give the same one, so nothing is lost.
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    std::u32string chars = CharsOf(TextFileToUtf8(bytes));
    ASSERT_EQ(chars.size(), 255u);
    EXPECT_EQ(std::set<char32_t>(chars.begin(), chars.end()).size(), 255u);
    EXPECT_EQ(chars[0x81 - 1], U'\u0081');
    EXPECT_EQ(chars[0xE9 - 1], U'\u00e9');
}

TEST(TextEncoding, ArchiveNamesAndExportsDecodeWithTheSameTable) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string whole;         // Utf8OrWindows1252
        std::u32string each_char;  // NextUtf8OrWindows1252Char, one character at a time
    };
    const Case cases[] = {
        {"UTF-8", "\\caf\xc3\xa9\\note.txt", "\\caf\xc3\xa9\\note.txt", U"\\caf\u00e9\\note.txt"},
        {"Windows-1252", "\\caf\xe9\\\x80\x81.txt", "\\caf\xc3\xa9\\\xe2\x82\xac\xc2\x81.txt",
         U"\\caf\u00e9\\\u20ac\u0081.txt"},
        // Exports read a stray byte in UTF-8 text on its own; a name is read whole.
        {"mixed", "caf\xc3\xa9 \xe9\x9d", "caf\xc3\x83\xc2\xa9 \xc3\xa9\xc2\x9d",
         U"caf\u00e9 \u00e9\u009d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8OrWindows1252(c.bytes), c.whole) << c.name;
        EXPECT_EQ(CharsOf(c.bytes), c.each_char) << c.name;
    }
}
