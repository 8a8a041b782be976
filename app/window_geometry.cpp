#include "app/window_geometry.h"

#include <cstdint>

namespace {

// The window stores its size only when larger than this; a smaller one
// read back is no size of its.
constexpr int kSmallestStoredSide = 100;

}  // namespace

WindowGeometry ClampToScreen(WindowGeometry g, int screen_width, int screen_height) {
    const WindowGeometry defaults;
    if (g.width <= kSmallestStoredSide) {
        g.width = defaults.width;
    }
    if (g.height <= kSmallestStoredSide) {
        g.height = defaults.height;
    }
    if (g.x > screen_width) {
        g.x = screen_width / 4;
    }
    if (g.y > screen_height) {
        g.y = screen_height / 4;
    }
    // Summed in 64 bits: a stored size near the limit of int must not wrap.
    if (std::int64_t{g.x} + g.width > screen_width) {
        g.width = screen_width - g.x;
    }
    if (std::int64_t{g.y} + g.height > screen_height) {
        g.height = screen_height - g.y;
    }
    return g;
}
