#pragma once

class MainBack;
class MainWindow;

// A shown 1024 x 768 main window with a new project, on the application
// store of the scratch home (made on first use and kept for the process).
// Closed again, the way the writer closes it, when this goes.
class BenchMainWindow {
  public:
    BenchMainWindow();
    ~BenchMainWindow();
    BenchMainWindow(const BenchMainWindow&) = delete;
    BenchMainWindow& operator=(const BenchMainWindow&) = delete;

    MainWindow* Window() const { return m_window; }
    MainBack* Desk() const;

  private:
    MainWindow* m_window;
};
