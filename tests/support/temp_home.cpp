/*
 * Gives the process a throwaway home under the system's temporary folder, and helpers to work with
 * files there. The TempHome constructor registers the object in g_home, which HomeFolder reads and
 * MakeScratchFolder builds on, so a TempHome must be alive before either is used.
 */
#include "tests/support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace penwick::test {

namespace {
TempHome* g_home = nullptr;
// Counts up for the whole process, so two requests for "a" give different folders, such as
// scratch1_a and scratch2_a.
int g_scratch_count = 0;
}  // namespace

TempHome::TempHome() {
    std::string pattern = (fs::temp_directory_path() / "penwick-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so it needs a writable buffer, and the
    // pattern holds the final path afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary home");
    }
    m_path = pattern;
    fs::create_directories(m_path + "/.local/share");
    fs::create_directories(m_path + "/.config");
    fs::create_directories(m_path + "/Documents");
    setenv("HOME", m_path.c_str(), 1);
    setenv("XDG_DATA_HOME", (m_path + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_path + "/.config").c_str(), 1);
    g_home = this;
}

TempHome::~TempHome() {
    std::error_code ignored;
    // The error_code form reports failure without throwing, which a destructor must not do.
    fs::remove_all(m_path, ignored);
    g_home = nullptr;
}

const std::string& HomeFolder() {
    static const std::string none;
    return g_home ? g_home->Path() : none;
}

std::string MakeScratchFolder(const std::string& name) {
    std::string path = HomeFolder() + "/scratch" + std::to_string(++g_scratch_count) + "_" + name;
    fs::create_directories(path);
    return path;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace penwick::test
