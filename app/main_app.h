#pragma once

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

class StartUp;

// The application object: runs the start-up, the event loop and the saving
// after it. It is made once the command line has been read, with the files
// the command line names.
class MainApp : public wxApp {
  public:
    explicit MainApp(std::vector<std::string> command_line_files);
    ~MainApp() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

  private:
    int RunMainLoop();

    std::vector<std::string> m_command_line_files;
    std::unique_ptr<StartUp> m_start_up;
};
