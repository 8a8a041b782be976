/*
 * Builds the application's file and folder paths by joining strings onto the per-user folders;
 * nothing here touches the disk, so a returned path may not exist yet.
 */
#include "settings/store_paths.h"

#include "platform/user_folders.h"

namespace {
const char kDataFolderName[] = ".com.penwick.prefs";
}

std::string StorePaths::Texture(const std::string& name) const {
    // No separator is added here, so resource_folder must already end with "/".
    return resource_folder + "textures/" + name;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a `to` containing `from` cannot loop: "a" to
    // "aa" turns "aba" into "aabaa". `from` must not be empty.
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

StorePaths MakeStorePaths(const platform::UserFolders& folders) {
    StorePaths paths;
    paths.app_data = folders.app_data;
    // Must be set before the restore, moods, history and extra paths, which derive from it.
    paths.data_folder = folders.app_data + "/" + kDataFolderName;
    // The restore folders are named after the data folder, so a data folder
    // elsewhere keeps its restore folders beside it.
    paths.restore_work = ReplaceAll(paths.data_folder, kDataFolderName, ".com.penwick.temp");
    paths.restore_swap = ReplaceAll(paths.data_folder, kDataFolderName, ".com.penwick.temp.swap");
    paths.user_moods_folder = paths.data_folder + "/user_moods";
    paths.writing_history = paths.data_folder + "/writing_history.xml";
    paths.extra_folder = paths.data_folder + "/extra";
    paths.documents = folders.documents;
    paths.projects_folder = folders.documents + "/Projects";
    paths.log_file = folders.documents + "/.pw.log";
    paths.executable_path = folders.executable_path;
    paths.executable_folder = folders.executable_folder;
    paths.resource_folder = folders.resource_folder;
    return paths;
}
