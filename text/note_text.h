#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class wxDC;

// How a sticky note shows its text. Both the note's editor and the note's
// drawn form use these, so a note looks the same whether or not it has
// been edited.

// The largest font of the face, from 26 points down to 5, whose "x" is
// under a quarter of the area's height and in which the wrapped text, with
// a line to spare, fits the area; the 5-point font when none does.
wxFont FitNoteFont(const wxString& face, const wxString& text, int width, int height);

// The text wrapped to `width` in the font, in black on the background, from
// the top-left corner of the device; while spelling is checked, its
// misspelt words are underlined.
void DrawNoteText(wxDC& surface, const wxFont& font, const wxColour& background,
                  const wxString& text, int width);
