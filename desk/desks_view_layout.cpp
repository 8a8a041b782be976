#include "desk/desks_view_layout.h"

#include <algorithm>

DesksViewLayout ComputeDesksViewLayout(int width, int height, int surface_width,
                                       int surface_height) {
    DesksViewLayout out;
    // The group of rules, pictures and "Done" sits a little below the middle;
    // 80 pixels from the top for any dialog 170 pixels high or more.
    out.top = (height - 70) / 2 - (height - 170) / 2 + 30;
    out.area_height = height - 170;

    // Two pictures across at the surface's proportions, fewer pixels when two
    // of them would not fit down the area.
    const double cw = std::max(surface_width, 1);
    const double ch = std::max(surface_height, 1);
    double tw = std::max((width - 50) / 2, 1);
    double s = tw / cw;
    double th = ch * s;
    const int fit_height = (out.area_height - 50) / 2;
    if (fit_height < th) {
        th = std::max(fit_height, 1);
        s = th / ch;
        tw = cw * s;
    }
    out.picture_width = tw;
    out.picture_height = th;
    out.scale = s;

    out.gap_x = static_cast<int>((width - 2 * tw) / 3);
    out.gap_y = static_cast<int>((out.area_height - 2 * th) / 3);
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            DesksViewLayout::Box& box = out.desks[2 * column + row];
            box.x = out.gap_x + static_cast<int>(column * (out.gap_x + tw));
            box.y = out.top + 5 + out.gap_y + static_cast<int>(row * (out.gap_y + th));
            box.width = std::max(static_cast<int>(tw), 1);
            box.height = std::max(static_cast<int>(th), 1);
        }
    }

    out.rule_x = (width - kDesksViewRuleWidth) / 2;
    out.lower_rule_y = out.top + out.area_height + 10;
    out.close_x = width - 86;
    out.close_y = 5;
    out.done_x = (width - 70) / 2;
    out.done_y = out.top + out.area_height + 20;
    return out;
}
