#pragma once

#include <string>
#include <vector>

class MainWindow;

// What happens between the program starting and its first window showing,
// and the saving after the event loop ends. The application object drives
// it; tests drive it the same way.
class StartUp {
  public:
    explicit StartUp(std::vector<std::string> command_line_files);

    // Creates and loads the application store (when there is none yet),
    // opens the log, removes what an interrupted notebook restore left
    // behind and measures the screen.
    void PrepareStore();

    // Chooses a working folder (the selected project, else the first one
    // no running copy holds, else a new project), opens the first main
    // window on it and hands it the first command-line file. With a file,
    // the window opens on a new project and the file is opened into it.
    MainWindow* ShowMainWindow();

    // Saves the preferences and the project lists after the event loop.
    void SaveAfterLoop();

    MainWindow* Window() const { return m_main_window; }

  private:
    MainWindow* Open(MainWindow* window);

    std::vector<std::string> m_command_line_files;
    MainWindow* m_main_window = nullptr;
    int m_screen_width = 0;
    int m_screen_height = 0;
};
