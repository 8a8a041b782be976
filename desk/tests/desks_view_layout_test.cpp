// Where the desks overview puts the four desk pictures, the rules and the
// buttons in the dialog that covers the main window.
#include "desk/desks_view_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Box = DesksViewLayout::Box;

// Boxes are compared as text so that a mismatch prints readable numbers, such as "(97, 101) 253 x
// 190".
std::string Describe(const Box& box) {
    return "(" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") " +
           std::to_string(box.width) + " x " + std::to_string(box.height);
}

// Each row checks which side limits the scale. At 800 x 600 the width would allow 750 / 2 / 800 =
// 0.46875 and the height only 190 / 600, about 0.317, so the smaller one wins.
TEST(DesksViewLayout, FourPicturesInTwoColumnsBetweenTheRules) {
    struct Case {
        const char* name;
        int width, height, surface_width, surface_height;
        double scale;
        int gap_x, gap_y;
        Box desks[4];
    };
    // The gaps share out what the pictures leave, rounded down. In the first row (800 - 2 * 253.3)
    // / 3 gives 97 and (430 - 2 * 190) / 3 gives 16. The second column then starts at 97 + 253 +
    // 97 = 447.
    const Case cases[] = {
        // Two pictures down do not fit at the width's scale: the height
        // decides, 190 pixels each.
        {"800 x 600",
         800,
         600,
         800,
         600,
         190.0 / 600,
         97,
         16,
         {{97, 101, 253, 190}, {97, 307, 253, 190}, {447, 101, 253, 190}, {447, 307, 253, 190}}},
        // A wide, low desk: the width decides.
        {"wide desk",
         1000,
         900,
         1000,
         500,
         0.475,
         16,
         85,
         {{16, 170, 475, 237}, {16, 492, 475, 237}, {507, 170, 475, 237}, {507, 492, 475, 237}}},
        // A tall narrow window: the height decides again.
        {"tall desk",
         600,
         800,
         600,
         800,
         290.0 / 800,
         55,
         16,
         {{55, 101, 217, 290}, {55, 407, 217, 290}, {327, 101, 217, 290}, {327, 407, 217, 290}}},
    };
    for (const Case& c : cases) {
        const DesksViewLayout layout =
            ComputeDesksViewLayout(c.width, c.height, c.surface_width, c.surface_height);
        EXPECT_EQ(layout.top, 80) << c.name;
        EXPECT_EQ(layout.area_height, c.height - 170) << c.name;
        EXPECT_NEAR(layout.scale, c.scale, 1e-12) << c.name;
        EXPECT_EQ(layout.gap_x, c.gap_x) << c.name;
        EXPECT_EQ(layout.gap_y, c.gap_y) << c.name;
        for (int desk = 0; desk < 4; ++desk) {
            // Box sizes are whole pixels, rounded down: the tall desk's width of 600 * 290 / 800 =
            // 217.5 becomes 217.
            EXPECT_EQ(Describe(layout.desks[desk]), Describe(c.desks[desk]))
                << c.name << ", desk " << desk + 1;
        }
    }
}

TEST(DesksViewLayout, RulesAndButtonsOfAnEightHundredBySixHundredDialog) {
    const DesksViewLayout layout = ComputeDesksViewLayout(800, 600, 800, 600);
    // At the width's scale 0.46875 the pictures would be 281.25 high.
    EXPECT_NEAR(layout.picture_height, 190, 1e-12);
    // The picture size itself keeps its fraction, about 253.33, while the box made from it is 253
    // wide.
    EXPECT_NEAR(layout.picture_width, 800 * 190.0 / 600, 1e-9);
    // A rule 500 pixels wide is centred: (800 - 500) / 2 = 150.
    EXPECT_EQ(layout.rule_x, 150);
    EXPECT_EQ(layout.lower_rule_y, 80 + 430 + 10);
    EXPECT_EQ(layout.close_x, 714);
    EXPECT_EQ(layout.close_y, 5);
    EXPECT_EQ(layout.done_x, 365);
    EXPECT_EQ(layout.done_y, 80 + 430 + 20);
}

// Below a height of 170 the area between the rules would be negative, as 151 - 170 = -19. The
// table fixes 79 for that row but 80 for 100, so the top is not constant there.
TEST(DesksViewLayout, TheGroupSitsEightyPixelsDownFromAHeightOf170) {
    const struct {
        int height, top;
    } cases[] = {{170, 80}, {171, 80}, {450, 80}, {1201, 80}, {151, 79}, {100, 80}};
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeDesksViewLayout(800, c.height, 800, 600).top, c.top) << c.height;
    }
}

// The rows cover a height too small for the area, a width too small for the gaps, and a surface of
// size 0, which must not end in a division by zero. A bitmap needs at least one pixel each way.
TEST(DesksViewLayout, EveryPictureKeepsAPixelWhateverTheSizes) {
    const struct {
        int width, height, surface_width, surface_height;
    } cases[] = {{800, 100, 800, 600}, {30, 600, 800, 600}, {800, 600, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        const DesksViewLayout layout =
            ComputeDesksViewLayout(c.width, c.height, c.surface_width, c.surface_height);
        EXPECT_GT(layout.scale, 0) << c.width << " x " << c.height;
        for (const Box& box : layout.desks) {
            EXPECT_GE(box.width, 1) << c.width << " x " << c.height;
            EXPECT_GE(box.height, 1) << c.width << " x " << c.height;
        }
    }
}

}  // namespace
