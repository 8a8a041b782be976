#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a scratch folder for the readers that take a
// path, and the check that turns a broken promise into a finding.
namespace fuzz {

// The program's own scratch folder, made on first use in the system's
// temporary folder ($TMPDIR, else /tmp) and removed when the program ends
// normally.
const std::string& ScratchFolder();

// Replaces the file with the bytes.
void WriteBytes(const std::string& path, std::string_view bytes);

// One thing found below a folder: its path relative to the folder, and
// whether it is a folder, a regular file or anything else (a link above all).
struct TreeEntry {
    enum class Kind { folder, file, other };
    std::string path;
    Kind kind;
};

// Everything below the folder, sorted by path. Links are listed, not followed.
std::vector<TreeEntry> TreeBelow(const std::string& folder);

// Removes everything below the folder, keeping the folder.
void EmptyFolder(const std::string& folder);

// Stops the program with the message when the condition does not hold, so
// libFuzzer keeps the input as a crash.
void Require(bool holds, const char* what);

// The fuzzer's bytes as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
