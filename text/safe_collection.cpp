#include "text/safe_collection.h"

#include <atomic>

int NextSafeSerial() {
    // Every collection, node and iterator takes a number from here; the
    // counter is shared by the whole process.
    static std::atomic<int> counter{0};
    return ++counter;
}
