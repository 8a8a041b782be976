#pragma once

#include <wx/window.h>

#include "text/text_entry_window.h"

class WeeWin;

// The window under the desk surface: a window that is also the pad's text
// entry (its current view is the pad view shown), and that decides which
// text receiver, the pad or a note, gets the typing: the text target.
class BackWindow : public wxWindow, public TextEntryWindow {
  public:
    BackWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // The old target loses its focused flag; the new one (the pad, an item
    // of the current desk, or null) gets it while notes are drawn.
    void SetTextTarget(TextEntryWindow* target);
    TextEntryWindow* TextTarget() const { return m_text_target; }
    // The target when it is an item rather than the pad, else null.
    WeeWin* TargetItem() const;

    // Clicks on the desk must not take the keyboard from the pad or a note.
    bool AcceptsFocus() const override { return false; }

    WeeWin* DraggedItem() const { return m_dragged; }
    bool NotesDrawn() const { return m_notes_drawn; }
    bool DeskDrawn() const { return m_desk_drawn; }

  protected:
    // Ends a drag: the mouse was released or the capture was lost.
    virtual void EndDrag() = 0;

    TextEntryWindow* m_text_target = nullptr;  // not owned
    WeeWin* m_dragged = nullptr;
    bool m_notes_drawn = true;
    bool m_desk_drawn = true;
};
