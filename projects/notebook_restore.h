#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "projects/zip_archive.h"

class IProjectWindow;
class Preferences;
class ProjectStore;
struct StorePaths;

// What opening a notebook needs of the main window. It lives beside the
// restore because nothing else uses it; the window implements it.
class INotebookRestoreWindow {
  public:
    virtual ~INotebookRestoreWindow() = default;

    // A modal box over the window: caption "Error", an OK button and an
    // exclamation icon.
    virtual void ShowRestoreError(const std::string& message) = 0;

    // Unpacking the notebook: entries done of total.
    virtual void ShowRestoreProgress(std::size_t done, std::size_t total) = 0;

    // Empties the window's undo stack. Done before the data folder moves: a
    // record dropped later would act on the folder that took its place (a
    // deleted photo's record deletes its photo's folder).
    virtual void ClearUndo() = 0;

    // Gives up the lock on the window's working folder so the data folder
    // can be moved, and takes it again when the folder is back in place.
    virtual void ReleaseProjectLock() = 0;
    virtual void RetakeProjectLock() = 0;

    // Loads a working folder into the window (taking its lock).
    virtual void OpenWorkingFolder(const std::string& folder) = 0;

    // The notebook file that Save writes back to.
    virtual void SetNotebookFile(const std::string& path) = 0;

    // The window as the project store sees it; may be null.
    virtual IProjectWindow* ProjectWindow() = 0;
};

// Where a restore works: the data folder and its two siblings, the folder
// the notebook is unpacked into and the one that holds the previous data
// folder until the new one is in place.
struct NotebookFolders {
    std::string data_folder;
    std::string work_folder;
    std::string swap_folder;
    // The folders a data folder always holds; a notebook that lacks one
    // gets it made.
    std::vector<std::string> sub_folders;

    static NotebookFolders From(const StorePaths& paths);
};

// Replaces the data folder with the contents of a notebook file. The
// previous data folder is never lost: every failure leaves it in place or
// puts it back, or keeps it beside the data folder; it stays in the swap
// folder only with no data folder beside it, which the next start takes
// for an interrupted restore and puts back. A notebook is not opened while
// another running copy works in the data folder.
class NotebookRestore {
  public:
    NotebookRestore(NotebookFolders folders, ProjectStore& store, Preferences& prefs,
                    INotebookRestoreWindow& window);
    virtual ~NotebookRestore() = default;
    NotebookRestore(const NotebookRestore&) = delete;
    NotebookRestore& operator=(const NotebookRestore&) = delete;

    // True when the notebook became the data folder; every failure has been
    // shown to the writer and logged.
    bool Restore(const std::string& notebook_path);

  protected:
    // The steps that touch the disk or the projects, one place each.
    virtual UnzipResult Unpack(const std::string& archive, const std::string& folder);
    virtual bool RenameFolder(const std::string& from, const std::string& to);
    virtual void ScanProjects();

  private:
    bool HoldDataFolder(const std::string& shown_folder, std::vector<FolderLock>& held);
    bool UnpackIntoWorkFolder(const std::string& notebook_path);
    bool Refuse(const std::string& message);
    bool GiveUpImport(const std::string& shown_folder);
    bool PutPreviousBack();
    void KeepPreviousAside();
    void OpenFirstPadFolder();

    NotebookFolders m_folders;
    ProjectStore& m_store;
    Preferences& m_prefs;
    INotebookRestoreWindow& m_window;
};
