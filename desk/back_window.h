#pragma once

#include <wx/window.h>

#include "text/text_entry_window.h"

class FloatWindow;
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

    // The one floating note window and the one floating photo window (an
    // item carried over the pad). Registering closes any other window of
    // the same kind first; a window that closes itself is forgotten.
    void RegisterFloat(FloatWindow* window);
    void ForgetFloat(FloatWindow* window);
    // Closes both floating windows: their items are pushed out beside the
    // pad.
    void CloseFloats();
    FloatWindow* FloatingNote() const { return m_floating_note; }
    FloatWindow* FloatingPhoto() const { return m_floating_photo; }
    // The items are drawn (on), or left out while the notes overview shows
    // them instead; an item made the target meanwhile is not edited.
    void SetNotesDrawn(bool on);
    bool NotesDrawn() const { return m_notes_drawn; }
    bool DeskDrawn() const { return m_desk_drawn; }

  protected:
    // The slot of the window's kind.
    FloatWindow*& FloatSlot(const FloatWindow* window);

    // Ends a drag: the mouse was released or the capture was lost.
    virtual void EndDrag() = 0;

    TextEntryWindow* m_text_target = nullptr;  // not owned
    WeeWin* m_dragged = nullptr;
    FloatWindow* m_floating_note = nullptr;   // destroyed by its item
    FloatWindow* m_floating_photo = nullptr;  // destroyed by its item
    bool m_notes_drawn = true;
    bool m_desk_drawn = true;
};
