#pragma once

// The main window's saved place and size.
struct WindowGeometry {
    int x = 50;
    int y = 100;
    int width = 500;
    int height = 600;
};

// Brings a saved geometry back onto a screen of the given size: a window
// starting beyond the right or bottom edge moves to a quarter of the screen,
// and one reaching past an edge is shortened to end there. A negative place
// is left as it is; a side of 100 pixels or less, which the window never
// stores, takes its default.
WindowGeometry ClampToScreen(WindowGeometry geometry, int screen_width, int screen_height);
