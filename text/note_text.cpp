#include "text/note_text.h"

#include <wx/dc.h>

#include <algorithm>
#include <vector>

#include "platform/native_text_view.h"
#include "platform/spell_checker.h"
#include "text/line_font.h"
#include "text/spell_checking.h"

namespace {

constexpr int kLargestPoints = 26;
constexpr int kSmallestPoints = 5;

wxFont NoteFont(int points, const wxString& face) {
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  face);
}

// The start of the text that can show in a note `width` pixels wide with
// room for `lines` lines. Pango wraps a word longer than a line in time
// that grows with the square of its length, so a long unbroken text is
// wrapped only as far as it can show. No character is narrower than a
// pixel: one line never holds more than `width` of them, and what lies
// beyond the part kept starts below the last line that shows.
wxString ShownPart(const wxString& text, int width, int lines) {
    const size_t most =
        static_cast<size_t>(std::max(width, 1)) * static_cast<size_t>(std::max(lines, 0) + 1);
    return text.length() > most ? text.Left(most) : text;
}

// Underlines the misspelt words of a drawn line as the text control does,
// with a red wave under each.
void UnderlineMisspelt(wxDC& surface, const wxString& line, int top) {
    const int bottom = top + surface.GetCharHeight() - 2;
    surface.SetPen(wxPen(wxColour(230, 0, 0), 1));
    for (const auto& [from, to] :
         platform::MisspeltWordsIn(SpellChecking::Get().Language(), line.utf8_string())) {
        const int left = surface.GetTextExtent(line.Left(from)).GetWidth();
        const int right = surface.GetTextExtent(line.Left(to)).GetWidth();
        for (int x = left; x + 2 <= right; x += 2) {
            const bool up = (x - left) % 4 == 0;
            surface.DrawLine(x, up ? bottom : bottom + 2, x + 2, up ? bottom + 2 : bottom);
        }
    }
}

}  // namespace

wxFont FitNoteFont(const wxString& face, const wxString& text, int width, int height) {
    for (int points = kLargestPoints; points > kSmallestPoints; --points) {
        wxFont font = NoteFont(points, face);
        const int line = MeasureLineFont(font).text_height;
        const wxString shown = ShownPart(text, width, line > 0 ? height / line : height);
        const size_t lines = platform::WrapText(font, shown, width).size();
        if (line < height / 4 && static_cast<int>(lines + 1) * line < height) {
            return font;
        }
    }
    return NoteFont(kSmallestPoints, face);
}

void DrawNoteText(wxDC& surface, const wxFont& font, const wxColour& background,
                  const wxString& text, int width) {
    surface.SetBackground(wxBrush(background));
    surface.Clear();
    const int spacing = MeasureLineFont(font).text_height;
    surface.SetFont(font);
    surface.SetTextForeground(*wxBLACK);
    const int height = surface.GetSize().GetHeight();
    const std::vector<wxString> lines = platform::WrapText(
        font, ShownPart(text, width, spacing > 0 ? height / spacing : height), width);
    const bool spelling = SpellChecking::Get().IsOn();
    for (size_t i = 0; i < lines.size(); ++i) {
        surface.DrawText(lines[i], 0, static_cast<int>(i) * spacing);
        if (spelling) {
            UnderlineMisspelt(surface, lines[i], static_cast<int>(i) * spacing);
        }
    }
}
