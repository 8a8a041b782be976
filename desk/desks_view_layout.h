#pragma once

#include <array>

// Where the desks overview puts its parts in a covering dialog of
// width x height pixels: a rule above and below a picture area that holds the
// four desks in two columns (desks 1 and 2 on the left, 3 and 4 on the
// right), the close button in the top right corner and "Done" below. The
// pictures keep the desk surface's proportions at the largest scale that
// fits two of them across and two down.
struct DesksViewLayout {
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    int top = 0;          // the upper rule's y
    int area_height = 0;  // the picture area's height
    double scale = 0.0;   // desk surface pixels to picture pixels
    double picture_width = 0.0;
    double picture_height = 0.0;
    int gap_x = 0;               // space between and beside the columns
    int gap_y = 0;               // space between and around the rows
    std::array<Box, 4> desks{};  // desk 0-3
    int rule_x = 0;
    int lower_rule_y = 0;
    int close_x = 0;
    int close_y = 0;
    int done_x = 0;
    int done_y = 0;
};

// The rules are this wide.
inline constexpr int kDesksViewRuleWidth = 500;

// The overview of a width x height dialog for a desk surface of
// surface_width x surface_height pixels. Every picture is at least one pixel
// square, however small the dialog or the surface.
DesksViewLayout ComputeDesksViewLayout(int width, int height, int surface_width,
                                       int surface_height);
