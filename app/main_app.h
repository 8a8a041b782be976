#pragma once

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

class StartUp;

// The application object: parses the command line (file paths only), runs
// the start-up, the event loop and the saving after it.
class MainApp : public wxApp {
  public:
    MainApp();
    ~MainApp() override;

    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

  private:
    int RunMainLoop();

    std::vector<std::string> m_command_line_files;
    std::unique_ptr<StartUp> m_start_up;
};
