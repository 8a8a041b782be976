#pragma once

#include <string>

namespace platform {

// The per-user folders the program works in, found once per process.
// Every folder path ends without a separator, except the two program
// folders, which end with "/" so file names can be appended directly.
struct UserFolders {
    std::string app_data;           // $XDG_DATA_HOME, else ~/.local/share
    std::string documents;          // the XDG documents folder, else ~/Documents, else home
    std::string executable_path;    // the running program file
    std::string executable_folder;  // its folder, ending with "/"
    std::string resource_folder;    // holds "textures", "paper" and "site"; ends with "/"
};

// Computed on first use from the environment and the running program.
const UserFolders& GetUserFolders();

// The documents folder named by a user-dirs.dirs text (XDG_DOCUMENTS_DIR),
// with "$HOME" expanded; empty when the text does not name one.
std::string DocumentsFolderFromUserDirs(const std::string& user_dirs_text, const std::string& home);

}  // namespace platform
