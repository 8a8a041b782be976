#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>
#include <optional>
#include <vector>

#include "desk/desk_coordinates.h"

class SurfaceLayout;
class WeeWin;
class wxDC;

// How the delete crosses of the notes overview look: none are drawn, or
// every item shows the same cross, plain, hovered or pressed.
enum class CrossLook { kNone, kOn, kHover, kPressed };

// What the painter draws in one paint of the desk surface.
struct DeskScene {
    wxSize client;
    wxColour background;  // behind everything when no mood is given
    const SurfaceLayout* layout = nullptr;
    bool desk_drawn = true;   // the mood, the desk picture and the strip
    bool notes_drawn = true;  // the items
    // With the desk not drawn: the two lines of help on the black.
    bool hint_shown = false;
    bool shadows_shown = true;  // around the pad's page
    // With crosses, every item is drawn in its place (a floating window
    // does not show it) with its cross, and no arrow is drawn.
    CrossLook crosses = CrossLook::kNone;
    const std::vector<std::unique_ptr<WeeWin>>* items = nullptr;  // bottom first
    // The item the green arrow goes beside, or null.
    const WeeWin* arrow_item = nullptr;
};

// Draws the desk surface: the mood and the picture of the desk, the strip
// the folded pad lies in, the items of the shown desk with the green arrow
// beside the focused one, and the shadows around the pad's page. The notes
// overview has it draw the items on black with a delete cross each.
class DeskPainter {
  public:
    DeskPainter();

    // The picture of desk 0-3.
    void SetDesk(int desk);
    // The delete cross's picture, whose size gives the cross's place and
    // the area a click on it hits; empty without the picture.
    wxSize CrossSize() const { return m_cross_on.IsOk() ? m_cross_on.GetSize() : wxSize(0, 0); }
    // Draws the scene; where the arrow was drawn, when it was.
    std::optional<PixelPoint> Paint(wxDC& dc, const DeskScene& scene) const;

  private:
    void PaintStrip(wxDC& dc, const wxSize& client) const;
    void PaintShadows(wxDC& dc, const PixelRect& page) const;
    void PaintHint(wxDC& dc) const;

    wxBitmap m_arrow_picture;
    wxBitmap m_bottom_drop;
    wxBitmap m_right_drop;
    wxBitmap m_midpage;
    wxBitmap m_desk_picture;
    wxBitmap m_cross_on;
    wxBitmap m_cross_hover;
    wxBitmap m_cross_pressed;
};
