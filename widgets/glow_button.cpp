#include "widgets/glow_button.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <string>

#include "text/ruled_text_page.h"
#include "widgets/picture_box.h"

namespace {
constexpr int kSliceWidth = 30;
// Where the caption's page starts on the button.
constexpr int kCaptionX = 15;
constexpr int kCaptionY = 13;
}  // namespace

GlowButton::GlowButton(wxWindow* parent, IButtonUser* user, int button_id, const char* label,
                       const wxPoint& pos, const wxSize& size)
    : ImageButton(parent, user, button_id, pos) {
    const wxString caption = wxString::FromUTF8(label ? label : "");
    SetImages(Compose("ng", caption, size), Compose("g", caption, size),
              Compose("gp", caption, size));
    SetSize(wxRect(pos, size));
}

wxBitmap GlowButton::Compose(const char* slice_prefix, const wxString& label, const wxSize& size) {
    if (size.x <= 0 || size.y <= 0) {
        return wxBitmap();
    }
    const std::string prefix = slice_prefix;
    const wxBitmap left = PictureBox::SharedTexture(prefix + "_l.png");
    const wxBitmap middle = PictureBox::SharedTexture(prefix + "_m.png");
    const wxBitmap right = PictureBox::SharedTexture(prefix + "_r.png");

    // The caption: white, centred, one line fitted to 18 pixels, on a black
    // band that the slices' black face hides.
    RuledTextPage page(nullptr, "Verdana", 1, std::max(size.x - kSliceWidth, 1), 18);
    page.SetRuled(false);
    page.SetPaperColour(0, 0, 0);
    page.SetParagraphColour(0, 0, 0);
    page.SetCentred(true);
    page.SetTextColour(255, 255, 255);
    page.SetText(label);

    wxBitmap picture(size.x, size.y, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // Left end, the middle repeated to the width, then the right end
        // over whatever lies under it.
        if (left.IsOk()) {
            dc.DrawBitmap(left, 0, 0, false);
        }
        if (middle.IsOk()) {
            for (int x = kSliceWidth; x < size.x; x += kSliceWidth) {
                dc.DrawBitmap(middle, x, 0, false);
            }
        }
        if (right.IsOk()) {
            dc.DrawBitmap(right, size.x - kSliceWidth, 0, false);
        }
        // The caption's baseline sits on the page's bottom edge, so clipping
        // to the page would cut off every descender; it is clipped to the
        // page's columns and to the button's black face instead.
        page.SetOrigin(kCaptionX, kCaptionY);
        wxDCClipper clip(dc, wxRect(kCaptionX, kCaptionY, page.PageWidth(),
                                    std::max(size.y - 2 * kCaptionY, 1)));
        page.DrawFirstPage(dc);
    }
    return picture;
}
