/*
 * Byte-wise prefix and suffix tests, and a suffix test that ignores letter case.
 */
#include "platform/names.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool StartsWith(const std::string& text, const std::string& head) {
    // A head longer than the text never matches, as compare stops at the text's end.
    return text.compare(0, head.size(), head) == 0;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool HasExtension(const std::string& path, const std::string& extension) {
    return path.size() >= extension.size() &&
           std::equal(extension.begin(), extension.end(), path.end() - extension.size(),
                      [](char a, char b) {
                          // tolower is undefined for negative values, hence the casts for bytes
                          // above 127.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace platform
