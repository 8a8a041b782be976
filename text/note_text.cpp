#include "text/note_text.h"

#include <wx/dc.h>

#include <vector>

#include "platform/native_text_view.h"
#include "text/line_font.h"

namespace {

constexpr int kLargestPoints = 26;
constexpr int kSmallestPoints = 5;

wxFont NoteFont(int points, const wxString& face) {
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  face);
}

}  // namespace

wxFont FitNoteFont(const wxString& face, const wxString& text, int width, int height) {
    for (int points = kLargestPoints; points > kSmallestPoints; --points) {
        wxFont font = NoteFont(points, face);
        const int line = MeasureLineFont(font).text_height;
        const size_t lines = platform::WrapText(font, text, width).size();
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
    const std::vector<wxString> lines = platform::WrapText(font, text, width);
    for (size_t i = 0; i < lines.size(); ++i) {
        surface.DrawText(lines[i], 0, static_cast<int>(i) * spacing);
    }
}
