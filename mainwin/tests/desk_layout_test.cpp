#include "mainwin/desk_layout.h"

#include <gtest/gtest.h>

TEST(DeskLayout, PlacesThePageOnTheDesk) {
    struct Case {
        const char* name;
        DeskLayoutInput in;
        int area_x, area_width, pad_left, pad_top, desk_width, desk_height, virtual_width,
            virtual_height;
    };
    const Case cases[] = {
        // At scale 1 without a paper, a wide empty client centres the page.
        {"centred",
         {1000, 800, false, 1.0, false, 0, 0, true},
         0,
         1000,
         250,
         46,
         1000,
         800,
         -1,
         -1},
        // With items the page has 200 pixels of desk on each side.
        {"desk margins",
         {700, 800, false, 1.0, false, 0, 0, false},
         0,
         700,
         200,
         46,
         900,
         800,
         900,
         -1},
        // The docked menu takes 47 pixels and the page is centred in the rest.
        {"docked", {1047, 800, true, 1.0, false, 0, 0, true}, 47, 1000, 250, 46, 1000, 800, -1, -1},
        // An A5 paper (148 x 210 mm) at scale 0.75, taller than the view.
        {"tall page",
         {1200, 500, false, 0.75, true, 148, 210, false},
         0,
         1200,
         378,
         5,
         1200,
         640,
         -1,
         640},
        // The word count's room under the page, kept above it as well.
        {"count room",
         {1000, 800, false, 1.0, false, 0, 0, true, 24},
         0,
         1000,
         250,
         46,
         1000,
         800,
         -1,
         -1},
        {"count room, tight",
         {1000, 750, false, 1.0, false, 0, 0, true, 24},
         0,
         1000,
         250,
         29,
         1000,
         765,
         -1,
         765},
        {"count room, tall page",
         {1200, 500, false, 0.75, true, 148, 210, false, 24},
         0,
         1200,
         378,
         29,
         1200,
         688,
         -1,
         688},
    };
    for (const Case& c : cases) {
        DeskLayout out = ComputeDeskLayout(c.in);
        EXPECT_EQ(out.area_x, c.area_x) << c.name;
        EXPECT_EQ(out.area_width, c.area_width) << c.name;
        EXPECT_EQ(out.pad_left, c.pad_left) << c.name;
        EXPECT_EQ(out.pad_top, c.pad_top) << c.name;
        EXPECT_EQ(out.desk_width, c.desk_width) << c.name;
        EXPECT_EQ(out.desk_height, c.desk_height) << c.name;
        EXPECT_EQ(out.virtual_width, c.virtual_width) << c.name;
        EXPECT_EQ(out.virtual_height, c.virtual_height) << c.name;
    }
}

TEST(DeskLayout, PageSizeComesFromThePaperAtFourPixelsAMillimetre) {
    DeskLayout out = ComputeDeskLayout({800, 600, false, 1.0, true, 148, 210, false});
    EXPECT_EQ(out.pad_width, 592);
    EXPECT_EQ(out.pad_height, 840);
    DeskLayout none = ComputeDeskLayout({800, 600, false, 1.0, false, 0, 0, false});
    EXPECT_EQ(none.pad_width, 500);
    EXPECT_EQ(none.pad_height, 707);
}
