/*
 * Lays out an archive beside a chain of eight nested folders with the unpacking target at its end,
 * then compares the tree made there with that layout. Reset() has to run before the archive is
 * written, since it empties the place, and Check() after the unpacking.
 */
#include "fuzz/zip_confinement.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_scratch.h"

namespace fuzz {

namespace {

constexpr const char* kChain[] = {"a", "b", "c", "d", "e", "f", "g", "h"};

}  // namespace

ZipConfinement::ZipConfinement()
    : m_place(ScratchFolder() + "/zip"), m_archive(m_place + "/archive.zip") {
    m_target = m_place;
    for (const char* name : kChain) {
        m_target += std::string("/") + name;
    }
    m_target += "/out";
}

void ZipConfinement::Reset() const {
    std::filesystem::create_directories(m_place);
    EmptyFolder(m_place);
    // Makes the chain only; "out" itself is left to the unpacking.
    std::filesystem::create_directories(std::filesystem::path(m_target).parent_path());
}

void ZipConfinement::Check() const {
    // The place holds the archive, the chain of folders and the target.
    std::vector<std::string> expected{"archive.zip"};
    std::string chain;
    for (const char* name : kChain) {
        // Grows from "a" to "a/b" and on to "a/b/c/d/e/f/g/h", each step an expected folder.
        chain += (chain.empty() ? "" : "/") + std::string(name);
        expected.push_back(chain);
    }
    const std::string target = chain + "/out";
    expected.push_back(target);
    // The trailing slash keeps a sibling such as "out2" from counting as inside.
    const std::string inside = target + "/";
    for (const TreeEntry& entry : TreeBelow(m_place)) {
        if (entry.path.compare(0, inside.size(), inside) == 0) {
            Require(entry.kind != TreeEntry::Kind::other, "nothing but folders and files is made");
            continue;
        }
        bool known = false;
        for (const std::string& path : expected) {
            known = known || entry.path == path;
        }
        if (!known) {
            std::fprintf(stderr, "made outside the folder: %s\n", entry.path.c_str());
        }
        Require(known, "nothing is written outside the folder");
    }
}

}  // namespace fuzz
