// Text files written elsewhere (a pad, an imported ".txt"): any bytes decode
// to text the text control takes whole, since the toolkit turns text that is
// not valid UTF-8 into nothing, and a pad shown empty would be saved so.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "text/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const std::string text = TextFileToUtf8(bytes);
    fuzz::Require(text.find('\0') == std::string::npos, "the text holds no zero byte");
    const wxString shown = wxString::FromUTF8(text);
    fuzz::Require(shown.utf8_string() == text, "the toolkit takes the text whole");

    // Valid UTF-8 without line-end or zero bytes is taken as it is.
    const std::string as_is = Utf8OrWindows1252(std::string(bytes));
    if (bytes.find_first_of(std::string("\r\0", 2)) == std::string_view::npos && as_is == bytes) {
        fuzz::Require(text == bytes, "UTF-8 text is kept as it is");
    }

    // Character by character, the same characters as the whole decoding.
    std::wstring characters;
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t before = pos;
        characters += static_cast<wchar_t>(NextUtf8OrWindows1252Char(bytes, pos));
        fuzz::Require(pos > before && pos <= bytes.size(), "each character moves on");
    }
    if (as_is == bytes) {
        fuzz::Require(wxString(characters).utf8_string() == as_is,
                      "valid UTF-8 reads as the same characters one by one");
    }
    return 0;
}
