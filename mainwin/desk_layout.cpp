#include "mainwin/desk_layout.h"

DeskLayout ComputeDeskLayout(const DeskLayoutInput& in) {
    DeskLayout out;
    int width = in.client_width;
    int height = in.client_height;
    if (in.menu_docked) {
        width -= kDockedMenuWidth;
        out.area_x = kDockedMenuWidth;
    }
    out.area_width = width;
    out.area_height = height;

    // Page pixels at scale 1: four per millimetre of paper.
    out.pad_width = in.has_paper ? 4 * in.paper_width_mm : 500;
    out.pad_height = in.has_paper ? 4 * in.paper_height_mm : 707;
    double page_width = out.pad_width * in.scale;
    double page_height = out.pad_height * in.scale;

    int margin_x = in.bare_page ? 5 : 200;
    // The word count's room is kept above the page too, so that the page
    // stays in the middle of the desk, where the items' places are measured
    // from.
    int margin_y = 5 + in.count_room;
    out.desk_width = static_cast<int>(page_width + 2 * margin_x);
    out.desk_height = static_cast<int>(page_height + 10 + 2 * in.count_room);
    // A desk smaller than the view is widened to it with the page centred.
    if (out.desk_width < width) {
        margin_x = static_cast<int>((width - page_width) / 2);
        out.desk_width = width;
    }
    if (out.desk_height < height) {
        margin_y = static_cast<int>((height - page_height) / 2);
        out.desk_height = height;
    }
    out.pad_left = margin_x;
    out.pad_top = margin_y;
    out.virtual_width = width >= out.desk_width ? -1 : out.desk_width;
    out.virtual_height = height >= out.desk_height ? -1 : out.desk_height;
    return out;
}
