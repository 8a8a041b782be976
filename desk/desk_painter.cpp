/*
 * Paints a desk from back to front: the background, the items, then the shadows and frame of the
 * page. What varies from one paint to the next comes in with the DeskScene, while the painter
 * holds the bitmaps, of which SetDesk replaces only the desk's own. Each bitmap is tested before
 * it is drawn, so a picture that did not load is left out and the rest still appears.
 */
#include "desk/desk_painter.h"

#include <wx/dc.h>

#include <algorithm>

#include "desk/surface_layout.h"
#include "desk/wee_win.h"
#include "store/app_store.h"
#include "widgets/picture_box.h"

namespace {

// Desks count from 0 but their files from 1: desk 0 uses desk1o.png.
wxString DeskPictureName(int desk) {
    return wxString::Format("desk%do.png", desk + 1);
}

}  // namespace

DeskPainter::DeskPainter()
    : m_arrow_picture(PictureBox::SharedTexture("go_next.png")),
      m_bottom_drop(PictureBox::SharedTexture("bottom_drop.png")),
      m_right_drop(PictureBox::SharedTexture("right_drop.png")),
      m_midpage(PictureBox::SharedTexture("midpage.png")),
      m_desk_picture(PictureBox::SharedTexture(DeskPictureName(0).ToStdString())),
      m_cross_on(PictureBox::SharedTexture("cross_on.png")),
      m_cross_hover(PictureBox::SharedTexture("cross_hover.png")),
      m_cross_pressed(PictureBox::SharedTexture("cross_pressed.png")) {}

void DeskPainter::SetDesk(int desk) {
    m_desk_picture = PictureBox::SharedTexture(DeskPictureName(desk).ToStdString());
}

// The scene's layout must not be null. The result is where the arrow belongs, given even if its
// bitmap is missing, and is empty when the arrow item was not reached: no such item, notes not
// drawn, or crosses shown.
std::optional<PixelPoint> DeskPainter::Paint(wxDC& dc, const DeskScene& scene) const {
    const SurfaceLayout& layout = *scene.layout;
    if (scene.desk_drawn) {
        if (const platform::TilePicture* mood = g_store ? g_store->MoodPicture() : nullptr) {
            mood->Fill(dc, wxRect(scene.client));
        } else {
            dc.SetBackground(wxBrush(scene.background));
            dc.Clear();
        }
        if (m_desk_picture.IsOk()) {
            dc.DrawBitmap(m_desk_picture, 4, 4, true);
        }
        if (layout.PadHidden()) {
            PaintStrip(dc, scene.client);
        }
    } else {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        if (scene.hint_shown) {
            PaintHint(dc);
        }
    }

    std::optional<PixelPoint> arrow;
    // kNone also ends up at the pressed cross, which does no harm because the pointer is used only
    // when crosses are shown.
    const wxBitmap* cross = scene.crosses == CrossLook::kOn      ? &m_cross_on
                            : scene.crosses == CrossLook::kHover ? &m_cross_hover
                                                                 : &m_cross_pressed;
    if (scene.notes_drawn && scene.items) {
        for (const auto& item : *scene.items) {
            const wxPoint at = item->PixelPosition();
            if (scene.crosses != CrossLook::kNone) {
                item->DrawAt(dc, at.x, at.y);
                if (cross->IsOk()) {
                    // A third of the cross hangs over the item's top left corner: one 24 pixels
                    // wide starts 8 pixels to the left of it.
                    dc.DrawBitmap(*cross, at.x - cross->GetWidth() / 3,
                                  at.y - cross->GetHeight() / 3, true);
                }
                // Skips the normal painting and the arrow.
                continue;
            }
            item->paint(dc);
            if (item.get() == scene.arrow_item) {
                arrow = layout.ArrowPosition(PixelPoint{at.x, at.y}, item->PlacementSide(),
                                             scene.client.GetWidth());
                if (m_arrow_picture.IsOk()) {
                    dc.DrawBitmap(m_arrow_picture, arrow->x, arrow->y, true);
                }
            }
        }
    }
    if (scene.shadows_shown && layout.ShadowsShown()) {
        PaintShadows(dc, layout.PageRect());
    }
    return arrow;
}

void DeskPainter::PaintHint(wxDC& dc) const {
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText("Note: In the normal view you can move non-focused notes by clicking and dragging.",
                5, 5);
    dc.DrawText("Also, you can click on a focused note's green arrow to get more options.", 5, 20);
}

void DeskPainter::PaintStrip(wxDC& dc, const wxSize& client) const {
    // The strip down the middle of the desk where the pad folded away.
    if (!m_midpage.IsOk() || m_midpage.GetHeight() <= 0) {
        // With a height of 0 the loop below would never advance.
        return;
    }
    const int x = SurfaceLayout::StripX(client.GetWidth());
    for (int y = 0; y < client.GetHeight(); y += m_midpage.GetHeight()) {
        dc.DrawBitmap(m_midpage, x, y, true);
    }
}

void DeskPainter::PaintShadows(wxDC& dc, const PixelRect& page) const {
    const int left = page.x;
    const int top = page.y;
    const int width = page.width;
    const int height = page.height;

    // Along the bottom: a left end, stretches of the middle, a right end.
    if (m_bottom_drop.IsOk()) {
        const int y = top + height;
        // Each clip is removed before the next is set, since wxDC intersects a new region with the
        // one in force.
        dc.SetClippingRegion(left, y, 27, 22);
        dc.DrawBitmap(m_bottom_drop, left, y, true);
        dc.DestroyClippingRegion();
        // With left 100 and width 800 the pieces start at 127, 497 and 867, the last cut to 31
        // pixels. Each shows the bitmap from its column 27 on.
        for (int x = left + 27; x < left + width - 2; x += 370) {
            int piece = std::min(370, left + width - 2 - x);
            dc.SetClippingRegion(x, y, piece, 22);
            dc.DrawBitmap(m_bottom_drop, x - 27, y, true);
            dc.DestroyClippingRegion();
        }
        const int end = left + width - 2;
        dc.SetClippingRegion(end, y, 27, 22);
        // Shifted left by 397, the bitmap shows its columns 397 to 423, the right end, inside the
        // clip.
        dc.DrawBitmap(m_bottom_drop, end - 397, y, true);
        dc.DestroyClippingRegion();
    }
    // Down the right side: a top end, then stretches of the middle.
    if (m_right_drop.IsOk()) {
        const int x = left + width - 10;
        dc.SetClippingRegion(x, top, 36, 25);
        dc.DrawBitmap(m_right_drop, x, top, true);
        dc.DestroyClippingRegion();
        // For top 0 and height 1000 the pieces start at 25, 390 and 755, the last 245 high.
        for (int y = top + 25; y < top + height; y += 365) {
            int piece = std::min(365, top + height - y);
            dc.SetClippingRegion(x, y, 36, piece);
            dc.DrawBitmap(m_right_drop, x, y - 25, true);
            dc.DestroyClippingRegion();
        }
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The transparent brush keeps the frame from filling over the page.
    dc.DrawRectangle(left - 1, top - 1, width + 3, height + 3);
}
