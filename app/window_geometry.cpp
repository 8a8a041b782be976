#include "app/window_geometry.h"

WindowGeometry ClampToScreen(WindowGeometry g, int screen_width, int screen_height) {
    if (g.x > screen_width) {
        g.x = screen_width / 4;
    }
    if (g.y > screen_height) {
        g.y = screen_height / 4;
    }
    // Sums in a wider type: a stored size may be as large as an int holds.
    if (static_cast<long long>(g.x) + g.width > screen_width) {
        g.width = screen_width - g.x;
    }
    if (static_cast<long long>(g.y) + g.height > screen_height) {
        g.height = screen_height - g.y;
    }
    return g;
}
