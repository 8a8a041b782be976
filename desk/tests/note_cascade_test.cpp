// Where new notes and photos go when the writer does not place them.
#include "desk/note_cascade.h"

#include <gtest/gtest.h>

namespace {

TEST(NoteCascade, WalksDownTheLeftMarginInRows) {
    // After the first row, rows hold eight places 0.05 apart, from U -1.4 to -1.05. Step 204 is
    // the seventh of the row begun at step 198: U -1.4 + 0.3 = -1.1, V 0.65 + 0.3 = 0.95.
    const struct {
        int step;
        double u, v;
        const char* what;
    } cases[] = {
        {1, -1.25, -0.6, "the first place"},
        {2, -1.2, -0.55, "a step right and down"},
        {5, -1.05, -0.4, "the last place before the pad"},
        {6, -1.4, -0.55, "a new row, a step lower than the last one began"},
        {7, -1.35, -0.5, "on along the new row"},
        {204, -1.1, 0.95, "near the bottom"},
        {205, -1.05, 0, "past the bottom: back to the middle"},
        {206, -1.4, 0.7, "the next row"},
        {261, -1.05, 0.35, "the end of the lowest row"},
        {262, -1.4, 0, "rows begin again near the top"},
        {263, -1.35, 0.05, "on along it"},
        {270, -1.4, -0.7, "the next row from the top"},
    };
    NoteCascade cascade;
    int step = 0;
    for (const auto& c : cases) {
        DeskPosition at;
        // One cascade runs through all the cases, so their steps must rise; a lower step would
        // leave `at` unset.
        while (step < c.step) {
            at = cascade.Next();
            ++step;
        }
        EXPECT_NEAR(at.u, c.u, 1e-9) << c.step << ": " << c.what;
        EXPECT_NEAR(at.v, c.v, 1e-9) << c.step << ": " << c.what;
    }
}

TEST(NoteCascade, StaysInTheMarginLeftOfThePad) {
    NoteCascade cascade;
    for (int step = 0; step < 1000; ++step) {
        const DeskPosition at = cascade.Next();
        // The slack is for rounding, as sums of 0.05 are not exact. A thousand steps take the
        // cascade past both its wraps.
        ASSERT_GE(at.u, -1.4 - 1e-9) << step;
        ASSERT_LE(at.u, -1.0) << step;
        ASSERT_GE(at.v, -1.0) << step;
        ASSERT_LE(at.v, 1.0) << step;
    }
}

}  // namespace
