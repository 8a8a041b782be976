#include "platform/font_aliases.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <wx/font.h>
#include <wx/fontutil.h>

namespace {

// The family the text renderer actually uses for a face name.
std::string RenderedFamily(const char* face) {
    wxFont font(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face);
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFont* loaded =
        pango_font_map_load_font(map, context, font.GetNativeFontInfo()->description);
    std::string family;
    if (loaded) {
        PangoFontDescription* description = pango_font_describe(loaded);
        family = pango_font_description_get_family(description);
        pango_font_description_free(description);
        g_object_unref(loaded);
    }
    g_object_unref(context);
    return family;
}

}  // namespace

TEST(FontAliases, TheDefaultFacesRenderAsTheirLookAlikes) {
    // As the program does: the loading starts on a worker thread and the
    // first window waits for it.
    platform::StartLoadingFontAliases();
    ASSERT_TRUE(platform::LoadFontAliases());
    EXPECT_EQ(RenderedFamily("Comic Sans MS"), "Comic Neue");
    EXPECT_EQ(RenderedFamily("Verdana"), "DejaVu Sans");
    EXPECT_EQ(RenderedFamily("DejaVu Serif"), "DejaVu Serif") << "installed faces are untouched";
}
