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

// What the painter draws in one paint of the desk surface.
struct DeskScene {
    wxSize client;
    wxColour background;  // behind everything when no mood is given
    const SurfaceLayout* layout = nullptr;
    bool desk_drawn = true;   // the mood, the desk picture and the strip
    bool notes_drawn = true;  // the items
    const std::vector<std::unique_ptr<WeeWin>>* items = nullptr;  // bottom first
    // The item the green arrow goes beside, or null.
    const WeeWin* arrow_item = nullptr;
};

// Draws the desk surface: the mood and the picture of the desk, the strip
// the folded pad lies in, the items of the shown desk with the green arrow
// beside the focused one, and the shadows around the pad's page.
class DeskPainter {
  public:
    DeskPainter();

    // The picture of desk 0-3.
    void SetDesk(int desk);
    // Draws the scene; where the arrow was drawn, when it was.
    std::optional<PixelPoint> Paint(wxDC& dc, const DeskScene& scene) const;

  private:
    void PaintStrip(wxDC& dc, const wxSize& client) const;
    void PaintShadows(wxDC& dc, const PixelRect& page) const;

    wxBitmap m_arrow_picture;
    wxBitmap m_bottom_drop;
    wxBitmap m_right_drop;
    wxBitmap m_midpage;
    wxBitmap m_desk_picture;
};
