#pragma once

#include "widgets/cover_dialog.h"

class MainBack;
class NotesView;

// The notes overview: a covering dialog over the main window whose view
// shows the notes and photos of the current desk on black, where the writer
// moves them and deletes them with their crosses. The desk surface behind it
// should draw no items meanwhile (MainBack::SetNotesDrawn). Open it with
// ShowCovering and destroy it afterwards.
class NotesDialog : public CoverDialog {
  public:
    // The menu docked on the left is this wide; the desk surface lies
    // beside it.
    static constexpr int kDockedMenuWidth = 47;

    // `pos` and `size` are the main window's client area on the screen;
    // `view_size` is the surface's size and (view_x, view_y) where the
    // surface lies in its scrolling area (the negated scroll offsets), so
    // that the view covers the surface exactly. With the menu docked on the
    // left ("show_left_menu") the view lies that much further right.
    NotesDialog(wxWindow* main_window, MainBack* surface, const wxPoint& pos, const wxSize& size,
                const wxSize& view_size, int view_x, int view_y);

    NotesView* View() const { return m_view; }

  private:
    NotesView* m_view;
};
