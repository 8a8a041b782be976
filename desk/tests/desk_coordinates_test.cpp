// Desk coordinates: where an item of the desk lies in pixels, and where the
// mouse puts an item that is dragged.
#include "desk/desk_coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A pad 400 wide (with the scroll bar's room) and 560 high at (300, 20) in a
// 1000 x 700 window.
DeskGeometry SampleDesk(int pad_x = 300) {
    DeskGeometry desk;
    desk.pad_x = pad_x;
    desk.pad_y = 20;
    desk.pad_width = 385;
    desk.pad_height = 560;
    desk.scale = 1.0;
    desk.client_width = 2 * pad_x + 400;
    desk.client_height = 700;
    return desk;
}

TEST(DeskPlacement, DeskCoordinatesGivePixels) {
    const DeskGeometry desk = SampleDesk();  // px 300, pw 400, py 20, ph 560
    struct Case {
        double u, v;
        int side;
        int x, y;
    };
    const Case cases[] = {
        {-1.5, 0, 140, 0, 230},    // left window edge
        {-1.25, 0, 140, 80, 230},  // half across the margin
        {-1, 0, 140, 160, 230},    // just left of the pad
        {0, 0, 140, 430, 230},     // over the middle
        {1, 0, 140, 700, 230},     // just right of the pad
        {1.5, 0, 140, 860, 230},   // 2 px + pw - 140
        {3, 0, 140, 860, 230},     // clamped to 1.5
        {-1, -1, 140, 160, 0},     // above the pad, kept in the window
        {-1, 1, 140, 160, 460},    // below the pad, limited to 2 py + ph - 140
        {-1.5, 0, 180, 0, 210},    // photos: 180 in place of 140
        {1.5, 0, 180, 820, 210},  {-1, 0, 180, 120, 210},
    };
    for (const Case& c : cases) {
        const PixelPoint at = DeskToPixels(c.u, c.v, c.side, desk);
        EXPECT_EQ(at.x, c.x) << "u " << c.u << " v " << c.v << " side " << c.side;
        EXPECT_EQ(at.y, c.y) << "u " << c.u << " v " << c.v << " side " << c.side;
    }
}

TEST(DeskPlacement, NarrowMarginPinsItemsToTheEdges) {
    const DeskGeometry desk = SampleDesk(100);  // margin narrower than a note
    EXPECT_EQ(DeskToPixels(-1.2, 0, 140, desk).x, 0);
    EXPECT_EQ(DeskToPixels(1.2, 0, 140, desk).x, 2 * 100 + 400 - 140);
}

TEST(DeskPlacement, MousePositionGivesDeskCoordinates) {
    const DeskGeometry desk = SampleDesk();  // client 1000 x 700, c = 400
    struct Case {
        int mx, my;
        double u, v;
    };
    const Case cases[] = {
        {-20, 350, -1.5, 0},  // left of the window
        {0, 350, -1.5, 0},   {150, 350, -1.25, 0},
        {300, 350, -1, 0},   {500, 350, 0, 0},
        {700, 350, 1, 0},    {1000, 350, 1.5, 0},
        {1200, 350, 1.5, 0}, {500, 0, 0, -1},
        {500, 175, 0, -0.5}, {500, 5000, 0, 699.0 / 350 - 1},
    };
    for (const Case& c : cases) {
        const DeskPosition at = PixelsToDesk(c.mx, c.my, desk);
        EXPECT_NEAR(at.u, c.u, 1e-9) << "mx " << c.mx;
        EXPECT_NEAR(at.v, c.v, 1e-9) << "my " << c.my;
    }
}

TEST(DeskPlacement, PadAtTheWindowEdgeGivesFiniteCoordinates) {
    DeskGeometry desk = SampleDesk(0);
    desk.client_height = 1;
    for (int mx : {-5, 0, 3, 200, 401, 900}) {
        const DeskPosition at = PixelsToDesk(mx, 0, desk);
        EXPECT_TRUE(std::isfinite(at.u) && std::isfinite(at.v)) << mx;
        EXPECT_GE(at.u, -1.5);
        EXPECT_LE(at.u, 1.5);
    }
}

}  // namespace
