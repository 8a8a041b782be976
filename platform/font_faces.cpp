/*
 * Asks fontconfig for the family names of installed TrueType fonts and returns them sorted,
 * without repeats. The query's result goes through ListableFaceNames, which also drops empty names
 * and those starting with "." or holding "?". Without a configuration the list is empty.
 */
#include "platform/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform {

std::vector<std::string> ListableFaceNames(std::vector<std::string> names) {
    const auto unlistable = [](const std::string& name) {
        return name.empty() || name.front() == '.' || name.find('?') != std::string::npos;
    };
    names.erase(std::remove_if(names.begin(), names.end(), unlistable), names.end());
    std::sort(names.begin(), names.end());
    // unique drops only equal neighbours, so the sort must come first: B, A, B becomes A, B, B and
    // then A, B.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> InstalledTrueTypeFaces() {
    std::vector<std::string> names;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = config ? FcFontList(config, pattern, fields) : nullptr;
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            // The first family name is the one the face is known by; the
            // others name its styles ("DejaVu Sans Light").
            FcChar8* family = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
                // The string belongs to the font set, so it is copied before the set is destroyed.
                names.emplace_back(reinterpret_cast<const char*>(family));
            }
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(fields);
    FcPatternDestroy(pattern);
    return ListableFaceNames(std::move(names));
}

}  // namespace platform
