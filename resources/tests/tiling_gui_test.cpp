// Pictures that the program repeats or lays side by side meet without a
// visible seam, and note papers match the colour their editor paints.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "resources/tests/resource_files.h"

using penwick::test::ResourcesDir;

namespace {

wxImage Load(const std::string& name) {
    wxImage image;
    image.LoadFile(wxString::FromUTF8(ResourcesDir() + "/textures/" + name));
    return image;
}

// Mean difference of the three colour channels between two pixels.
double PixelDifference(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by) {
    return (std::abs(a.GetRed(ax, ay) - b.GetRed(bx, by)) +
            std::abs(a.GetGreen(ax, ay) - b.GetGreen(bx, by)) +
            std::abs(a.GetBlue(ax, ay) - b.GetBlue(bx, by))) /
           3.0;
}

// Mean difference between column x0 and column x1 (rows when `rows` is set).
double LineDifference(const wxImage& image, int i0, int i1, bool rows) {
    int length = rows ? image.GetWidth() : image.GetHeight();
    double sum = 0;
    for (int k = 0; k < length; ++k) {
        sum += rows ? PixelDifference(image, k, i0, image, k, i1)
                    : PixelDifference(image, i0, k, image, i1, k);
    }
    return sum / length;
}

// How much the wrap-around edge (last line against first) differs, compared
// with neighbouring lines inside the picture that also meet at 8-pixel block
// boundaries, as the edges of a JPEG do. About 1 for a picture that tiles.
double SeamRatio(const wxImage& image, bool rows) {
    int count = rows ? image.GetHeight() : image.GetWidth();
    double seam = LineDifference(image, count - 1, 0, rows);
    double inside = 0;
    int pairs = 0;
    for (int i = 7; i + 1 < count; i += 8) {
        inside += LineDifference(image, i, i + 1, rows);
        ++pairs;
    }
    inside /= pairs;
    return seam / (inside + 0.5);
}

class MoodTiling : public testing::TestWithParam<const char*> {};

TEST_P(MoodTiling, OppositeEdgesMeetLikeNeighbours) {
    wxImage mood = Load(GetParam());
    ASSERT_TRUE(mood.IsOk());
    EXPECT_LT(SeamRatio(mood, false), 1.25) << "left and right edges do not meet";
    EXPECT_LT(SeamRatio(mood, true), 1.25) << "top and bottom edges do not meet";
}

INSTANTIATE_TEST_SUITE_P(BuiltInMoods, MoodTiling,
                         testing::Values("card.jpg", "bluesky.jpg", "roses.jpg", "lime.jpg",
                                         "space.jpg"),
                         [](const testing::TestParamInfo<const char*>& case_info) {
                             std::string name = case_info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(Tiling, SeamRatioFindsAPictureThatDoesNotTile) {
    // A soft diagonal gradient with a little texture: fine inside, a clear
    // step where its ends meet.
    wxImage ramp(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            unsigned char v = static_cast<unsigned char>((x + y) / 2 + ((x * 7 + y * 13) % 5));
            ramp.SetRGB(x, y, v, v, v);
        }
    }
    EXPECT_GT(SeamRatio(ramp, false), 10);
    EXPECT_GT(SeamRatio(ramp, true), 10);
}

TEST(Tiling, TheSpineRepeatsDownwardsWithoutASeam) {
    wxImage spine = Load("midpage.png");
    ASSERT_TRUE(spine.IsOk());
    double seam = LineDifference(spine, spine.GetHeight() - 1, 0, true);
    double inside = 0;
    for (int y = 0; y + 1 < spine.GetHeight(); ++y) {
        inside += LineDifference(spine, y, y + 1, true);
    }
    inside /= spine.GetHeight() - 1;
    EXPECT_LE(seam, inside * 1.25 + 0.5);
}

// Alpha-weighted difference, for shadow pieces that are mostly see-through.
double AlphaDifference(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by) {
    return std::abs(a.GetAlpha(ax, ay) - b.GetAlpha(bx, by));
}

TEST(PadShadow, RepeatedMiddlePiecesAreEvenAlongTheirLength) {
    wxImage bottom = Load("bottom_drop.png");
    wxImage right = Load("right_drop.png");
    ASSERT_TRUE(bottom.IsOk() && bottom.HasAlpha());
    ASSERT_TRUE(right.IsOk() && right.HasAlpha());
    // Bottom: columns 27..396 are repeated across the pad's width.
    for (int y = 0; y < bottom.GetHeight(); ++y) {
        for (int x = 28; x < 397; ++x) {
            ASSERT_LE(AlphaDifference(bottom, x, y, bottom, 27, y), 1) << "at " << x << "," << y;
        }
    }
    // Right: rows 25..389 are repeated down the pad's height.
    for (int x = 0; x < right.GetWidth(); ++x) {
        for (int y = 26; y < 390; ++y) {
            ASSERT_LE(AlphaDifference(right, x, y, right, x, 25), 1) << "at " << x << "," << y;
        }
    }
}

TEST(PadShadow, PiecesJoinWhereTheyMeet) {
    wxImage bottom = Load("bottom_drop.png");
    wxImage right = Load("right_drop.png");
    ASSERT_TRUE(bottom.IsOk() && right.IsOk());
    for (int y = 0; y < bottom.GetHeight(); ++y) {
        EXPECT_LE(AlphaDifference(bottom, 26, y, bottom, 27, y), 6) << "left end, row " << y;
        EXPECT_LE(AlphaDifference(bottom, 396, y, bottom, 397, y), 6) << "right corner, row " << y;
    }
    for (int x = 0; x < right.GetWidth(); ++x) {
        EXPECT_LE(AlphaDifference(right, x, 24, right, x, 25), 6) << "top end, column " << x;
    }
    // The right shadow's last row lies just above the bottom shadow's corner
    // piece, which starts 8 columns further right; from its third column on,
    // both lie beyond the pad's right edge.
    for (int c = 2; c + 8 < right.GetWidth() && 397 + c < bottom.GetWidth(); ++c) {
        EXPECT_LE(AlphaDifference(right, c + 8, right.GetHeight() - 1, bottom, 397 + c, 0), 12)
            << "column " << c;
    }
}

TEST(GlowButton, SlicesJoinAndTheMiddleRepeats) {
    for (const char* kind : {"ng", "g", "gp"}) {
        SCOPED_TRACE(kind);
        std::string k = kind;
        wxImage left = Load(k + "_l.png");
        wxImage middle = Load(k + "_m.png");
        wxImage right = Load(k + "_r.png");
        ASSERT_TRUE(left.IsOk() && middle.IsOk() && right.IsOk());
        for (int y = 0; y < 50; ++y) {
            EXPECT_LE(PixelDifference(left, 29, y, middle, 0, y), 3) << "row " << y;
            EXPECT_LE(PixelDifference(middle, 29, y, middle, 0, y), 3) << "row " << y;
            EXPECT_LE(PixelDifference(middle, 29, y, right, 0, y), 3) << "row " << y;
        }
    }
}

TEST(GlowButton, FaceIsBlackUnderTheCaptionBand) {
    // The caption is drawn on a black band from x = 19 to width - 19, in the
    // rows from 13 to 31; the face must be black there so the band disappears.
    for (const char* kind : {"ng", "g", "gp"}) {
        std::string k = kind;
        wxImage parts[] = {Load(k + "_l.png"), Load(k + "_m.png"), Load(k + "_r.png")};
        int first_x[] = {19, 0, 0};
        int last_x[] = {29, 29, 10};
        for (int p = 0; p < 3; ++p) {
            ASSERT_TRUE(parts[p].IsOk());
            for (int y = 12; y <= 32; ++y) {
                for (int x = first_x[p]; x <= last_x[p]; ++x) {
                    ASSERT_EQ(
                        parts[p].GetRed(x, y) + parts[p].GetGreen(x, y) + parts[p].GetBlue(x, y), 0)
                        << k << " part " << p << " at " << x << "," << y;
                }
            }
        }
    }
}

struct NoteColour {
    const char* picture;
    unsigned char r, g, b;
};

// Test names show the picture, not the bytes of the record.
void PrintTo(const NoteColour& colour, std::ostream* out) {
    *out << colour.picture;
}

class StickyNote : public testing::TestWithParam<NoteColour> {};

TEST_P(StickyNote, WritingAreaIsTheColourOfItsEditor) {
    // While typing, the editor covers (4, 6) to (137, 135) in the note's
    // colour; idle, the text picture covers (10, 6) to (139, 135) in it.
    const NoteColour& c = GetParam();
    wxImage note = Load(c.picture);
    ASSERT_TRUE(note.IsOk() && note.HasAlpha());
    for (int y = 6; y <= 135; ++y) {
        for (int x = 4; x <= 139; ++x) {
            ASSERT_LE(std::abs(note.GetRed(x, y) - c.r), 2) << x << "," << y;
            ASSERT_LE(std::abs(note.GetGreen(x, y) - c.g), 2) << x << "," << y;
            ASSERT_LE(std::abs(note.GetBlue(x, y) - c.b), 2) << x << "," << y;
            ASSERT_EQ(note.GetAlpha(x, y), 255) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllColours, StickyNote,
                         testing::Values(NoteColour{"sticky3b.png", 234, 222, 87},
                                         NoteColour{"sticky_green3b.png", 123, 231, 151},
                                         NoteColour{"sticky_blue3b.png", 137, 190, 216},
                                         NoteColour{"sticky_orange3b.png", 237, 168, 103},
                                         NoteColour{"sticky_pink3b.png", 247, 146, 144},
                                         NoteColour{"sticky_red3b.png", 247, 41, 41},
                                         NoteColour{"sticky_purple3b.png", 195, 117, 225}),
                         [](const testing::TestParamInfo<NoteColour>& case_info) {
                             std::string name = case_info.param.picture;
                             return name.substr(0, name.find('.'));
                         });

TEST(StickyMask, ShapesTheFloatingNoteLikeTheNote) {
    wxImage mask = Load("sticky_mask.png");
    wxImage note = Load("sticky3b.png");
    ASSERT_TRUE(mask.IsOk() && note.IsOk());
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x) {
            bool shown = mask.GetRed(x, y) || mask.GetGreen(x, y) || mask.GetBlue(x, y);
            bool solid = x < note.GetWidth() && y < note.GetHeight() && note.GetAlpha(x, y) >= 128;
            ASSERT_EQ(shown, solid) << x << "," << y;
        }
    }
}

}  // namespace
