/*
 * Converts between desk coordinates and pixels in three pieces: left of the pad, across it and
 * right of it. Both directions add the same 15 to the scaled pad width and so agree on where the
 * pad ends. PixelsToDesk takes the pointer, not an item's corner, so the two are not inverses.
 */
#include "desk/desk_coordinates.h"

#include <algorithm>

PixelPoint DeskToPixels(double u, double v, int side, const DeskGeometry& desk) {
    u = std::clamp(u, -1.5, 1.5);
    v = std::clamp(v, -1.0, 1.0);
    const double px = desk.pad_x;
    const double py = desk.pad_y;
    // The pad's width takes in the room of its scroll bar.
    const double pw = desk.pad_width * desk.scale + 15;
    const double ph = desk.pad_height * desk.scale;

    // With px 200, pw 600 and side 140, u of -1, 0, 1 and 1.5 gives x of 60, 430, 800 and 860.
    double x;
    if (u >= -1 && u <= 1) {
        double e = (u + 1) / 2;
        x = px + e * pw - (1 - e) * side;
    } else if (u < -1) {
        double margin = px - side;
        x = margin > 0 ? margin * (1 - 2 * (-u - 1)) : 0;
    } else {
        double margin = px - side;
        double g = 1 - (1.5 - u) * 2;
        x = margin > 0 ? px + pw + margin * g : 2 * px + pw - side;
    }
    double e = (v + 1) / 2;
    double y = py + e * ph - (1 - e) * side;
    // The lower limit comes second, so an item taller than the desk starts at 0.
    y = std::min(y, 2 * py + ph - side);
    y = std::max(y, 0.0);
    return PixelPoint{static_cast<int>(x), static_cast<int>(y)};
}

DeskPosition PixelsToDesk(int mx, int my, const DeskGeometry& desk) {
    DeskPosition at;
    const double px = desk.pad_x;
    // A pad flush with the window edge leaves no margin to divide by.
    const double margin = std::max(px, 1.0);
    const double c = desk.pad_width * desk.scale + 15;
    if (mx <= px) {
        at.u = -1 - (px - std::max(mx, 0)) / margin * 0.5;
    } else if (mx >= px + c) {
        at.u = (std::min(mx, desk.client_width) - px - c) / margin * 0.5 + 1;
    } else {
        at.u = (mx - px) / (c / 2) - 1;
    }
    at.u = std::clamp(at.u, -1.5, 1.5);
    const int ch = desk.client_height;
    const double half = std::max(ch / 2, 1);
    my = std::clamp(my, 0, std::max(ch - 1, 0));
    at.v = std::clamp((my - ch / 2) / half, -1.0, 1.0);
    return at;
}
