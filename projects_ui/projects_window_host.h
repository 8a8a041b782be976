#pragma once

#include <string>

struct ProjectInfo;

// How switching to a project, or opening one from its project file, ended.
enum class ProjectOpenResult {
    // The project is the window's current project now.
    kOpened,
    // The writer cancelled at the save question; nothing changed.
    kCancelled,
    // Its working folder or project file is gone: the project can be
    // forgotten.
    kNotFound,
    // Another running copy of the program holds its working folder. The
    // window has said so; the project is kept.
    kHeldElsewhere,
    // Its files could not be read or the current project could not be
    // saved. The window has said what failed; the current project stays
    // open, saved and unchanged, and the project is kept.
    kFailed,
};

// The writer's answer to "Do You Want To Save Your Changed Document?".
enum class SaveChangesAnswer { kYes, kNo, kCancel };

// What the Projects window needs of the main window it floats on: the
// current project and the operations that change it.
class IProjectsWindowHost {
  public:
    virtual ~IProjectsWindowHost() = default;

    virtual ProjectInfo* CurrentProject() const = 0;
    // Saves the current project into its working folder without a
    // question; with `with_project_file`, also writes its project file
    // (asking for its name when it has none yet). False when something
    // could not be saved (said already) or the writer cancelled.
    virtual bool SaveProjectQuietly(bool with_project_file) = 0;
    // Asks whether to save the changed project.
    virtual SaveChangesAnswer AskToSaveChanges() = 0;
    // Closes the current project: its working folder is deleted and its
    // open-files entry removed. The window shows no project until one of
    // the three operations below gives it one.
    virtual void CloseCurrentProject() = 0;
    // Shows another working folder that is already open.
    virtual ProjectOpenResult SwitchToOpenProject(const std::string& folder) = 0;
    // Opens a project from its project file into a new working folder.
    virtual ProjectOpenResult OpenProjectFromFile(const std::string& path) = 0;
    // Starts a new, empty project.
    virtual void StartNewProject() = 0;
    // Takes the current project's title into the window's title.
    virtual void RetitleFromProject() = 0;
};
