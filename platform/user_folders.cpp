/*
 * Works out the user's data and documents folders and the program's own folders from the
 * environment, the XDG user-dirs file and /proc. Compute runs the finders in order, since the
 * resource folder depends on the executable folder, and GetUserFolders keeps the result for the
 * life of the process. DocumentsFolderFromUserDirs only parses text, so it can be used without
 * touching the disk.
 */
#include "platform/user_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/file_system.h"

namespace platform {

namespace {

// A variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : fallback;
}

std::string HomeFolder() {
    return EnvOr("HOME", "/tmp");
}

std::string FindDocumentsFolder(const std::string& home) {
    std::string config = EnvOr("XDG_CONFIG_HOME", home + "/.config");
    // An unreadable file is treated as an empty text, which names no folder. A named folder must
    // also exist, or the search moves on to ~/Documents and then the home itself.
    std::string named =
        DocumentsFolderFromUserDirs(ReadWholeFile(config + "/user-dirs.dirs").value_or(""), home);
    if (!named.empty() && FolderExists(named)) {
        return named;
    }
    if (FolderExists(home + "/Documents")) {
        return home + "/Documents";
    }
    return home;
}

std::string FindExecutablePath() {
    std::string buffer(4096, '\0');
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return {};
    }
    // readlink adds no terminating zero; its return value is the only measure of the path's
    // length.
    buffer.resize(static_cast<size_t>(length));
    return buffer;
}

// The program's own folder when it holds the pictures (a build tree or a
// portable copy), otherwise the installed layout's share folder.
std::string FindResourceFolder(const std::string& executable_folder) {
    if (FolderExists(executable_folder + "textures")) {
        return executable_folder;
    }
    std::string installed = executable_folder + "../share/penwick/";
    if (FolderExists(installed + "textures")) {
        return installed;
    }
    // With no textures in either place the program's own folder is still returned, so callers must
    // not take their presence for granted.
    return executable_folder;
}

UserFolders Compute() {
    UserFolders folders;
    std::string home = HomeFolder();
    folders.app_data = EnvOr("XDG_DATA_HOME", home + "/.local/share");
    folders.documents = FindDocumentsFolder(home);
    folders.executable_path = FindExecutablePath();
    // "/usr/bin/pw" gives "/usr/bin/". For an empty path rfind returns npos, adding 1 wraps to 0,
    // and the folder is empty too.
    folders.executable_folder =
        folders.executable_path.substr(0, folders.executable_path.rfind('/') + 1);
    folders.resource_folder = FindResourceFolder(folders.executable_folder);
    return folders;
}

}  // namespace

const UserFolders& GetUserFolders() {
    // Initialised once even if several threads call at the same time; later changes to the
    // environment are not seen.
    static const UserFolders folders = Compute();
    return folders;
}

std::string DocumentsFolderFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size(), key) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // Only a leading "$HOME" is expanded; its five characters give way to the home path.
        if (value.compare(0, 5, "$HOME") == 0) {
            value = home + value.substr(5);
        }
        // The first line with the key settles the result, even if its value is rejected for not
        // being absolute.
        return value.empty() || value.front() != '/' ? std::string() : value;
    }
    return {};
}

}  // namespace platform
