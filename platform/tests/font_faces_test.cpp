/*
 * Checks the filter that turns raw font names into a list to show, first with made-up names and
 * then with the faces installed on the machine. The table covers sorting, duplicates and the names
 * to be dropped.
 */
#include "platform/font_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::ListableFaceNames;

TEST(FontFaces, OnlyMappableVisibleNamesAreListedOnceInOrder) {
    // The text in what is printed on failure, names goes in, and listed is the exact result, order
    // included.
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"nothing installed", {}, {}},
        {"sorted ascending", {"Verdana", "Arial", "Georgia"}, {"Arial", "Georgia", "Verdana"}},
        {"one entry per face name", {"Arial", "Verdana", "Arial", "Arial"}, {"Arial", "Verdana"}},
        {"an unmappable name is left out", {"?????", "Ar?al", "Arial"}, {"Arial"}},
        {"a hidden system face is left out", {".SF NS Text", ".LastResort", "Arial"}, {"Arial"}},
        {"a dot inside a name is kept", {"Font.Two", "A.B"}, {"A.B", "Font.Two"}},
        {"an empty name is left out", {"", "Arial"}, {"Arial"}},
        {"byte order: capitals before small letters",
         {"arial", "Zapf", "Arial"},
         {"Arial", "Zapf", "arial"}},
        {"names outside ASCII are kept",
         {"Noto Sans 日本語", "Arial"},
         {"Arial", "Noto Sans 日本語"}},
    };
    for (const Case& c : cases) {
        // Whole lists are compared, so a missing, extra or misplaced name fails. Ar?al shows that
        // one question mark is enough to drop a name, while a dot drops it only at the front.
        EXPECT_EQ(ListableFaceNames(c.names), c.listed) << c.what;
    }
}

TEST(FontFaces, TheInstalledTrueTypeFacesFormAListableList) {
    const std::vector<std::string> faces = platform::InstalledTrueTypeFaces();
    // The test machine has the DejaVu faces, which are TrueType.
    EXPECT_NE(std::find(faces.begin(), faces.end(), "DejaVu Sans"), faces.end());
    // Filtering the installed faces again must change nothing, which shows that they are already
    // sorted, free of duplicates and without hidden or unmappable names.
    EXPECT_EQ(ListableFaceNames(faces), faces);
}
