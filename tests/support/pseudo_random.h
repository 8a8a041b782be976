#pragma once

// Bytes and letters that look random but are the same at every run, for
// files that must not compress or must not parse. Header-only.

#include <cstddef>
#include <cstdint>
#include <string>

namespace penwick::test {

namespace detail {
inline uint32_t NextState(uint32_t state) {
    return state * 1103515245u + 12345u;
}
}  // namespace detail

// Any byte values, zero bytes included.
inline std::string PseudoRandomBytes(std::size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = detail::NextState(seed);
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Letters a to z, hardly compressible; with a word length, a blank after
// every that many letters, so text views wrap them quickly.
inline std::string PseudoRandomLetters(std::size_t size, uint32_t seed,
                                       std::size_t word_length = 0) {
    std::string letters(size, 'a');
    for (std::size_t i = 0; i < letters.size(); ++i) {
        seed = detail::NextState(seed);
        letters[i] = word_length != 0 && i % (word_length + 1) == word_length
                         ? ' '
                         : static_cast<char>('a' + (seed >> 24) % 26);
    }
    return letters;
}

}  // namespace penwick::test
