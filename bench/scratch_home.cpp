/*
 * Points this process's home variables, which child processes inherit, at a temporary folder.
 */
#include "scratch_home.h"

#include <cstdlib>
#include <filesystem>
#include <set>

std::string UseScratchHome(const std::string& name) {
    const std::string home = (std::filesystem::temp_directory_path() / name).string();
    static std::set<std::string> made;
    // insert() reports true only on a name's first call, so later calls keep the folder's files.
    if (made.insert(home).second) {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home + "/Documents");
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    return home;
}
