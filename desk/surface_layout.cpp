/*
 * Works out where the pad's page lies, how far it has folded, and what a point hits. The rectangle
 * last given is kept apart from the placed one, so a scroll bar change starts from the page
 * without the bar. PlacePage reads the scale, so a scale has to be set before the page is placed
 * for the bar's width to match it. StartFold picks the direction, repeated StepFold calls move the
 * count, and Geometry turns that count into the shape the items see.
 */
#include "desk/surface_layout.h"

#include <cmath>

void SurfaceLayout::SetPadRect(double left, double top, double width, double height, int bar) {
    m_given_left = left;
    m_given_top = top;
    m_given_width = width;
    m_given_height = height;
    PlacePage(bar);
}

void SurfaceLayout::SetScrollBar(int bar) {
    PlacePage(bar);
}

void SurfaceLayout::PlacePage(int bar) {
    // A visible scroll bar widens the page around its middle.
    m_pad_left = m_given_left - bar / 2;
    m_pad_top = m_given_top;
    // The left edge is in pixels but the width in page units, hence the division. At scale 2 a bar
    // of 16 moves the edge 8 pixels and adds 8 units, which PageRect makes 16 pixels again.
    m_pad_width = m_given_width + (bar > 0 && m_scale > 0 ? bar / m_scale : 0);
    m_pad_height = m_given_height;
}

void SurfaceLayout::SetScale(double scale) {
    // Keeps m_scale above zero, since PlacePage and Geometry divide by it.
    m_scale = scale > 0 ? scale : 1.0;
}

void SurfaceLayout::StartFold(bool hide) {
    if (hide) {
        m_pad_hidden = true;
    }
    // The step count is left alone, so a fold turned round at step 4 comes back in 4 steps.
    m_hiding = hide;
}

SurfaceLayout::FoldStep SurfaceLayout::StepFold() {
    if (m_hiding) {
        // From 0 the tenth call reports kFolded. Later calls stay at 10 and report it again.
        if (++m_fold_step >= kFoldSteps) {
            m_fold_step = kFoldSteps;
            return FoldStep::kFolded;
        }
    } else if (--m_fold_step <= 0) {
        m_fold_step = 0;
        // Only here does the pad stop being hidden, so Geometry gives the folding shape during the
        // whole way back.
        m_pad_hidden = false;
        return FoldStep::kUnfolded;
    }
    return FoldStep::kMoving;
}

DeskGeometry SurfaceLayout::Geometry(int client_width, int client_height) const {
    DeskGeometry desk;
    desk.client_width = client_width;
    desk.client_height = client_height;
    desk.scale = m_scale;
    // The pad view's place: on the page, or over the whole surface.
    const double view_x = m_desk_layout ? m_pad_left : 0;
    const double view_y = m_desk_layout ? m_pad_top : 0;
    if (!m_pad_hidden) {
        desk.pad_x = static_cast<int>(view_x);
        desk.pad_y = static_cast<int>(view_y);
        desk.pad_width = m_pad_width;
        desk.pad_height = m_pad_height;
        return desk;
    }
    // Folding away, the page narrows towards the middle of the desk and
    // stretches to its full height.
    const double t = FoldProgress();
    const int middle = client_width / 2;
    // With a client width of 1000, view_x 300 and t 0.5, this is 500 - 200 * 0.5 = 400.
    desk.pad_x = static_cast<int>(std::lround(middle - (middle - view_x) * (1 - t)));
    desk.pad_y = static_cast<int>(std::lround(view_y * (1 - t)));
    desk.pad_width = (1 - t) * m_pad_width;
    // Heights are in page units, so the client height is divided by the scale. At t 1 the strip is
    // as high as the surface.
    desk.pad_height = m_pad_height + (client_height / m_scale - m_pad_height) * t;
    return desk;
}

PixelRect SurfaceLayout::PadViewRect(int client_width, int client_height) const {
    if (!m_desk_layout) {
        return PixelRect{0, 0, client_width, client_height};
    }
    return PageRect();
}

PixelRect SurfaceLayout::PageRect() const {
    return PixelRect{static_cast<int>(m_pad_left), static_cast<int>(m_pad_top),
                     static_cast<int>(m_pad_width * m_scale),
                     static_cast<int>(m_pad_height * m_scale)};
}

PixelPoint SurfaceLayout::ArrowPosition(PixelPoint item, int side, int client_width) const {
    int x = item.x - kArrowSide;
    if (item.x > m_pad_left) {
        // The arrow goes right of the item unless it would pass the window's edge. With a width of
        // 1000 and a side of 140, an item at 700 gets it at 840, one at 860 at 844.
        x = client_width - side - kArrowSide < item.x ? item.x - kArrowSide : item.x + side;
    }
    // Left of such an item the arrow would start at a negative x, so it goes on the right.
    if (item.x < kArrowSide) {
        x = item.x + side;
    }
    return PixelPoint{x, item.y};
}

bool SurfaceLayout::OnArrow(PixelPoint arrow, PixelPoint at) {
    // The edges themselves do not count: 15 of the 16 pixels hit in each direction.
    return at.x > arrow.x && at.x < arrow.x + kArrowSide && at.y > arrow.y &&
           at.y < arrow.y + kArrowSide;
}

bool SurfaceLayout::HitsItem(PixelPoint item, int hit_width, int hit_height, PixelPoint at) {
    return at.x >= item.x && at.x < item.x + hit_width + 3 && at.y >= item.y + 2 &&
           at.y < item.y + hit_height + 2;
}

bool SurfaceLayout::HitsCross(PixelPoint item, int cross_width, int cross_height, PixelPoint at) {
    // The thirds are whole-number divisions. For a cross 12 wide on an item at x 100, the hits run
    // from 96 to 107.
    return at.x >= item.x - cross_width / 3 && at.x < item.x + 0.66 * cross_width &&
           at.y >= item.y - cross_height / 3 && at.y < item.y + 0.66 * cross_height;
}
