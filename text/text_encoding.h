#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading bytes that should be UTF-8 but may come from elsewhere: text files
// and archive entry names written by other programs are in the Western
// Windows code page, Windows-1252. Every byte is decoded; none is dropped or
// makes the whole text fail. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the
// same value (U+0081 and so on), as Windows itself converts them.

// The character at pos, moving pos past it: a valid UTF-8 sequence, or else
// the one byte read as Windows-1252. For text that is UTF-8 but may hold a
// stray byte.
char32_t NextUtf8OrWindows1252Char(std::string_view text, std::size_t& pos);

// The text itself when it is valid UTF-8, else every byte of it read as
// Windows-1252, as UTF-8.
std::string Utf8OrWindows1252(std::string text);

// The text of a text file's bytes as the pad and the notes read it: UTF-8
// when valid, else Windows-1252; CR LF taken as one LF. NUL bytes are
// dropped, and the text after them kept: a NUL is no character of a text
// (a file cut short by a crash can end in a run of them) and the text
// control cannot hold one.
std::string TextFileToUtf8(std::string_view bytes);
