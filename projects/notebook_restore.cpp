#include "projects/notebook_restore.h"

#include <utility>
#include <vector>

#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "platform/names.h"
#include "projects/i_project_window.h"
#include "projects/project_store.h"
#include "settings/preferences.h"
#include "settings/store_paths.h"

NotebookFolders NotebookFolders::From(const StorePaths& paths) {
    return {paths.data_folder, paths.restore_work, paths.restore_swap, paths.DataSubFolders()};
}

NotebookRestore::NotebookRestore(NotebookFolders folders, ProjectStore& store, Preferences& prefs,
                                 INotebookRestoreWindow& window)
    : m_folders(std::move(folders)), m_store(store), m_prefs(prefs), m_window(window) {}

bool NotebookRestore::Restore(const std::string& notebook_path) {
    LogMessage("InternalOpenNoteBook");
    LogMessage(notebook_path);
    const std::string& data = m_folders.data_folder;

    if (!platform::HasExtension(notebook_path, ".pwkb")) {
        m_window.ShowRestoreError("Not a Penwick note book file.");
        return false;
    }

    IProjectWindow* project_window = m_window.ProjectWindow();
    const std::string shown_folder = project_window ? project_window->GetProjectFolder() : "";
    // Held until the restore ends.
    std::vector<FolderLock> held;
    if (!HoldDataFolder(shown_folder, held)) {
        m_window.ShowRestoreError(
            "Another copy of Penwick is working on these projects. Close it, then open the note "
            "book again.");
        return false;
    }

    // Unpack beside the data folder; nothing in the data folder changes yet.
    if (!UnpackIntoWorkFolder(notebook_path)) {
        return Refuse("Failed to open note book file.");
    }
    if (!platform::FileExists(m_folders.work_folder + "/conf")) {
        LogMessage("Bad - not a backup file.");
        return Refuse("Failed to open the Penwick note book file.");
    }

    // Swap the folders.
    m_window.ClearUndo();
    m_window.ReleaseProjectLock();
    if (!RenameFolder(data, m_folders.swap_folder)) {
        LogMessage("Bad - rename 1 failed.");
        m_window.RetakeProjectLock();
        return Refuse("Failed to load note book data (3).");
    }
    if (!RenameFolder(m_folders.work_folder, data)) {
        LogMessage("Bad - rename 2 failed.");
        if (PutPreviousBack()) {
            m_window.RetakeProjectLock();
        }
        return Refuse("Failed to load note book data (2).");
    }
    // A notebook made elsewhere may lack a folder the program writes into
    // (the user moods' list is saved with the preferences).
    for (const std::string& folder : m_folders.sub_folders) {
        platform::EnsureFolder(folder);
    }

    ScanProjects();
    if (m_store.Projects().empty()) {
        return GiveUpImport(shown_folder);
    }

    // The notebook is in place: show it and let the previous data go.
    OpenFirstPadFolder();
    m_prefs.NotifyPrefsUsers();
    platform::DeleteFolderTree(m_folders.swap_folder);
    m_window.SetNotebookFile(notebook_path);
    m_prefs.SetPref("notebookfile", notebook_path);
    LogMessage("Setting notebookfile to " + notebook_path);
    return true;
}

UnzipResult NotebookRestore::Unpack(const std::string& archive, const std::string& folder) {
    return UnpackArchive(archive, folder, [this](std::size_t done, std::size_t total) {
        m_window.ShowRestoreProgress(done, total);
    });
}

bool NotebookRestore::RenameFolder(const std::string& from, const std::string& to) {
    return platform::RenamePath(from, to);
}

void NotebookRestore::ScanProjects() {
    m_store.ScanProjectFolders(m_window.ProjectWindow(), false);
}

// Takes the lock of the data folder (a copy that is starting holds it) and
// of every working folder in it but the window's own (a running copy holds
// the folder it shows). Holding them keeps other copies out of the data
// folder until the restore is over; false when one is held elsewhere.
bool NotebookRestore::HoldDataFolder(const std::string& shown_folder,
                                     std::vector<FolderLock>& held) {
    std::vector<std::string> folders = {m_folders.data_folder};
    platform::ListSubFolders(m_folders.data_folder, folders, false);
    for (const std::string& folder : folders) {
        if (folder == shown_folder || platform::EndsWith(folder, "user_moods") ||
            platform::EndsWith(folder, "extra")) {
            continue;
        }
        FolderLock lock;
        if (!lock.Acquire(folder)) {
            LogMessage("Bad - another copy holds " + folder);
            return false;
        }
        held.push_back(std::move(lock));
    }
    return true;
}

bool NotebookRestore::UnpackIntoWorkFolder(const std::string& notebook_path) {
    // Whatever an earlier run left in the work folder must not join the notebook.
    const std::string& work = m_folders.work_folder;
    if (!platform::DeleteFolderTree(work) || !platform::EnsureFolder(work)) {
        LogMessage("Bad - cannot make " + work);
        return false;
    }
    UnzipResult unpacked = Unpack(notebook_path, work);
    // A notebook that would write outside its folder is refused whole, and
    // so is one that did not unpack completely: it would replace good data
    // with part of a notebook.
    for (const std::string& name : unpacked.refused) {
        LogMessage("Bad - unsafe entry refused: " + name);
    }
    if (!unpacked.error.empty()) {
        LogMessage("Bad - " + unpacked.error);
    }
    return unpacked.Clean();
}

bool NotebookRestore::Refuse(const std::string& message) {
    m_window.ShowRestoreError(message);
    platform::DeleteFolderTree(m_folders.work_folder);
    return false;
}

bool NotebookRestore::GiveUpImport(const std::string& shown_folder) {
    LogMessage("Bad - projects size is zero!");
    const bool back = PutPreviousBack();
    ScanProjects();
    if (back && !m_store.Projects().empty()) {
        if (!shown_folder.empty() && m_store.UuidOfOpenFolder(shown_folder)) {
            // The window still shows its project as it was, edits in memory
            // included: it only takes its lock again.
            m_window.RetakeProjectLock();
        } else {
            const ProjectInfo& first = *m_store.Projects().front();
            m_window.OpenWorkingFolder(m_store.OpenFolderOfUuid(first.uuid).value_or(first.path));
        }
        m_prefs.NotifyPrefsUsers();
    } else if (back) {
        m_window.RetakeProjectLock();
    }
    return Refuse("Failed to load note book data (4).");
}

// The swap folder holds the previous data folder; whatever stands in the data
// folder's place (the imported copy) goes aside into the work folder, to be
// deleted with it.
bool NotebookRestore::PutPreviousBack() {
    const std::string& data = m_folders.data_folder;
    if (platform::FolderExists(data) && !RenameFolder(data, m_folders.work_folder)) {
        // The import is only a copy of the notebook file: deleting it loses nothing.
        platform::DeleteFolderTree(data);
    }
    if (!platform::FolderExists(data) && RenameFolder(m_folders.swap_folder, data)) {
        return true;
    }
    KeepPreviousAside();
    return false;
}

// The previous data could not go back: keep it under a name that the next
// start leaves alone, and give the program a data folder to run on. When
// it cannot be renamed at all it stays in the swap folder, and the data
// folder stays missing so that the next start puts it back.
void NotebookRestore::KeepPreviousAside() {
    const std::string& data = m_folders.data_folder;
    std::string kept;
    for (int n = 0; n < 100 && kept.empty(); ++n) {
        std::string candidate = data + ".previous" + (n == 0 ? "" : std::to_string(n));
        if (!platform::FolderExists(candidate) && !platform::FileExists(candidate) &&
            RenameFolder(m_folders.swap_folder, candidate)) {
            kept = candidate;
        }
    }
    if (kept.empty()) {
        LogMessage("Bad - previous note book data left in " + m_folders.swap_folder);
        return;
    }
    LogMessage("Bad - previous note book data kept in " + kept);
    if (!platform::FolderExists(data)) {
        platform::EnsureFolder(data);
    }
}

void NotebookRestore::OpenFirstPadFolder() {
    std::vector<std::string> folders;
    platform::ListSubFolders(m_folders.data_folder, folders, false);
    for (const std::string& folder : folders) {
        if (platform::EndsWith(folder, "user_moods") || platform::EndsWith(folder, "extra") ||
            !platform::FolderExists(folder) || !HoldsPadFile(folder)) {
            continue;
        }
        LogMessage("Opening pad dir:");
        LogMessage(folder);
        m_window.OpenWorkingFolder(folder);
        return;
    }
    LogMessage("Failed to find pad dir to open!!!");
}
