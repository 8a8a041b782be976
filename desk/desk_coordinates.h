#pragma once

// Desk coordinates: where an item lies relative to the pad. u runs across
// (-1 and 1 are just beside the pad's left and right edges, -1.5 and 1.5 the
// window edges) and v down (-1 and 1 are the pad's top and bottom). An item
// keeps its desk coordinates and is placed in pixels whenever the surface
// is laid out, so it follows the pad through resizing, zoom and folding.

// A point of the desk surface, in pixels.
struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const PixelPoint& other) const { return !(*this == other); }
};

// A rectangle of the desk surface, in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// A place in desk coordinates.
struct DeskPosition {
    double u = 0.0;
    double v = 0.0;
};

// Where the pad lies on the desk surface, as the items need it to turn desk
// coordinates into pixels and back: the pad's top-left corner in pixels,
// its size in page units at zoom 1, the zoom and the surface's client size.
struct DeskGeometry {
    int pad_x = 0;
    int pad_y = 0;
    double pad_width = 0.0;
    double pad_height = 0.0;
    double scale = 1.0;
    int client_width = 0;
    int client_height = 0;
};

// Desk coordinates (u, v) of an item of `side` pixels square to the pixel
// position of its top-left corner. u and v are clamped to [-1.5, 1.5] and
// [-1, 1]: -1 and 1 lie just outside the pad, beyond them the item moves
// across the margin to the window edge.
PixelPoint DeskToPixels(double u, double v, int side, const DeskGeometry& desk);

// The desk coordinates that follow the mouse at (mx, my) while an item is
// dragged: across the pad the item slides from fully left of the pointer to
// fully right of it.
DeskPosition PixelsToDesk(int mx, int my, const DeskGeometry& desk);
