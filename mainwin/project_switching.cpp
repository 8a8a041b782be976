#include "mainwin/project_switching.h"

#include <string>

#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/save_commands.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "text/undo_stack.h"

bool SaveProjectQuietly(MainWindow& window, bool with_project_file) {
    if (!SaveProjectOrSay(window)) {
        return false;
    }
    // A project without a file yet asks for one: the writer said to keep
    // it, and its working folder may be about to go.
    return !with_project_file || SaveExportedProjectFile(window, false);
}

void CloseCurrentProject(MainWindow& window) {
    ProjectSession& session = window.Session();
    const std::string folder = session.Folder();
    // A quick save under way would write into the folder being deleted.
    session.WaitForWrites();
    // Undo records refer to notes and photos of the project going.
    window.GetUndoStack()->clear();
    session.ClearPadAndDesks();
    // No folder: nothing is saved until another project is shown.
    session.MoveTo("");
    session.SetProject(nullptr);
    session.SetProjectFile("");
    session.SetFileName("");
    session.SetPromptOnClose(false);
    session.MarkProjectFileCurrent();
    if (!folder.empty()) {
        platform::DeleteFolderTree(folder);
        g_store->Projects().UnregisterOpenFolder(folder);
    }
    window.SetTitleFromProject();
    window.Relayout();
}
