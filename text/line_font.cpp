#include "text/line_font.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

wxFont FontOfSize(const wxString& face, int points) {
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  face);
}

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

LineFont Fit(const wxString& face, int line_height) {
    // The search is the smallest size from 6 whose "x" is taller than the
    // line (89 at most). Text height grows with the point size, so instead
    // of walking up from 6 the walk starts at the size the height at 6
    // predicts and steps to the answer from there: a few fonts instead of
    // dozens, the same result.
    wxBitmap work(1, 1);
    wxMemoryDC dc(work);
    auto measure = [&](int points) { return Measure(dc, FontOfSize(face, points)); };
    LineFont at_six = measure(6);
    if (at_six.text_height > line_height) {
        return at_six;
    }
    int guess = std::clamp(6 * line_height / std::max(at_six.text_height, 1), 7, 89);
    LineFont kept = measure(guess);
    while (kept.text_height > line_height && guess > 7) {
        LineFont smaller = measure(guess - 1);
        if (smaller.text_height <= line_height) {
            break;
        }
        kept = smaller;
        --guess;
    }
    while (kept.text_height <= line_height && guess < 89) {
        kept = measure(++guess);
    }
    return kept;
}

}  // namespace

LineFont FitFontToLineHeight(const wxString& face, int line_height) {
    // Every layout of the pad asks again, mostly for a face and height it
    // asked for before; the answer for them does not change while the
    // program runs.
    static std::map<std::pair<wxString, int>, LineFont> fitted;
    auto key = std::make_pair(face, line_height);
    auto found = fitted.find(key);
    if (found == fitted.end()) {
        found = fitted.emplace(key, Fit(face, line_height)).first;
    }
    return found->second;
}

LineFont MeasureLineFont(const wxFont& font) {
    wxBitmap work(1, 1);
    wxMemoryDC dc(work);
    return Measure(dc, font);
}
