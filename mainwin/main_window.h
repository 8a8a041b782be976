#pragma once

#include <wx/frame.h>

#include <string>

#include "platform/folder_lock.h"
#include "projects/i_project_window.h"

struct ProjectInfo;

// The program's frame: it shows one project kept in a working folder of the
// data folder, holds the lock on that folder while it is open, and saves the
// project when it closes.
class MainWindow : public wxFrame, public IProjectWindow {
  public:
    // Opens an existing working folder.
    MainWindow(const std::string& title, const std::string& working_folder, int x, int y, int width,
               int height);
    // Starts a new project in a new working folder.
    MainWindow(const std::string& title, int x, int y, int width, int height);
    ~MainWindow() override;

    // Sets the frame title from the project: "Penwick - " + title + " : " +
    // project file.
    void SetTitleFromProject();

    // Saves the project into its working folder; true when everything was
    // written (nothing to do without a working folder).
    bool SaveProject();

    // Opens a notebook file named on the command line.
    void ToldToOpenNoteBook(const std::string& path);

    // IProjectWindow
    int AskWriter(const std::string& message, const std::vector<std::string>& buttons,
                  int line_count) override;
    bool SaveProjectToNewFile() override;
    std::string GetProjectFolder() const override { return m_project_folder; }
    ProjectInfo* CurrentProject() const override { return m_project; }
    void SetCurrentProject(ProjectInfo* project) override { m_project = project; }

    const std::string& ProjectFile() const { return m_project_file; }

  private:
    MainWindow(const std::string& title, int x, int y, int width, int height, bool);
    void CommonInit();
    void TakeProjectLock();
    void LoadProject();
    void OnClose(wxCloseEvent& event);

    FolderLock m_project_lock;
    std::string m_project_folder;  // the working folder
    ProjectInfo* m_project = nullptr;
    std::string m_project_file;
    std::string m_notebook_file;
    bool m_prompt_on_close = false;
};
