#include "desk/desk_stacks.h"

namespace {

// The number the next item is given; items are made on the GUI thread only.
std::uint64_t g_next_item_id = 1;

}  // namespace

std::uint64_t NewDeskItemId() {
    return g_next_item_id++;
}
