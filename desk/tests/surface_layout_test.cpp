// Where the pad's page, its views, the items and the green arrow lie on the
// desk surface, and how the pad folds away into the strip and back.
#include "desk/surface_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a rectangle into text, so one expectation compares all four numbers and a failure prints
// both rectangles in readable form.
std::string Describe(const PixelRect& rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ") " +
           std::to_string(rect.width) + " x " + std::to_string(rect.height);
}

// Half the bar, in whole pixels, moves the left edge out, while the unscaled width grows by the
// bar divided by the zoom. With a 15 pixel bar at zoom 0.5, the left edge is 300 - 7 = 293 and the
// width 385 + 30 = 415. The page then multiplies width and height by the zoom and drops the
// fraction, 207.5 becoming 207, but leaves the corner unscaled.
TEST(SurfaceLayout, TheScrollBarWidensThePageAroundItsMiddle) {
    const struct {
        double scale;
        int bar;
        double left, width;
        PixelRect page;
    } cases[] = {
        {1.0, 0, 300, 385, {300, 20, 385, 560}},
        {1.0, 16, 292, 401, {292, 20, 401, 560}},
        {2.0, 16, 292, 393, {292, 20, 786, 1120}},
        {0.5, 15, 293, 415, {293, 20, 207, 280}},
    };
    for (const auto& c : cases) {
        SurfaceLayout layout;
        layout.SetScale(c.scale);
        layout.SetPadRect(300, 20, 385, 560, c.bar);
        EXPECT_DOUBLE_EQ(layout.PadLeft(), c.left) << c.scale << " " << c.bar;
        EXPECT_DOUBLE_EQ(layout.PadWidth(), c.width) << c.scale << " " << c.bar;
        EXPECT_EQ(Describe(layout.PageRect()), Describe(c.page)) << c.scale << " " << c.bar;
    }
}

// The bar is applied to the rectangle given to SetPadRect, not to the page already widened, so
// taking the bar away brings back exactly 300 and 385 and repeated changes cannot drift.
TEST(SurfaceLayout, TheBarComesAndGoesFromTheRectangleLastGiven) {
    SurfaceLayout layout;
    layout.SetPadRect(300, 20, 385, 560, 0);
    layout.SetScrollBar(16);
    EXPECT_EQ(Describe(layout.PageRect()), Describe({292, 20, 401, 560}));
    layout.SetScrollBar(0);
    EXPECT_EQ(Describe(layout.PageRect()), Describe({300, 20, 385, 560}));
    // A new zoom applies to the page when it is placed again.
    layout.SetScale(0);
    EXPECT_DOUBLE_EQ(layout.Scale(), 1.0) << "no zoom is taken as 1";
    layout.SetScale(2);
    layout.SetScrollBar(0);
    EXPECT_EQ(Describe(layout.PageRect()), Describe({300, 20, 770, 1120}));
}

// On the desk the view is the scaled page, 400 x 600 at 0.5 giving 200 x 300. With the desk layout
// off the view fills the client area and the pad's origin becomes 0, but the geometry still
// reports the unscaled width of 400.
TEST(SurfaceLayout, ThePadViewsLieOnThePageOrFillTheSurface) {
    SurfaceLayout layout;
    layout.SetScale(0.5);
    layout.SetPadRect(300, 20, 400, 600, 0);
    EXPECT_EQ(Describe(layout.PadViewRect(1000, 700)), Describe({300, 20, 200, 300}));
    const DeskGeometry on = layout.Geometry(1000, 700);
    EXPECT_EQ(on.pad_x, 300);
    EXPECT_EQ(on.pad_y, 20);

    layout.SetDeskLayout(false);
    EXPECT_EQ(Describe(layout.PadViewRect(1000, 700)), Describe({0, 0, 1000, 700}));
    const DeskGeometry off = layout.Geometry(1000, 700);
    EXPECT_EQ(off.pad_x, 0);
    EXPECT_EQ(off.pad_y, 0);
    EXPECT_DOUBLE_EQ(off.pad_width, 400);
    EXPECT_DOUBLE_EQ(off.scale, 0.5);
    EXPECT_EQ(off.client_width, 1000);
    EXPECT_EQ(off.client_height, 700);
}

// Folding away, the page narrows into the middle of a 1000 x 700 desk and
// stretches to its full height; coming back, it retraces the same steps.
TEST(SurfaceLayout, ThePadFoldsIntoTheStripInTenSteps) {
    SurfaceLayout layout;
    layout.SetPadRect(300, 20, 400, 560, 0);
    // Each step covers a tenth of the way: x gains 20 towards the middle at 500, the width loses
    // 40, y loses 2 and the height gains 14. At step 3 that is 300 + 60 = 360 and 400 - 120 = 280,
    // so the centre stays at 360 + 140 = 500.
    const struct {
        int step;
        int pad_x, pad_y;
        double pad_width, pad_height;
    } cases[] = {
        {1, 320, 18, 360, 574}, {3, 360, 14, 280, 602}, {5, 400, 10, 200, 630},
        {9, 480, 2, 40, 686},   {10, 500, 0, 0, 700},
    };
    layout.StartFold(true);
    EXPECT_TRUE(layout.PadHidden()) << "hidden from the first step";
    EXPECT_TRUE(layout.Hiding());
    EXPECT_FALSE(layout.ShadowsShown());
    int step = 0;
    for (const auto& c : cases) {
        // Steps on to the next listed row, so the result of the steps between rows is checked too;
        // the tenth step is the first to report kFolded.
        while (step < c.step) {
            const SurfaceLayout::FoldStep done = layout.StepFold();
            ++step;
            EXPECT_EQ(done, step == 10 ? SurfaceLayout::FoldStep::kFolded
                                       : SurfaceLayout::FoldStep::kMoving)
                << step;
        }
        const DeskGeometry desk = layout.Geometry(1000, 700);
        EXPECT_DOUBLE_EQ(layout.FoldProgress(), c.step / 10.0);
        EXPECT_EQ(desk.pad_x, c.pad_x) << c.step;
        EXPECT_EQ(desk.pad_y, c.pad_y) << c.step;
        // The sizes come from fractions such as 0.3 that a double cannot hold exactly, hence a
        // tolerance here while the whole pixel positions must match.
        EXPECT_NEAR(desk.pad_width, c.pad_width, 1e-9) << c.step;
        EXPECT_NEAR(desk.pad_height, c.pad_height, 1e-9) << c.step;
    }
    EXPECT_EQ(layout.StepFold(), SurfaceLayout::FoldStep::kFolded) << "folded it stays";
    EXPECT_DOUBLE_EQ(layout.FoldProgress(), 1);

    layout.StartFold(false);
    EXPECT_FALSE(layout.Hiding());
    // Nine steps back still count as moving and keep the pad hidden; the tenth, checked after the
    // loop, reaches 0 and shows it again.
    for (int back = 9; back >= 1; --back) {
        EXPECT_EQ(layout.StepFold(), SurfaceLayout::FoldStep::kMoving) << back;
        EXPECT_TRUE(layout.PadHidden()) << "hidden until all the way back";
        EXPECT_DOUBLE_EQ(layout.FoldProgress(), back / 10.0);
    }
    EXPECT_EQ(layout.StepFold(), SurfaceLayout::FoldStep::kUnfolded);
    EXPECT_FALSE(layout.PadHidden());
    EXPECT_TRUE(layout.ShadowsShown());
    const DeskGeometry shown = layout.Geometry(1000, 700);
    EXPECT_EQ(shown.pad_x, 300);
    EXPECT_DOUBLE_EQ(shown.pad_height, 560);
}

// Turning back keeps the progress made. Four steps in stand at 0.4, the first step back gives 0.3,
// two more give 0.1, and the fourth reports kUnfolded at exactly 0.
TEST(SurfaceLayout, AFoldTurnedBackHalfwayReturnsFromWhereItWas) {
    SurfaceLayout layout;
    layout.SetPadRect(300, 20, 400, 560, 0);
    layout.StartFold(true);
    for (int i = 0; i < 4; ++i) {
        layout.StepFold();
    }
    layout.StartFold(false);
    EXPECT_EQ(layout.StepFold(), SurfaceLayout::FoldStep::kMoving);
    EXPECT_DOUBLE_EQ(layout.FoldProgress(), 0.3);
    for (int i = 0; i < 2; ++i) {
        layout.StepFold();
    }
    EXPECT_EQ(layout.StepFold(), SurfaceLayout::FoldStep::kUnfolded);
    EXPECT_DOUBLE_EQ(layout.FoldProgress(), 0);
}

TEST(SurfaceLayout, TheShadowsNeedAPage) {
    SurfaceLayout layout;
    EXPECT_FALSE(layout.ShadowsShown());
    layout.SetPadRect(300, 20, 400, 560, 0);
    EXPECT_TRUE(layout.ShadowsShown());
    // The strip starts 15 pixels left of the middle of the surface: 500 - 15 = 485.
    EXPECT_EQ(SurfaceLayout::StripX(1000), 485);
}

// The arrow goes beside an item, on the side away from the pad and from the
// window edge: the pad lies at x 300 of a 1000 wide desk.
TEST(SurfaceLayout, TheArrowLiesBesideTheItemAwayFromThePad) {
    SurfaceLayout layout;
    layout.SetPadRect(300, 20, 400, 560, 0);
    // The left place is x - 16 and the right place x + side. At 10 the left place would be -6, so
    // the arrow goes right to 150. At 845 the right place would end at 845 + 140 + 16 = 1001, past
    // the desk, so it goes left to 829, while at 844 it ends exactly at 1000 and fits. An item at
    // 400 goes right although it is left of the pad's middle, as the pad's left edge decides.
    const struct {
        int x, side;
        int arrow_x;
        const char* where;
    } cases[] = {
        {100, 140, 84, "left of the pad: on its left"},
        {10, 140, 150, "at the window's left edge: on its right"},
        {300, 140, 284, "at the pad's edge: still on its left"},
        {400, 140, 540, "over the pad: on its right"},
        {845, 140, 829, "at the window's right edge: on its left"},
        {844, 140, 984, "just room on its right"},
        {805, 180, 789, "a photo at the right edge"},
    };
    for (const auto& c : cases) {
        const PixelPoint arrow = layout.ArrowPosition(PixelPoint{c.x, 50}, c.side, 1000);
        EXPECT_EQ(arrow.x, c.arrow_x) << c.where;
        EXPECT_EQ(arrow.y, 50) << c.where;
    }
}

TEST(SurfaceLayout, WhatAPointHits) {
    const PixelPoint arrow{100, 50};
    const struct {
        // The border pixels do not count: with the arrow at (100, 50), hits run from 101 to 115
        // across and from 51 to 65 down.
        int x, y;
        bool on_arrow;
    } arrow_cases[] = {{101, 51, true},  {115, 65, true},  {100, 55, false},
                       {116, 55, false}, {105, 50, false}, {105, 66, false}};
    for (const auto& c : arrow_cases) {
        EXPECT_EQ(SurfaceLayout::OnArrow(arrow, PixelPoint{c.x, c.y}), c.on_arrow)
            << c.x << ", " << c.y;
    }
    // A note's click area, 139 x 140, reaches three pixels further right and
    // lies two pixels lower than the note.
    const PixelPoint note{200, 100};
    const struct {
        int x, y;
        // The near edges count and the far ones do not: x runs from 200 up to but not including
        // 200 + 139 + 3 = 342, and y from 102 up to but not including 102 + 140 = 242.
        bool hits;
    } item_cases[] = {{200, 102, true},  {341, 102, true}, {342, 102, false}, {199, 120, false},
                      {250, 101, false}, {250, 241, true}, {250, 242, false}};
    for (const auto& c : item_cases) {
        EXPECT_EQ(SurfaceLayout::HitsItem(note, 139, 140, PixelPoint{c.x, c.y}), c.hits)
            << c.x << ", " << c.y;
    }
}

// The delete cross of 28 pixels lies over the item's top-left corner, a
// third of it outside: from x - 9 up to (not including) x + 18.48.
TEST(SurfaceLayoutTest, TheCrossCoversTheItemsCornerAThirdOutside) {
    const PixelPoint item{100, 200};
    const struct {
        int x, y;
        // The same limits hold in both directions: 91 and 118 hit across, 191 and 218 hit down,
        // and one pixel beyond each of them misses.
        bool hits;
    } cases[] = {{91, 191, true},   {90, 200, false},  {100, 190, false}, {118, 218, true},
                 {119, 210, false}, {110, 219, false}, {105, 205, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(SurfaceLayout::HitsCross(item, 28, 28, PixelPoint{c.x, c.y}), c.hits)
            << c.x << ", " << c.y;
    }
}

}  // namespace
