#include "text/line_font.h"

#include <wx/dcmemory.h>

namespace {

wxFont FontOfSize(const wxString& face, int points) {
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  face);
}

}  // namespace

namespace {

LineFont Measure(wxDC& dc, const wxFont& font) {
    dc.SetFont(font);
    LineFont measured;
    measured.font = font;
    wxCoord width = 0, height = 0, descent = 0;
    dc.GetTextExtent("x", &width, &height, &descent);
    measured.text_width = width;
    measured.text_height = height;
    measured.descent = descent;
    return measured;
}

}  // namespace

LineFont MeasureLineFont(const wxFont& font) {
    wxBitmap work(1, 1);
    wxMemoryDC dc(work);
    return Measure(dc, font);
}

LineFont FitFontToLineHeight(const wxString& face, int line_height) {
    wxBitmap work(1, 1);
    wxMemoryDC dc(work);
    LineFont kept = Measure(dc, FontOfSize(face, 6));
    for (int points = 7; points <= 89; ++points) {
        if (kept.text_height > line_height) {
            break;
        }
        kept = Measure(dc, FontOfSize(face, points));
    }
    return kept;
}
