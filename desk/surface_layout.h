#pragma once

#include "desk/desk_coordinates.h"

// Where things lie on the desk surface: the pad's page at the zoom, or the
// pad filling the whole surface; the pad folding away into a strip down the
// middle of the desk and back; and what a point of the surface hits (an
// item, the green arrow beside the focused one). Pixels throughout; the
// surface's client size is handed in where it matters.
class SurfaceLayout {
  public:
    // The green arrow beside the focused item is a square this wide.
    static constexpr int kArrowSide = 16;
    // The pad folds away and comes back in this many steps.
    static constexpr int kFoldSteps = 10;

    // The pad page as the window gives it: top-left in pixels, size in page
    // units at zoom 1. The pad's scroll bar, while shown, widens the page
    // around its middle by `bar` pixels (0 without one).
    void SetPadRect(double left, double top, double width, double height, int bar);
    // The pad's scroll bar came or went: the page is placed again from the
    // rectangle last given.
    void SetScrollBar(int bar);
    // A zoom of 0 or less is taken as 1. The page keeps its place until it
    // is given again.
    void SetScale(double scale);
    double Scale() const { return m_scale; }
    // The pad as a page on the desk (on) or filling the surface (off).
    void SetDeskLayout(bool on) { m_desk_layout = on; }
    bool DeskLayout() const { return m_desk_layout; }

    // The pad page as placed: top-left in pixels, size in page units.
    double PadLeft() const { return m_pad_left; }
    double PadTop() const { return m_pad_top; }
    double PadWidth() const { return m_pad_width; }
    double PadHeight() const { return m_pad_height; }

    // What one step of folding did.
    enum class FoldStep { kMoving, kFolded, kUnfolded };
    // Starts folding the pad away (hide) or back. Folding away makes the
    // pad hidden at once; it stays hidden until it has come all the way back.
    void StartFold(bool hide);
    FoldStep StepFold();
    bool PadHidden() const { return m_pad_hidden; }
    // The direction of the last StartFold: folding away (or folded).
    bool Hiding() const { return m_hiding; }
    // 0: the pad lies as a page; 1: it is folded into the strip.
    double FoldProgress() const { return static_cast<double>(m_fold_step) / kFoldSteps; }

    // Where the items find the pad in a surface of that size: its page, or
    // while the pad is hidden the page folding into the strip.
    DeskGeometry Geometry(int client_width, int client_height) const;
    // Where the pad's views go: on the page at the zoom, or over the whole
    // surface.
    PixelRect PadViewRect(int client_width, int client_height) const;
    // The page at the zoom, which the shadows surround.
    PixelRect PageRect() const;
    // The page casts its shadows while it has a width and is not hidden.
    bool ShadowsShown() const { return m_pad_width != 0 && !m_pad_hidden; }
    // The left edge of the strip the pad folds into.
    static int StripX(int client_width) { return client_width / 2 - 15; }

    // The green arrow beside an item of `side` pixels at `item`: on the
    // side away from the pad and the window edge.
    PixelPoint ArrowPosition(PixelPoint item, int side, int client_width) const;
    // The point lies inside the arrow drawn at `arrow`.
    static bool OnArrow(PixelPoint arrow, PixelPoint at);
    // The point hits an item at `item` whose click area is that size.
    static bool HitsItem(PixelPoint item, int hit_width, int hit_height, PixelPoint at);
    // The point hits the delete cross (of that size) drawn over the top-left
    // corner of an item at `item`, a third of it outside the item.
    static bool HitsCross(PixelPoint item, int cross_width, int cross_height, PixelPoint at);

  private:
    void PlacePage(int bar);

    double m_given_left = 0;
    double m_given_top = 0;
    double m_given_width = 0;
    double m_given_height = 0;
    double m_pad_left = 0;
    double m_pad_top = 0;
    double m_pad_width = 0;
    double m_pad_height = 0;
    double m_scale = 1.0;
    bool m_desk_layout = true;
    bool m_pad_hidden = false;
    bool m_hiding = false;
    int m_fold_step = 0;  // 0 to kFoldSteps
};
