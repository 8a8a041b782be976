// Every picture the program can load is there, decodes the way the program
// loads it, and has the size its drawing code places it by.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/tests/resource_files.h"

namespace fs = std::filesystem;
using penwick::test::EndsWith;
using penwick::test::PictureEntry;
using penwick::test::ReadPictureList;
using penwick::test::ResourcesDir;

namespace {

std::string TexturesDir() {
    return ResourcesDir() + "/textures";
}

const std::map<std::string, PictureEntry>& Textures() {
    static const auto list = ReadPictureList(TexturesDir());
    return list;
}

wxImage LoadTexture(const std::string& name) {
    // The program loads moods as JPEG and every other texture as PNG.
    wxBitmapType type = EndsWith(name, ".jpg") ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG;
    wxImage image;
    wxLogNull quiet;
    image.LoadFile(wxString::FromUTF8(TexturesDir() + "/" + name), type);
    return image;
}

wxSize SizeOf(const std::string& name) {
    auto it = Textures().find(name);
    return it == Textures().end() ? wxSize(-1, -1) : wxSize(it->second.width, it->second.height);
}

TEST(Pictures, EveryListedPictureDecodesWithItsSizeAndAlpha) {
    ASSERT_GT(Textures().size(), 100u) << "textures/pictures.txt is missing or nearly empty";
    for (const auto& [name, entry] : Textures()) {
        SCOPED_TRACE(name);
        wxImage image = LoadTexture(name);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), entry.width);
        EXPECT_EQ(image.GetHeight(), entry.height);
        EXPECT_EQ(image.HasAlpha(), entry.alpha);
    }
}

TEST(Pictures, EveryPictureInTheFolderIsListed) {
    for (const auto& file : fs::directory_iterator(TexturesDir())) {
        std::string name = file.path().filename().string();
        if (EndsWith(name, ".png") || EndsWith(name, ".jpg")) {
            EXPECT_TRUE(Textures().count(name)) << name << " is not in textures/pictures.txt";
        }
    }
}

// Sizes fixed by the places the drawing code puts the pictures.
struct Geometry {
    const char* name;
    int width;
    int height;
    bool exact;  // false: the picture must fit within width x height
};

const Geometry kGeometry[] = {
    // Notes are 140 square; the floating note window is 150 square.
    {"sticky3b.png", 140, 140, true},
    {"sticky_green3b.png", 140, 140, true},
    {"sticky_blue3b.png", 140, 140, true},
    {"sticky_orange3b.png", 140, 140, true},
    {"sticky_pink3b.png", 140, 140, true},
    {"sticky_red3b.png", 140, 140, true},
    {"sticky_purple3b.png", 140, 140, true},
    {"sticky_mask.png", 150, 150, true},
    // Scratch marks are drawn at (4, 4) on a note.
    {"scratch1.png", 136, 136, false},
    {"scratch4.png", 136, 136, false},
    {"scratch7.png", 136, 136, false},
    // The photo frame, with its picture at (10, 10), 155 x 140.
    {"pic.png", 180, 180, true},
    // The pad's shadow is cut into slices at fixed places.
    {"bottom_drop.png", 424, 22, true},
    {"right_drop.png", 36, 390, true},
    // The focused item's arrow is hit-tested as a 16 x 16 square.
    {"go_next.png", 16, 16, true},
    // The spine is drawn at the middle minus 15, every 146 pixels.
    {"midpage.png", 30, 146, true},
    // Glowing buttons are built from 30-pixel slices, 50 high.
    {"ng_l.png", 30, 50, true},
    {"ng_m.png", 30, 50, true},
    {"ng_r.png", 30, 50, true},
    {"g_l.png", 30, 50, true},
    {"g_m.png", 30, 50, true},
    {"g_r.png", 30, 50, true},
    {"gp_l.png", 30, 50, true},
    {"gp_m.png", 30, 50, true},
    {"gp_r.png", 30, 50, true},
    // "close" sits at width minus its width minus 5 and at width minus 86;
    // "Done" is centred on a 70-pixel column.
    {"close_on.png", 81, 40, false},
    {"Done_on.png", 70, 40, false},
    // The font picker's tabs are 70 apart, 50 above the list.
    {"fonts_on.png", 70, 50, false},
    {"font_size_on.png", 70, 50, false},
    {"cool_bar.png", 510, 40, false},
    // The About box is 600 x 490.
    {"about.png", 600, 490, true},
    // The menu column: 47 wide, buttons at x = 2, 25 pixels apart.
    {"desks2.png", 43, 23, false},
    {"yellow_note2.png", 43, 23, false},
    {"mpic_on.png", 43, 23, false},
    {"full_screen2.png", 43, 23, false},
    {"flip_view_on.png", 43, 23, false},
    {"pad_font2.png", 43, 23, false},
    {"note_font2.png", 43, 23, false},
    // The Projects window's buttons are 15 x 15.
    {"xclose_on.png", 15, 15, true},
    {"edit_on.png", 15, 15, true},
    {"plus_on.png", 15, 15, true},
    {"minus_on.png", 15, 15, true},
    // List rows are 25 high; the remove mark sits 17 and the arrow 12 from the right.
    {"rp_grey.png", 17, 25, false},
    {"rp_red.png", 17, 25, false},
    {"right_arrow.png", 12, 23, false},
    // Slider thumbs are centred 7 above and below the thumb position.
    {"slider.png", 10, 14, false},
    {"slider2.png", 10, 14, false},
    // The paper picker's cells are 150 square; names at 142.
    {"paper_sheet.png", 100, 117, false},
    {"paper_sheets_2.png", 100, 117, false},
    {"paper_glow.png", 168, 164, true},
    // The warning sign lies left of the message, which starts at 175.
    {"warn.png", 175, 160, false},
    // The free-write clock: a 149 x 77 face.
    {"zero.png", 23, 36, false},
    {"one.png", 23, 36, false},
    {"eight.png", 23, 36, false},
    {"dots.png", 8, 26, false},
    {"mins5_on.png", 47, 22, false},
    {"mins10_on.png", 47, 22, false},
    {"mins15_on.png", 49, 22, false},
    {"rewind_on.png", 34, 17, false},
    {"play_on.png", 17, 17, false},
    {"pause_on.png", 79, 17, false},
    {"info_on.png", 17, 17, false},
    // The Twitter window: 22-pixel buttons and a 33-pixel bar of three parts.
    {"twitter.png", 22, 22, true},
    {"refresh.png", 22, 22, true},
    {"settings.png", 22, 22, true},
    {"twb_left.png", 149, 33, true},
    {"twb_middle.png", 74, 33, true},
    {"twb_right.png", 88, 33, true},
};

TEST(Pictures, SizesFitWhereTheProgramPlacesThem) {
    for (const Geometry& g : kGeometry) {
        SCOPED_TRACE(g.name);
        wxSize size = SizeOf(g.name);
        ASSERT_GT(size.x, 0) << "not listed";
        if (g.exact) {
            EXPECT_EQ(size, wxSize(g.width, g.height));
        } else {
            EXPECT_LE(size.x, g.width);
            EXPECT_LE(size.y, g.height);
        }
    }
}

// Pictures that replace one another in the same place must be the same size.
const std::vector<std::vector<std::string>> kSameSize = {
    {"desks2.png",       "desks_hover.png",    "desks_pressed.png",   "mpic_on.png",
     "mpic_hover.png",   "mpic_pressed.png",   "full_screen2.png",    "full_hover.png",
     "full_pressed.png", "flip_view_on.png",   "flip_view_hover.png", "flip_view_pressed.png",
     "pad_font2.png",    "font_hover.png",     "font_pressed.png",    "note_font2.png",
     "note_font.png",    "note_font_down.png", "yellow_note2.png",    "yellow_note.png",
     "blue_note2.png",   "blue_note.png",      "green_note2.png",     "green_note.png",
     "purple_note2.png", "purple_note.png",    "pink_note2.png",      "pink_note.png",
     "orange_note2.png", "orange_note.png"},
    {"desk1.png", "desk1h.png", "desk2.png", "desk2h.png", "desk3.png", "desk3h.png", "desk4.png",
     "desk4h.png"},
    {"desk1o.png", "desk2o.png", "desk3o.png", "desk4o.png"},
    {"cross_on.png", "cross_hover.png", "cross_pressed.png"},
    {"rp_grey.png", "rp_red.png"},
    {"empty_box.png", "ticked_box.png"},
    {"slider.png", "slider2.png"},
    {"zero.png", "one.png", "two.png", "three.png", "four.png", "five.png", "six.png", "seven.png",
     "eight.png", "nine.png"},
    {"scratch1.png", "scratch2.png", "scratch3.png", "scratch4.png", "scratch5.png", "scratch6.png",
     "scratch7.png"},
};

TEST(Pictures, PicturesSharingAPlaceHaveOneSize) {
    for (const auto& group : kSameSize) {
        wxSize first = SizeOf(group.front());
        for (const std::string& name : group) {
            EXPECT_EQ(SizeOf(name), first) << name << " differs from " << group.front();
        }
    }
}

// Image buttons load base + "_on", "_hover", "_pressed" and, where the
// window disables the button, "_disabled"; all four show in one place.
struct ButtonFamily {
    const char* base;
    bool disabled;
};

const ButtonFamily kButtons[] = {
    {"close", false},  {"Done", false},   {"fonts", false}, {"font_size", false}, {"xclose", false},
    {"edit", true},    {"plus", true},    {"minus", true},  {"mins5", false},     {"mins10", false},
    {"mins15", false}, {"rewind", false}, {"play", false},  {"pause", false},     {"info", false},
};

TEST(Pictures, ImageButtonsHaveEveryStateAtOneSize) {
    for (const ButtonFamily& b : kButtons) {
        SCOPED_TRACE(b.base);
        std::string base = b.base;
        std::vector<std::string> states = {"_on.png", "_hover.png", "_pressed.png"};
        if (b.disabled) {
            states.push_back("_disabled.png");
        }
        wxSize on = SizeOf(base + "_on.png");
        ASSERT_GT(on.x, 0);
        for (const std::string& state : states) {
            EXPECT_EQ(SizeOf(base + state), on) << base + state;
        }
    }
}

// File names of the working folders, not pictures of the textures folder.
const std::set<std::string> kDataFileNames = {"photo.png", "mood.jpg", "thumb.jpg"};

// Every literal naming a picture in the program's sources (not its tests or
// benchmarks) is a listed
// picture, or a tail the code completes into listed names ("_on.png",
// "3b.png"), or a file name of the data folder.
TEST(Pictures, EveryPictureNamedInTheSourcesIsListed) {
    const std::regex literal(R"re("([A-Za-z0-9_./-]+\.(png|jpg))")re");
    const fs::path root(PENWICK_SOURCE_DIR);
    auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
    for (; it != fs::recursive_directory_iterator(); ++it) {
        std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // Tests and benchmarks make up file names of their own.
            if (name.rfind("build", 0) == 0 || name == "tests" || name == "bench" ||
                name[0] == '.') {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (!EndsWith(name, ".cpp") && !EndsWith(name, ".h")) {
            continue;
        }
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), literal), end; m != end; ++m) {
            std::string picture = (*m)[1];
            std::string base = picture.substr(picture.rfind('/') + 1);
            if (kDataFileNames.count(base) || Textures().count(base)) {
                continue;
            }
            bool is_tail = !std::isalpha(static_cast<unsigned char>(picture[0]));
            bool completes = false;
            for (const auto& [listed, entry] : Textures()) {
                completes = completes || (is_tail && EndsWith(listed, picture));
            }
            if (!completes && picture.find('/') != std::string::npos) {
                completes = fs::exists(fs::path(ResourcesDir()) / picture);
            }
            EXPECT_TRUE(completes)
                << it->path() << " names " << picture << ", which is not a picture";
        }
    }
}

TEST(Icons, EveryIconSizeIsSquareAndDecodes) {
    const std::string dir = ResourcesDir() + "/icons";
    auto icons = ReadPictureList(dir);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::string name = "penwick-" + std::to_string(size) + ".png";
        SCOPED_TRACE(name);
        ASSERT_TRUE(icons.count(name));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(dir + "/" + name), wxBITMAP_TYPE_PNG));
        EXPECT_EQ(image.GetSize(), wxSize(size, size));
        EXPECT_TRUE(image.HasAlpha()) << "the rounded icon needs its corners clear";
    }
}

}  // namespace
