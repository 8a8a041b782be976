#pragma once

#include <wx/font.h>
#include <wx/string.h>

// A font chosen so that one line of its text is just taller than a ruled
// line, with the measurements of "x" in it.
struct LineFont {
    wxFont font;
    int text_width = 0;
    int text_height = 0;
    int descent = 0;
};

// The smallest point size from 6 up whose "x" is taller than line_height
// pixels, 89 at most; measured on an anti-aliased 1 x 1 memory surface.
LineFont FitFontToLineHeight(const wxString& face, int line_height);

// The measurements of "x" in a font.
LineFont MeasureLineFont(const wxFont& font);
