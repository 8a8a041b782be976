#pragma once

#include <string>

class FolderLock;
class ProjectStore;

// Which working folder the first window of a start opens.
struct WorkingFolderChoice {
    enum class Kind {
        SelectedProject,  // the project the writer last had selected
        FirstFree,        // the first project folder no running copy holds
        NewProject,       // nothing to open: start a new project
    };
    Kind kind = Kind::NewProject;
    std::string folder;  // empty for NewProject
};

// Chooses the folder at start. Takes the process lock on the data folder
// first and leaves it held (the caller releases it once its window holds
// its folder), so two copies starting together never pick one folder.
// Project folders without a pad that no running copy holds are debris of a
// failed operation and are deleted on the way. With command-line files a
// new project is always chosen.
WorkingFolderChoice ChooseWorkingFolder(ProjectStore& store, FolderLock& process_lock,
                                        const std::string& selected_folder,
                                        bool have_command_line_files);
