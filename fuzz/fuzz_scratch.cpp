/*
 * Gives fuzz targets a temporary folder, file writing, folder listing and emptying, and a check
 * that aborts. The folder is made by the first ScratchFolder call and its path stays the same for
 * the whole run. Failed writes stop the program through Require, while listing and emptying carry
 * on without reporting errors.
 */
#include "fuzz/fuzz_scratch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Removes the folder with the program's static objects.
struct ScratchOwner {
    std::string path;
    ScratchOwner() {
        // mkdtemp replaces the six trailing X characters in place, so the pattern holds the real
        // path afterwards.
        std::string pattern = (fs::temp_directory_path() / "penwick-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr, "the scratch folder could not be made");
        path = pattern;
    }
    ~ScratchOwner() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& ScratchFolder() {
    static const ScratchOwner owner;
    return owner.path;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "a scratch file could not be written");
}

std::vector<TreeEntry> TreeBelow(const std::string& folder) {
    std::vector<TreeEntry> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Looks at the entry itself, so a link to a folder is listed as other.
        const fs::file_status status = it->symlink_status();
        const TreeEntry::Kind kind = fs::is_directory(status)      ? TreeEntry::Kind::folder
                                     : fs::is_regular_file(status) ? TreeEntry::Kind::file
                                                                   : TreeEntry::Kind::other;
        entries.push_back({it->path().lexically_relative(folder).string(), kind});
    }
    // Directory order is unspecified; sorting makes listings comparable.
    std::sort(entries.begin(), entries.end(),
              [](const TreeEntry& a, const TreeEntry& b) { return a.path < b.path; });
    return entries;
}

void EmptyFolder(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

// abort runs no static destructors, so a failed check leaves the scratch folder behind.
void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
