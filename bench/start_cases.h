#pragma once

#include <memory>

class MainWindow;
class StartUp;
class wxFrame;

// The two programs the start-up benchmark compares, each shown and drawn
// once: a bare frame with a multi-line text control, and Penwick's own
// start (store, lists, preferences, folder choice, main window with menus,
// desk and pad).

// Shows the bare frame and returns when it is drawn; Destroy() it after.
wxFrame* ShowBareFrame();

class PenwickStart {
  public:
    PenwickStart();
    ~PenwickStart();
    // Starts Penwick as the program does and returns when its window is
    // drawn.
    void Open();
    // Closes the window the ordinary way and saves what the program saves
    // at exit, so the next start opens the same project.
    void Close();

  private:
    std::unique_ptr<StartUp> m_start_up;
    MainWindow* m_window = nullptr;
};
