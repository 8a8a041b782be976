#include "platform/font_aliases.h"

#include <fontconfig/fontconfig.h>

#include <future>

namespace platform {

namespace {

// Each name falls back to its look-alike, then to the generic family, only
// when the named face itself is missing.
const char kAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Comic Sans MS</family>
    <accept><family>Comic Neue</family></accept>
    <default><family>sans-serif</family></default>
  </alias>
  <alias binding="same">
    <family>Verdana</family>
    <accept><family>DejaVu Sans</family></accept>
    <default><family>sans-serif</family></default>
  </alias>
</fontconfig>
)";

bool LoadNow() {
    // The first call reads the whole font configuration and its caches.
    FcConfig* config = FcConfigGetCurrent();
    return config && FcConfigParseAndLoadFromMemory(
                         config, reinterpret_cast<const FcChar8*>(kAliases), FcTrue) == FcTrue;
}

std::future<bool>& Loading() {
    static std::future<bool> loading;
    return loading;
}

}  // namespace

void StartLoadingFontAliases() {
    if (!Loading().valid()) {
        Loading() = std::async(std::launch::async, LoadNow);
    }
}

bool LoadFontAliases() {
    return Loading().valid() ? Loading().get() : LoadNow();
}

}  // namespace platform
