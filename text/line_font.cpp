#include "text/line_font.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

constexpr int kSmallest = 6;
constexpr int kLargest = 89;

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
    // The answer is the smallest size from 6 whose "x" is taller than the
    // line (89 at most). Text height grows with the point size, so the
    // search starts near the answer and steps to it: every size measured
    // loads a font, which is what makes a fit slow.
    wxBitmap work(1, 1);
    wxMemoryDC dc(work);
    auto measure = [&](int points) { return Measure(dc, FontOfSize(face, points)); };
    // Text is about one and a half pixels tall per point; one measurement
    // corrects that for the face.
    int size = std::clamp(line_height * 2 / 3, kSmallest, kLargest);
    LineFont kept = measure(size);
    const int better =
        std::clamp(size * line_height / std::max(kept.text_height, 1), kSmallest, kLargest);
    if (std::abs(better - size) > 1) {
        size = better;
        kept = measure(size);
    }
    if (kept.text_height > line_height) {
        while (size > kSmallest) {
            LineFont smaller = measure(size - 1);
            if (smaller.text_height <= line_height) {
                break;
            }
            kept = smaller;
            --size;
        }
    } else {
        while (kept.text_height <= line_height && size < kLargest) {
            kept = measure(++size);
        }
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
