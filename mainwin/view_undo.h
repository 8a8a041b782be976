#pragma once

#include <string>
#include <utility>

#include "text/undo_stack.h"

class MainWindow;

// The undo records of the main window's view state. Each keeps the window
// (which owns the undo stack, so outlives it) and the values before and
// after; undoing brings the value before back on screen and in the
// preferences, without a record of its own.

// Full screen entered or left.
class undo_full_screen : public undo_info {
  public:
    undo_full_screen(MainWindow* window, bool old_state, bool new_state)
        : m_window(window), m_old(old_state), m_new(new_state) {}

    std::string undo_text() const override { return "Undo Full Screen"; }
    std::string redo_text() const override { return "Redo Full Screen"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kFullScreen; }

    bool OldState() const { return m_old; }
    bool NewState() const { return m_new; }

  private:
    MainWindow* m_window;
    bool m_old;
    bool m_new;
};

// A zoom change, as the stored scales (half the zoom factor).
class change_zoom : public undo_info {
  public:
    change_zoom(MainWindow* window, double old_scale, double new_scale)
        : m_window(window), m_old(old_scale), m_new(new_scale) {}

    std::string undo_text() const override { return "Undo Change Zoom"; }
    std::string redo_text() const override { return "Redo Change Zoom"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kChangeZoom; }

    double OldScale() const { return m_old; }
    double NewScale() const { return m_new; }

  private:
    MainWindow* m_window;
    double m_old;
    double m_new;
};

// A change of the pad's face. The font dialog sets the pad's lines from the
// chosen size as well: those are taken back with it. With `override_face`
// the face also overrode the writer's choice at start ("override_font"),
// and the override before comes back too.
class change_font : public undo_info {
  public:
    struct State {
        std::string face;
        int lines = 0;
        std::string override_face;
    };
    change_font(MainWindow* window, State old_state, State new_state, bool override_face)
        : m_window(window),
          m_old(std::move(old_state)),
          m_new(std::move(new_state)),
          m_override(override_face) {}

    std::string undo_text() const override { return "Undo Change Pad Font"; }
    std::string redo_text() const override { return "Redo Change Pad Font"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kChangeFont; }

    const std::string& OldFace() const { return m_old.face; }
    const std::string& NewFace() const { return m_new.face; }

  private:
    MainWindow* m_window;
    State m_old;
    State m_new;
    bool m_override;
};

// A change of the notes' face, with "override_notes_font" as change_font
// keeps "override_font".
class change_notes_font : public undo_info {
  public:
    change_notes_font(MainWindow* window, std::string old_face, std::string new_face,
                      bool override_face, std::string old_override)
        : m_window(window),
          m_old(std::move(old_face)),
          m_new(std::move(new_face)),
          m_override(override_face),
          m_old_override(std::move(old_override)) {}

    std::string undo_text() const override { return "Undo Change Notes Font"; }
    std::string redo_text() const override { return "Redo Change Notes Font"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kChangeNotesFont; }

    const std::string& OldFace() const { return m_old; }
    const std::string& NewFace() const { return m_new; }

  private:
    MainWindow* m_window;
    std::string m_old;
    std::string m_new;
    bool m_override;
    std::string m_old_override;
};
