#pragma once

#include <memory>

class MainWindow;
class StartUp;

// Penwick's own start, as the program makes it: store, lists, preferences,
// folder choice, main window with menus, desk and pad.
class PenwickStart {
  public:
    PenwickStart();
    ~PenwickStart();
    // Starts Penwick and returns when its window is drawn.
    void Open();
    // Closes the window the ordinary way and saves what the program saves
    // at exit, so the next start opens the same project.
    void Close();

  private:
    std::unique_ptr<StartUp> m_start_up;
    MainWindow* m_window = nullptr;
};
