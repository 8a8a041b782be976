#pragma once

#include <string>
#include <vector>

namespace platform {
struct UserFolders;
}

// Where the application store keeps things, derived once from the per-user
// folders. Folder paths carry no trailing separator, except the two program
// folders, which end with "/".
struct StorePaths {
    std::string app_data;           // the per-user application-data folder
    std::string data_folder;        // app_data + "/.com.penwick.prefs"
    std::string restore_work;       // beside it: ".com.penwick.temp"
    std::string restore_swap;       // beside it: ".com.penwick.temp.swap"
    std::string user_moods_folder;  // data_folder + "/user_moods"
    std::string extra_folder;       // data_folder + "/extra"
    std::string writing_history;    // data_folder + "/writing_history.xml"
    std::string documents;          // the documents folder
    std::string projects_folder;    // documents + "/Projects"
    std::string log_file;           // documents + "/.pw.log"
    std::string executable_path;
    std::string executable_folder;  // ends with "/"
    std::string resource_folder;    // ends with "/"; holds "textures" and "paper"

    // resource_folder + "textures/" + name
    std::string Texture(const std::string& name) const;
    // A path inside the data folder.
    std::string InData(const std::string& name) const { return data_folder + "/" + name; }
    // The folders the data folder always holds (the user moods, the extras),
    // made when missing.
    std::vector<std::string> DataSubFolders() const { return {user_moods_folder, extra_folder}; }
};

StorePaths MakeStorePaths(const platform::UserFolders& folders);

// Replaces every occurrence of `from` in text by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
