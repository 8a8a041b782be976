#include "app/window_geometry.h"

#include <gtest/gtest.h>

TEST(ClampToScreen, BringsTheWindowBackOntoTheScreen) {
    struct Case {
        WindowGeometry saved;
        WindowGeometry expected;
    };
    const Case cases[] = {
        {{3000, 100, 500, 600}, {320, 100, 500, 600}},              // beyond the right edge
        {{300, 100, 1200, 600}, {300, 100, 980, 600}},              // too wide
        {{50, 2000, 500, 600}, {50, 256, 500, 600}},                // below the bottom
        {{50, 900, 500, 600}, {50, 900, 500, 124}},                 // too tall
        {{2147483647, 100, 500, 600}, {320, 100, 500, 600}},        // a stored -20 reads as this
        {{-20, -30, 500, 600}, {-20, -30, 500, 600}},               // negatives stay
        {{50, 100, 2147483647, 2147483647}, {50, 100, 1230, 924}},  // sizes as large as they come
        {{50, 100, 500, 600}, {50, 100, 500, 600}},
        // Sizes from a damaged "conf": near the limits of int, none at all.
        {{2147483647, 2147483647, 2147483647, 2147483647}, {320, 256, 960, 768}},
        {{50, 100, -2147483647 - 1, 0}, {50, 100, 500, 600}},
        {{50, 100, 100, 101}, {50, 100, 500, 101}},
    };
    for (const Case& c : cases) {
        WindowGeometry g = ClampToScreen(c.saved, 1280, 1024);
        EXPECT_EQ(g.x, c.expected.x);
        EXPECT_EQ(g.y, c.expected.y);
        EXPECT_EQ(g.width, c.expected.width);
        EXPECT_EQ(g.height, c.expected.height);
    }
}
