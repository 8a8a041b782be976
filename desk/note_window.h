#pragma once

#include <string>

#include "desk/base_note_window.h"

// A sticky note: a coloured square of paper with a few lines of text, which
// may be scratched out.
class NoteWindow : public BaseNoteWindow {
  public:
    // An empty colour takes the current sticky colour.
    NoteWindow(IDeskHost* host, MainBack* surface, double u, double v,
               const std::string& colour = std::string());

    // Takes a colour by name; nothing when it is the current one. With
    // `with_undo` the change is recorded on the window's undo stack.
    void SetColour(const std::string& name, bool with_undo = true);
    const std::string& Colour() const { return m_colour; }

    // 0: not scratched; 1-7: the scratch picture drawn over the note.
    int Scratch() const { return m_scratch; }
    void SetScratch(int scratch);
    // Scratches the note out with a picture chosen at random, or clears it.
    void ToggleScratched();

    void DrawAt(wxDC& surface, int x, int y) override;
    DeskItem Record() const override;

  protected:
    bool CanEdit() const override { return m_scratch <= 0; }

  private:
    std::string m_colour;
    int m_scratch = 0;
};
