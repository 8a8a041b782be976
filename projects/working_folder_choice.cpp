#include "projects/working_folder_choice.h"

#include <vector>

#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/names.h"
#include "projects/project_store.h"

namespace {

WorkingFolderChoice Choice(WorkingFolderChoice::Kind kind, const std::string& folder) {
    return {kind, folder};
}

// The folder the writer last had selected, when it can be opened. A
// selected folder without a pad is debris and is deleted, unless another
// running copy holds it.
WorkingFolderChoice TrySelectedFolder(const std::string& folder) {
    if (!platform::FolderExists(folder) || !FolderLock::IsFree(folder)) {
        return {};
    }
    if (!HoldsPadFile(folder)) {
        platform::DeleteFolderTree(folder);
        return {};
    }
    LogMessage("Opening MainWindow (1 - dir)");
    LogMessage(folder);
    return Choice(WorkingFolderChoice::Kind::SelectedProject, folder);
}

// The first project folder in listing order that no running copy holds,
// deleting unheld folders without a pad (and their records) on the way.
WorkingFolderChoice WalkProjectFolders(ProjectStore& store) {
    std::vector<std::string> folders;
    platform::ListSubFolders(store.DataFolder(), folders, false);
    for (const std::string& folder : folders) {
        if (platform::EndsWith(folder, "user_moods") || platform::EndsWith(folder, "extra")) {
            continue;
        }
        if (!platform::FolderExists(folder) || !FolderLock::IsFree(folder)) {
            continue;
        }
        if (!HoldsPadFile(folder)) {
            platform::DeleteFolderTree(folder);
            if (std::optional<std::string> uuid = store.UuidOfOpenFolder(folder)) {
                LogMessage("Wiping possible file from list.");
                LogMessage(folder);
                store.UnregisterOpenFolder(folder);
                if (ProjectInfo* record = store.FindProjectByUuid(*uuid)) {
                    store.RemoveProject(record);
                }
            }
            continue;
        }
        LogMessage("Opening MainWindow (2 - file)");
        LogMessage(folder);
        return Choice(WorkingFolderChoice::Kind::FirstFree, folder);
    }
    return {};
}

}  // namespace

WorkingFolderChoice ChooseWorkingFolder(ProjectStore& store, FolderLock& process_lock,
                                        const std::string& selected_folder,
                                        bool have_command_line_files) {
    if (!process_lock.Acquire(store.DataFolder())) {
        LogMessage("Failed to acquire process lock.");
        return {};
    }
    LogMessage("Acquired Process Lock");
    if (have_command_line_files) {
        return {};
    }
    if (!selected_folder.empty()) {
        return TrySelectedFolder(selected_folder);
    }
    return WalkProjectFolders(store);
}
