#pragma once

#include <string>
#include <vector>

struct ProjectInfo;

// What the project store needs of the main window: asking the writer how
// to settle two projects with one identifier, saving an open project
// elsewhere, and the window's current project and working folder.
class IProjectWindow {
  public:
    virtual ~IProjectWindow() = default;

    // Shows a warning box over the window and waits for the writer. The
    // result is the 0-based index of the pressed button, -1 when the box
    // was closed without a choice.
    virtual int AskWriter(const std::string& message, const std::vector<std::string>& buttons,
                          int line_count) = 0;

    // Saves the open project of a working folder (the folder shown, or one
    // the window showed before and saved when it left it) to a new project
    // file, always asking for its name; false when the writer cancelled or
    // the file was not written.
    virtual bool SaveOpenFolderToNewFile(const std::string& folder) = 0;

    virtual std::string GetProjectFolder() const = 0;
    virtual ProjectInfo* CurrentProject() const = 0;
    virtual void SetCurrentProject(ProjectInfo* project) = 0;
};
