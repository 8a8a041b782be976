/*
 * Exercises photos on the desk, from opening a picture file to painting, deleting, saving and
 * loading. Opening a picture copies its file unchanged into a folder of the project as "original"
 * with the ending of its kind, and writes the 155 x 140 cut that the frame shows as photo.png;
 * restyling makes photo.png again from that original. The tests compare three places that must
 * agree: the files in the folder, the picture held by the item, and the record written to the
 * notes file. The fixture's host supplies the project folder and gathers error messages, relayouts
 * and undo records, so a test can also check what was reported or can be undone.
 */
#include "desk/poloroid.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/quantize.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/tests/desk_test.h"
#include "platform/file_system.h"
#include "tests/support/app_store_test.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/temp_home.h"
#include "text/undo_stack.h"

namespace {

using penwick::test::DialogAnswers;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

const char kUnknownType[] = "Unknown picture type : unable to open picture.";
const char kUnableToOpen[] = "Unable to open picture.";

// A picture whose every pixel tells where it came from.
wxImage Pattern(int width, int height, const std::function<wxColour(int, int)>& colour) {
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            wxColour c = colour(x, y);
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    }
    return image;
}

// A pixel's colour, which failure messages show as its channels.
struct Rgb {
    // Kept as int although wxImage gives unsigned char, so that a channel prints as a number and
    // not as a character.
    int red, green, blue;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
    // A friend in the struct, so that GoogleTest finds it by the argument's type when an
    // expectation fails.
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
    }
};

Rgb PixelOf(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The weights add up to 1, so an equal-channel colour keeps its value. For (200, 180, 250): 59.8 +
// 105.66 + 28.5 = 193.96, rounded to 194.
int Grey(const Rgb& c) {
    return static_cast<int>(std::lround(0.299 * c.red + 0.587 * c.green + 0.114 * c.blue));
}

// Coloured blocks, to tell the styles apart.
wxColour Blocks(int x, int y) {
    // Red changes at x = 80 and green at y = 70, which quarters a 160 x 140 picture. Blue
    // alternates from pixel to pixel, so a shift by one column or any smoothing shows up as well.
    return wxColour(x < 80 ? 200 : 30, y < 70 ? 180 : 60, (x + y) % 2 ? 40 : 250);
}

// Gives each test a desk with the pad 385 x 560 at (300, 20), an empty project folder where photos
// may make theirs, and a separate folder for the pictures to open, so that whatever appears in the
// project was put there by the desk.
class PoloroidTest : public penwick::test::DeskTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        MakeDesk(1.0, 300, 20, 385, 560);
        project = MakeScratchFolder("project");
        pictures = MakeScratchFolder("pictures");
        host.project_folder = project;
    }

    // Saves a picture file among the test's pictures and gives its path.
    std::string Picture(const std::string& name, const wxImage& image, wxBitmapType type) {
        std::string path = pictures + "/" + name;
        // A second image, because the GIF branch writes its reduced colours here and leaves the
        // caller's picture as it was.
        wxImage saved = image;
        if (type == wxBITMAP_TYPE_GIF) {
            // GIF keeps a palette of at most 256 colours.
            wxQuantize::Quantize(image, saved, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE);
        }
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // giving back a string cannot do.
        EXPECT_TRUE(saved.SaveFile(wxString::FromUTF8(path), type)) << name;
        return path;
    }
    // The default size is as high as the photo's window and five columns wider, so it needs
    // cutting but no scaling, and its pixels stay comparable with the source.
    std::string Png(const std::string& name, int width = 160, int height = 140) {
        return Picture(name, Pattern(width, height, Blocks), wxBITMAP_TYPE_PNG);
    }

    // Reads the file on disk and not the item's own picture, so a test sees what a later load
    // would find. If the file is absent or unreadable the image is not IsOk().
    static wxImage PhotoPng(const Poloroid& photo) {
        wxImage image;
        image.LoadFile(wxString::FromUTF8(photo.FolderPath() + "/photo.png"), wxBITMAP_TYPE_PNG);
        return image;
    }

    std::string project;
    std::string pictures;
};

TEST_F(PoloroidTest, IsADeskItemOf180Pixels) {
    // V = 0 centres the item on the pad's height: y = 20 + 560 / 2 - 180 / 2 = 210.
    Poloroid* photo = back->AddPhotoAt(1.5, 0);
    EXPECT_STREQ(photo->kind_name(), "Photo");
    EXPECT_EQ(photo->HitSize(), wxSize(180, 180));
    // 2 px + pw - 180, with the pad at 300 and 385 + 15 wide.
    EXPECT_EQ(photo->PixelPosition(), wxPoint(2 * 300 + 400 - 180, 20 + 280 - 90));
    // The mirrored position: U = 1.5 gave x = 820, and -1.5 brings the left edge to 0. The pixel
    // position is read after UpdatePosition(), which follows the change of desk coordinates.
    photo->SetDeskPosition(-1.5, 0);
    photo->UpdatePosition();
    EXPECT_EQ(photo->PixelPosition().x, 0);
    EXPECT_TRUE(host.undo.empty()) << "a photo placed by the program records nothing";
    EXPECT_GT(host.relayouts, 0);

    // A click anywhere in the frame picks it.
    const wxPoint at = photo->PixelPosition();
    // Offset (178, 170) lies near the bottom right corner, inside the 180 x 180 frame but beyond
    // the picture, which ends at (164, 149).
    EXPECT_EQ(back->HitTestItems(at.x + 178, at.y + 170), photo);
    EXPECT_EQ(back->TextTarget(), photo);
}

TEST_F(PoloroidTest, NewPhotosJoinTheCascadeOfNotes) {
    // Notes and photos share one cascade, each new item moving on by 0.05 in both directions: U
    // runs -1.25, -1.2, -1.15, and V goes from -0.6 to -0.5 in the two steps between the photos.
    Poloroid* first = back->AddNextPhoto();
    EXPECT_NEAR(first->U(), -1.25, 1e-9);
    EXPECT_NEAR(first->V(), -0.6, 1e-9);
    NoteWindow* note = back->AddNextNote();
    EXPECT_NEAR(note->U(), -1.2, 1e-9);
    Poloroid* third = back->AddNextPhoto();
    EXPECT_NEAR(third->U(), -1.15, 1e-9);
    EXPECT_NEAR(third->V(), -0.5, 1e-9);
    EXPECT_EQ(back->TextTarget(), third);
    // Only the note left an undo record.
    ASSERT_NE(host.undo.top(), nullptr);
    // The third photo came after the note, so a record of its own would now lie on top instead.
    EXPECT_EQ(host.undo.top()->kind(), UndoKind::kAddNote);
}

TEST_F(PoloroidTest, AnUpperCaseJpegIsCopiedAsItsOriginal) {
    // One flat colour, so the pixel checked below does not depend on how the picture is scaled or
    // cut.
    const std::string path =
        Picture("Holiday.JPG", Pattern(200, 150, [](int, int) { return wxColour(40, 120, 200); }),
                wxBITMAP_TYPE_JPEG);
    Poloroid* photo = back->AddPhotoAt(-1.2, 0);
    // Stays in scope to the end of the test, so the last check also covers the five pictures
    // opened in the loop.
    DialogAnswers answers;
    ASSERT_EQ(photo->OpenChosenPicture(path), PictureResult::kOpened);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_TRUE(host.errors.empty());

    EXPECT_EQ(photo->FolderName(), "pic_0.pic");
    EXPECT_EQ(photo->FolderPath(), project + "/pic_0.pic");
    // Compared byte for byte: the original is a copy of the chosen file, not a picture decoded and
    // saved again, which for a JPEG would lose quality.
    EXPECT_EQ(ReadFile(project + "/pic_0.pic/original.jpg"), ReadFile(path));
    const wxImage shown = PhotoPng(*photo);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(shown.GetSize(), wxSize(155, 140));
    const Rgb middle = PixelOf(shown, 77, 70);
    // JPEG is lossy, so the colour may drift by a few levels; the other formats are compared by
    // their files below.
    EXPECT_NEAR(middle.red, 40, 6);
    EXPECT_NEAR(middle.green, 120, 6);
    EXPECT_NEAR(middle.blue, 200, 6);
    EXPECT_EQ(photo->Picture().GetWidth(), 155);
    EXPECT_EQ(photo->Picture().GetHeight(), 140);

    // Every JPEG and TIFF spelling takes the one ending its kind has.
    const struct {
        const char* name;
        wxBitmapType type;
        const char* original;
    } cases[] = {{"b.jpeg", wxBITMAP_TYPE_JPEG, "original.jpg"},
                 {"c.TIFF", wxBITMAP_TYPE_TIFF, "original.tif"},
                 {"d.Tif", wxBITMAP_TYPE_TIFF, "original.tif"},
                 {"e.BMP", wxBITMAP_TYPE_BMP, "original.bmp"},
                 {"f.Png", wxBITMAP_TYPE_PNG, "original.png"}};
    // The same photo takes each file in turn, so every pass replaces the picture of the one
    // before. The mixed case of the names must not reach the name of the copy.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Picture(c.name, Pattern(160, 140, Blocks), c.type);
        ASSERT_EQ(photo->OpenChosenPicture(file), PictureResult::kOpened);
        EXPECT_EQ(ReadFile(photo->FolderPath() + "/" + c.original), ReadFile(file));
    }
    EXPECT_TRUE(answers.asked.empty());
}

TEST_F(PoloroidTest, PicturesAreCutToTheMiddleOfTheWindow) {
    // What is left over is halved, rounding down: (310 - 155) / 2 gives 77 and (280 - 140) / 2
    // gives 70. One side of each picture already fits, so no scaling blurs the comparison.
    const struct {
        const char* name;
        int width, height;
        int cut_x, cut_y;  // where the window starts in the picture
    } cases[] = {
        {"wide.png", 310, 140, 77, 0},  // its middle 155 columns
        {"tall.png", 155, 280, 0, 70},  // its middle 140 rows
        {"exact.png", 155, 140, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Red and green hold the low bytes of x and y, and blue their high bits, so no two pixels
        // are alike even past 255. Pixel (300, 5) becomes (44, 5, 16), since 300 is 256 + 44.
        const wxImage source = Pattern(c.width, c.height, [](int x, int y) {
            return wxColour(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8));
        });
        const std::string path = Picture(c.name, source, wxBITMAP_TYPE_PNG);
        // A new photo for each case, so a picture left by the case before cannot pass for this
        // one's.
        Poloroid* photo = back->AddPhotoAt(-1.2, 0);
        ASSERT_EQ(photo->OpenChosenPicture(path), PictureResult::kOpened);
        const wxImage shown = PhotoPng(*photo);
        ASSERT_EQ(shown.GetSize(), wxSize(155, 140));
        int wrong = 0;
        for (int y = 0; y < 140; ++y) {
            for (int x = 0; x < 155; ++x) {
                // Counts the mismatches, so that a wrong cut fails once and not for each of the
                // 21,700 pixels. PNG loses nothing, which is why the colours must match exactly.
                wrong += PixelOf(shown, x, y) != PixelOf(source, x + c.cut_x, y + c.cut_y);
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(photo->Picture().ConvertToImage().GetData()[0], shown.GetData()[0]);
    }
}

TEST_F(PoloroidTest, EveryPictureCoversTheWholeWindow) {
    // Nearly square and small pictures are scaled up until both sides fill
    // the window: no black edge is left. A sliver (scaled whole it would be
    // 155 x 620,000) has only its middle scaled.
    for (wxSize size : {wxSize(150, 140), wxSize(160, 150), wxSize(3, 7), wxSize(1000, 99),
                        wxSize(1, 4000), wxSize(6000, 2)}) {
        // The widths all differ, so the width alone names the case in a failure.
        SCOPED_TRACE(size.GetWidth());
        const std::string path = Picture("white.png",
                                         Pattern(size.GetWidth(), size.GetHeight(),
                                                 [](int, int) { return wxColour(250, 250, 250); }),
                                         wxBITMAP_TYPE_PNG);
        // Covering the window takes at least the larger of 155 / width and 140 / height. For 3 x 7
        // that is 155 / 3, about 51.7, which makes the height about 362; for 1000 x 99 it is 140 /
        // 99, about 1.41, which makes the width about 1414.
        Poloroid* photo = back->AddPhotoAt(-1.2, 0);
        ASSERT_EQ(photo->OpenPicture(path, true, PhotoStyle::kNormal), PictureResult::kOpened);
        const wxImage shown = PhotoPng(*photo);
        int black = 0;
        for (int y = 0; y < 140; ++y) {
            for (int x = 0; x < 155; ++x) {
                // The source is 250 throughout. A limit of 200 forgives small scaling errors but
                // still counts an edge that is black or strongly mixed with black.
                black += shown.GetRed(x, y) < 200;
            }
        }
        EXPECT_EQ(black, 0);
    }
}

TEST_F(PoloroidTest, StylesComeFromTheOriginal) {
    Poloroid* photo = back->AddPhotoAt(-1.2, 0);
    ASSERT_EQ(photo->OpenChosenPicture(Png("blocks.png")), PictureResult::kOpened);
    const wxImage normal = PhotoPng(*photo);
    // Corners of the window and points inside the blocks. With two columns cut from the left, the
    // blocks meet at x = 78 and y = 70, so (77, 69) is the last pixel of the top left one.
    const wxPoint probes[] = {{0, 0}, {60, 20}, {100, 100}, {154, 139}, {77, 69}};

    ASSERT_TRUE(photo->RestylePicture(PhotoStyle::kBlackAndWhite));
    wxImage grey = PhotoPng(*photo);
    for (wxPoint p : probes) {
        const int g = Grey(PixelOf(normal, p.x, p.y));
        // The parentheses around Rgb{...} are needed: the preprocessor would otherwise split the
        // macro's arguments at the commas within the braces.
        EXPECT_EQ(PixelOf(grey, p.x, p.y), (Rgb{g, g, g})) << p.x << "," << p.y;
    }

    ASSERT_TRUE(photo->RestylePicture(PhotoStyle::kSepia));
    wxImage sepia = PhotoPng(*photo);
    const int tint[3] = {217, 155, 114};
    for (wxPoint p : probes) {
        const int g = Grey(PixelOf(normal, p.x, p.y));
        const Rgb shown = PixelOf(sepia, p.x, p.y);
        const int channels[3] = {shown.red, shown.green, shown.blue};
        for (int i = 0; i < 3; ++i) {
            // A blend of 100 parts tint and 155 parts grey out of 255. For a grey of 194 the red
            // is (217 * 100 + 194 * 155) / 255, about 203, with green near 179 and blue near 163.
            // The tolerance of 1 allows for rounding.
            EXPECT_NEAR(channels[i], (tint[i] * 100 + g * 155) / 255.0, 1) << p.x << "," << p.y;
        }
    }
    // Restyling must refresh the picture held by the item along with the file.
    EXPECT_EQ(photo->Picture().ConvertToImage().GetRed(10, 10), sepia.GetRed(10, 10));

    // By now photo.png holds sepia and its colours are gone, so getting the first picture back
    // byte for byte takes the stored original.
    ASSERT_TRUE(photo->RestylePicture(PhotoStyle::kNormal));
    const wxImage again = PhotoPng(*photo);
    EXPECT_EQ(0, memcmp(again.GetData(), normal.GetData(), 155 * 140 * 3));
}

TEST_F(PoloroidTest, AFailedOpenExplainsItselfAndChangesNothing) {
    Poloroid* photo = back->AddPhotoAt(-1.2, 0);
    const std::string first = Png("first.png");
    ASSERT_EQ(photo->OpenChosenPicture(first), PictureResult::kOpened);
    // Folder, file and picture are noted before the failures, to be compared after each one.
    const std::string folder = photo->FolderPath();
    const std::string shown = ReadFile(folder + "/photo.png");
    const wxImage picture = photo->Picture().ConvertToImage();

    WriteFile(pictures + "/broken.png", "not a picture at all");
    WriteFile(pictures + "/real.jpg", ReadFile(first));  // a PNG dressed as a JPEG
    WriteFile(pictures + "/notes.txt", "words");
    // The type is judged by the name's ending: picture.webp and jpg do not exist, yet they count
    // as an unknown type and not as unreadable, and "jpg" without a dot is no ending. An unknown
    // type gives two messages in this order, an unreadable file just the second. The contents must
    // also fit the ending, so real.jpg fails although it holds a good picture.
    const struct {
        std::string path;
        PictureResult result;
        std::vector<std::string> messages;
    } cases[] = {
        {pictures + "/notes.txt", PictureResult::kUnknownType, {kUnknownType, kUnableToOpen}},
        {pictures + "/picture.webp", PictureResult::kUnknownType, {kUnknownType, kUnableToOpen}},
        {pictures + "/jpg", PictureResult::kUnknownType, {kUnknownType, kUnableToOpen}},
        {pictures + "/broken.png", PictureResult::kUnreadable, {kUnableToOpen}},
        {pictures + "/real.jpg", PictureResult::kUnreadable, {kUnableToOpen}},
        {pictures + "/missing.gif", PictureResult::kUnreadable, {kUnableToOpen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The window is told what to say; the desk shows no box itself.
        DialogAnswers answers;
        // Emptied for each case, because the messages are compared as a whole list.
        host.errors.clear();
        EXPECT_EQ(photo->OpenChosenPicture(c.path), c.result);
        EXPECT_EQ(host.errors, c.messages);
        EXPECT_TRUE(answers.asked.empty());
        // Quietly when the writer did not choose the file.
        host.errors.clear();
        // Gives the same result as OpenChosenPicture() but sends the host no message.
        EXPECT_EQ(photo->OpenPicture(c.path, true, PhotoStyle::kNormal), c.result);
        EXPECT_TRUE(host.errors.empty());

        EXPECT_EQ(photo->FolderPath(), folder);
        EXPECT_EQ(ReadFile(folder + "/photo.png"), shown);
        EXPECT_EQ(ReadFile(folder + "/original.png"), ReadFile(first));
        EXPECT_EQ(0, memcmp(photo->Picture().ConvertToImage().GetData(), picture.GetData(),
                            155 * 140 * 3));
    }
    std::vector<std::string> folders;
    platform::ListSubFolders(project, folders, false);
    // The one folder is the first picture's; a failed open must not leave another behind.
    EXPECT_EQ(folders.size(), 1u);
}

TEST_F(PoloroidTest, ASecondPictureReusesTheFolderAndReplacesTheOriginal) {
    Poloroid* photo = back->AddPhotoAt(-1.2, 0);
    const std::string gif =
        Picture("first.gif", Pattern(160, 140, [](int, int) { return wxColour(255, 0, 0); }),
                wxBITMAP_TYPE_GIF);
    ASSERT_EQ(photo->OpenChosenPicture(gif), PictureResult::kOpened);
    const std::string folder = photo->FolderPath();
    ASSERT_TRUE(platform::FileExists(folder + "/original.gif"));
    // A GIF original restyles like any other.
    ASSERT_TRUE(photo->RestylePicture(PhotoStyle::kBlackAndWhite));
    const Rgb grey = PixelOf(PhotoPng(*photo), 5, 5);  // GIF's palette is near enough red
    EXPECT_EQ(grey, (Rgb{grey.red, grey.red, grey.red}));
    // Pure red turns into 0.299 * 255, about 76; the margin covers the GIF's palette.
    EXPECT_NEAR(grey.red, 76, 3);

    // The order matters: each row's "gone" is the "kept" of the row before, starting from the GIF
    // above. A new kind of picture must take the old original away, or the folder would hold two.
    const struct {
        const char* name;
        wxBitmapType type;
        const char* kept;
        const char* gone;
    } cases[] = {{"second.png", wxBITMAP_TYPE_PNG, "original.png", "original.gif"},
                 {"third.jpg", wxBITMAP_TYPE_JPEG, "original.jpg", "original.png"},
                 {"fourth.bmp", wxBITMAP_TYPE_BMP, "original.bmp", "original.jpg"}};
    int blue = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Blue runs 70, 130, 190, far enough apart that the previous picture cannot pass within
        // the tolerance of 4.
        blue += 60;
        const std::string path = Picture(
            c.name, Pattern(160, 140, [blue](int, int) { return wxColour(0, 0, blue); }), c.type);
        ASSERT_EQ(photo->OpenChosenPicture(path), PictureResult::kOpened);
        EXPECT_EQ(photo->FolderPath(), folder);
        EXPECT_EQ(photo->FolderName(), "pic_0.pic");
        EXPECT_EQ(ReadFile(folder + "/" + c.kept), ReadFile(path));
        EXPECT_FALSE(platform::FileExists(folder + "/" + c.gone));
        EXPECT_NEAR(PhotoPng(*photo).GetBlue(70, 70), blue, 4);
    }
    // A second photo takes the next folder.
    Poloroid* other = back->AddPhotoAt(-1.2, 0.5);
    ASSERT_EQ(other->OpenChosenPicture(Png("other.png")), PictureResult::kOpened);
    EXPECT_EQ(other->FolderName(), "pic_1.pic");
}

TEST_F(PoloroidTest, AFailedCopyKeepsTheOldPicture) {
    Poloroid* photo = back->AddPhotoAt(-1.2, 0);
    const std::string first = Png("first.png");
    ASSERT_EQ(photo->OpenChosenPicture(first), PictureResult::kOpened);
    const std::string folder = photo->FolderPath();
    const std::string shown = ReadFile(folder + "/photo.png");
    // A folder where the copy should go cannot be replaced by a file.
    ASSERT_TRUE(platform::EnsureFolder(folder + "/original.jpg"));
    // With a file inside, the folder cannot simply be removed as an empty one could, so the copy
    // is sure to fail.
    WriteFile(folder + "/original.jpg/inside", "x");

    const std::string second =
        Picture("second.jpg", Pattern(160, 140, [](int, int) { return wxColour(0, 200, 0); }),
                wxBITMAP_TYPE_JPEG);
    EXPECT_EQ(photo->OpenChosenPicture(second), PictureResult::kUnreadable);
    EXPECT_EQ(host.errors, std::vector<std::string>{kUnableToOpen});
    // The order this protects: the old original has another ending, and may go only once the new
    // copy is in place. Removing it first would leave the photo with no original after a failure
    // like this one.
    EXPECT_EQ(ReadFile(folder + "/original.png"), ReadFile(first));
    EXPECT_EQ(ReadFile(folder + "/photo.png"), shown);
    EXPECT_TRUE(photo->RestylePicture(PhotoStyle::kSepia)) << "the old original is still there";
}

TEST_F(PoloroidTest, AProjectNotOnDiskGetsNoPhotoFolder) {
    host.project_folder.clear();
    // The picture itself is good and lies outside the project, so the failure comes from the
    // missing project folder alone.
    const std::string path = Png("first.png");
    const std::string here = wxGetCwd().utf8_string();
    Poloroid* photo = back->AddPhotoAt(-1.2, 0);
    EXPECT_EQ(photo->OpenChosenPicture(path), PictureResult::kUnreadable);
    EXPECT_EQ(host.errors, std::vector<std::string>{kUnableToOpen});
    // With an empty project folder, a bare folder name would be taken relative to the current
    // folder, so that is where a stray one would turn up.
    EXPECT_FALSE(platform::FolderExists(here + "/pic_0.pic"));
    EXPECT_TRUE(photo->FolderPath().empty());
    EXPECT_TRUE(photo->FolderName().empty());
    EXPECT_FALSE(photo->Picture().IsOk());
}

TEST_F(PoloroidTest, TheChooserAsksForAPicture) {
    Poloroid* photo = back->AddPhotoAt(-1.2, 0);
    DialogAnswers answers;  // the writer cancels
    EXPECT_EQ(photo->ChoosePicture(), PictureResult::kCancelled);
    EXPECT_TRUE(host.errors.empty());
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].message, "Choose a picture to open");
    // wxWidgets reads this as pairs of label and patterns divided by "|", so the text is compared
    // whole, spacing included. The last pair admits any file, so the writer can still choose one
    // of an unknown type.
    EXPECT_EQ(answers.asked[0].wildcard,
              "All Picture Files|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff;*.gif|Jpeg Files "
              "(*.jpg;*.jpeg) |*.jpg;*.jpeg|Png files (*.png)|*.png|Bitmap files "
              "(*.bmp)|*.bmp|TIFF Files (*.tif;*.tiff)|*.tif;*.tiff|Giff File "
              "(*.gif)|*.gif|Any file (*.*)|*.*");
    EXPECT_EQ(answers.asked[0].parent, frame);
    // The photo stays with an empty frame.
    EXPECT_TRUE(photo->FolderName().empty());
    EXPECT_FALSE(photo->Picture().IsOk());
    // An empty frame is recorded with an empty "dir", which is also what a later load gets back.
    EXPECT_EQ(std::get<PhotoRecord>(photo->Record()).dir, "");
    std::vector<std::string> folders;
    platform::ListSubFolders(project, folders, false);
    EXPECT_TRUE(folders.empty());
}

// A new photo whose chooser the writer cancels goes again: no empty frame
// stays on the desk, none is saved and no folder is left in the project.
TEST_F(PoloroidTest, ANewPhotoWithoutAPictureLeavesNothingBehind) {
    const struct {
        const char* name;
        std::function<void()> add;
    } cases[] = {
        {"Add Picture", [this] { EXPECT_FALSE(back->AddPictureFromChooser()); }},
        {"dragged from the menu",
         [this] {
             back->StartDragNewPhoto();
             Mouse(wxEVT_MOTION, 100, 300);
             Mouse(wxEVT_LEFT_UP, 100, 300);
             // Gives events and timers set off by the release the chance to run, so the checks see
             // the final state.
             wxMilliSleep(30);
             penwick::test::Yield();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A bystander: the new photo must go while the item that was already there stays.
        NoteWindow* note = back->AddNoteAt(-1.2, 0.4, "yellow");
        DialogAnswers answers;  // the writer cancels
        c.add();
        EXPECT_EQ(answers.Messages(), std::vector<std::string>{"Choose a picture to open"});
        ASSERT_EQ(back->DeskList(0).size(), 1u);
        EXPECT_EQ(back->DeskList(0)[0].get(), note);
        // Neither the note placed by the program nor the photo that came and went may leave
        // something to undo.
        EXPECT_TRUE(host.undo.empty());
        std::vector<std::string> folders;
        platform::ListSubFolders(project, folders, false);
        EXPECT_TRUE(folders.empty());
        // The next case expects exactly one item, so the desk is emptied here.
        back->ClearDesks();
    }
}

TEST_F(PoloroidTest, TheFrameAndPictureArePainted) {
    const std::string path =
        Picture("red.png", Pattern(155, 140, [](int, int) { return wxColour(220, 20, 20); }),
                wxBITMAP_TYPE_PNG);
    Poloroid* empty = back->AddPhotoAt(-1.25, 0.6);
    Poloroid* photo = back->AddPhotoAt(-1.25, -0.6);
    ASSERT_EQ(photo->OpenChosenPicture(path), PictureResult::kOpened);
    const wxImage shown = Render();
    const wxPoint at = photo->PixelPosition();
    EXPECT_EQ(PixelOf(shown, at.x + 10, at.y + 10), (Rgb{220, 20, 20}));
    // The picture starts 10 pixels into the frame, so its last pixel is at 10 + 155 - 1 = 164
    // across and 10 + 140 - 1 = 149 down.
    EXPECT_EQ(PixelOf(shown, at.x + 164, at.y + 149), (Rgb{220, 20, 20}));
    // The frame around the picture is light; so is an empty frame's window.
    const wxPoint blank = empty->PixelPosition();
    // Offset (90, 165) is below the picture but within the 180 pixel frame, and must look the same
    // with or without a picture.
    EXPECT_EQ(PixelOf(shown, at.x + 90, at.y + 165), PixelOf(shown, blank.x + 90, blank.y + 165));
    EXPECT_GT(Grey(PixelOf(shown, at.x + 90, at.y + 165)), 150);
    EXPECT_NE(PixelOf(shown, blank.x + 80, blank.y + 80), (Rgb{220, 20, 20}));
}

TEST_F(PoloroidTest, DeletingAndUndoingBringsThePhotoBack) {
    Poloroid* photo = back->AddPhotoAt(-1.2, 0.3);
    ASSERT_EQ(photo->OpenPicture(Png("kept.png"), true, PhotoStyle::kSepia),
              PictureResult::kOpened);
    const std::string folder = photo->FolderPath();
    back->SetTextTarget(photo);
    ASSERT_TRUE(back->DeleteFocusedItem());
    EXPECT_TRUE(back->DeskList(0).empty());
    EXPECT_TRUE(platform::FolderExists(folder)) << "kept while the deletion can be undone";

    EXPECT_EQ(host.undo.undo(), UndoResult::kUndone);
    ASSERT_EQ(back->DeskList(0).size(), 1u);
    // The same object comes back, not a copy made from its record, so pointers to it hold across
    // the deletion and its undoing.
    EXPECT_EQ(back->DeskList(0)[0].get(), photo);
    EXPECT_TRUE(platform::FileExists(folder + "/photo.png"));
    EXPECT_TRUE(photo->Picture().IsOk());
    EXPECT_DOUBLE_EQ(photo->U(), -1.2);
    // Succeeds only if the original outlived the deletion too, not just photo.png.
    EXPECT_TRUE(photo->RestylePicture(PhotoStyle::kNormal));
}

TEST_F(PoloroidTest, ADroppedDeletionDeletesThePhotoFolder) {
    const struct {
        // Two ways for the deletion to stop being undoable: the records are cleared, or a newer
        // action takes its place. From then on nothing can bring the photo back, so its folder
        // goes too.
        const char* name;
        std::function<void()> drop;
    } cases[] = {
        {"the stack cleared", [this] { host.undo.clear(); }},
        {"another action", [this] { back->AddNextNote(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A second photo that is not deleted, to show that only the deleted one's folder goes.
        Poloroid* keep = back->AddPhotoAt(-1.2, 0.5);
        ASSERT_EQ(keep->OpenChosenPicture(Png("keep.png")), PictureResult::kOpened);
        const std::string kept = keep->FolderPath();
        Poloroid* photo = back->AddPhotoAt(-1.2, 0);
        ASSERT_EQ(photo->OpenChosenPicture(Png("gone.png")), PictureResult::kOpened);
        const std::string folder = photo->FolderPath();
        back->SetTextTarget(photo);
        ASSERT_TRUE(back->DeleteFocusedItem());
        c.drop();
        EXPECT_FALSE(platform::FolderExists(folder));
        EXPECT_TRUE(platform::FileExists(kept + "/photo.png"));
        // In the second case the added note has left a record of its own; it goes before the desks
        // are emptied.
        host.undo.clear();
        back->ClearDesks();
        // Emptying the desks drops the items without deleting them in the writer's sense, so their
        // folders must stay on disk.
        EXPECT_TRUE(platform::FileExists(kept + "/photo.png"))
            << "clearing the desks keeps the project's photos";
    }
}

TEST_F(PoloroidTest, PhotosSurviveSaveAndLoad) {
    for (int desk = 0; desk < kDeskCount; ++desk) {
        ASSERT_TRUE(platform::EnsureFolder(DeskFolder(project, desk)));
    }
    back->AddNoteAt(-1.3, -0.5, "green");
    Poloroid* shown = back->AddPhotoAt(0.5, 0.25);
    ASSERT_EQ(shown->OpenPicture(Png("shown.png"), true, PhotoStyle::kBlackAndWhite),
              PictureResult::kOpened);
    back->AddPhotoAt(-1.2, 0.75);  // cancelled: an empty frame
    // Copied before loading, because LoadNotes() replaces the items on the desk and "shown" is not
    // used after it.
    const wxImage picture = shown->Picture().ConvertToImage();
    ASSERT_TRUE(back->SaveNotes(DeskFolder(project, 0)));

    const std::string file = ReadFile(NotesFilePath(DeskFolder(project, 0)));
    EXPECT_NE(file.find("<Photo x=\"0.5\" y=\"0.25\" text=\"\" zoom=\"1.000000\" ox=\"0\" "
                        "oy=\"0\" dir=\"pic_0.pic\"/>"),
              std::string::npos)
        << file;
    // The empty frame is saved as well, with a "dir" that is present but empty.
    EXPECT_NE(file.find("dir=\"\""), std::string::npos) << file;

    // Zoom and offsets written by another copy come back as they were.
    WriteFile(NotesFilePath(DeskFolder(project, 2)),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<notes>"
              "<Photo x=\"-1.1\" y=\"0.4\" text=\"\" zoom=\"1.500000\" ox=\"3\" oy=\"-4\" "
              "dir=\"pic_0.pic\"/><Photo x=\"1.2\" y=\"0\" text=\"\" ox=\"7\"/></notes>");

    ASSERT_TRUE(back->LoadNotes(project));
    ASSERT_EQ(back->DeskList(0).size(), 3u);
    EXPECT_STREQ(back->DeskList(0)[0]->kind_name(), "Sticky");
    auto* loaded = static_cast<Poloroid*>(back->DeskList(0)[1].get());
    // static_cast checks nothing at run time, so the kind is confirmed before the members of a
    // photo are used.
    ASSERT_STREQ(loaded->kind_name(), "Photo");
    // The record's values are x, y, text, zoom, the two offsets and the folder's name. The style
    // is not among them: the black and white look returns because photo.png already holds it.
    EXPECT_EQ(std::get<PhotoRecord>(loaded->Record()),
              (PhotoRecord{0.5, 0.25, "", 1.0, 0, 0, "pic_0.pic"}));
    EXPECT_EQ(loaded->FolderPath(), project + "/pic_0.pic");
    ASSERT_TRUE(loaded->Picture().IsOk());
    EXPECT_EQ(
        0, memcmp(loaded->Picture().ConvertToImage().GetData(), picture.GetData(), 155 * 140 * 3));
    auto* empty = static_cast<Poloroid*>(back->DeskList(0)[2].get());
    EXPECT_EQ(std::get<PhotoRecord>(empty->Record()), (PhotoRecord{-1.2, 0.75, "", 1.0, 0, 0, ""}));
    EXPECT_FALSE(empty->Picture().IsOk());

    ASSERT_EQ(back->DeskList(2).size(), 2u);
    EXPECT_EQ(std::get<PhotoRecord>(back->DeskList(2)[0]->Record()),
              (PhotoRecord{-1.1, 0.4, "", 1.5, 3, -4, "pic_0.pic"}));
    // "ox" without "oy" keeps the offsets at 0.
    EXPECT_EQ(std::get<PhotoRecord>(back->DeskList(2)[1]->Record()),
              (PhotoRecord{1.2, 0, "", 1.0, 0, 0, ""}));

    // Written again, the desk's file is the same.
    back->SetDesk(2);
    // Read before saving, which writes over this same file.
    const std::string before = ReadFile(NotesFilePath(DeskFolder(project, 2)));
    ASSERT_TRUE(back->SaveNotes(DeskFolder(project, 2)));
    // Compared as parsed records and not as text: the file above was written by hand and leaves
    // out attributes, so its bytes may differ while its meaning is the same.
    EXPECT_EQ(ReadNotesFile(NotesFilePath(DeskFolder(project, 2))), ParseNotes(before));
}

TEST_F(PoloroidTest, AMissingPhotoFolderIsMadeAgain) {
    ASSERT_TRUE(platform::EnsureFolder(DeskFolder(project, 0)));
    // Names a folder that does not exist. The load must still succeed and give an empty frame that
    // remembers the name.
    WriteFile(NotesFilePath(DeskFolder(project, 0)),
              "<notes><Photo x=\"-1.2\" y=\"0\" text=\"\" dir=\"pic_5.pic\"/></notes>");
    ASSERT_TRUE(back->LoadNotes(project));
    ASSERT_EQ(back->DeskList(0).size(), 1u);
    auto* photo = static_cast<Poloroid*>(back->DeskList(0)[0].get());
    EXPECT_FALSE(photo->Picture().IsOk());
    ASSERT_EQ(photo->OpenChosenPicture(Png("again.png")), PictureResult::kOpened);
    // The remembered name is used again, although pic_0.pic is free, so the notes file stays
    // right.
    EXPECT_EQ(photo->FolderName(), "pic_5.pic");
    EXPECT_TRUE(platform::FileExists(project + "/pic_5.pic/photo.png"));
}

TEST_F(PoloroidTest, APhotoFolderOutsideTheProjectIsNeverTouched) {
    const std::string outside = MakeScratchFolder("outside");
    const std::string elsewhere = MakeScratchFolder("elsewhere");
    // A real picture waits in both outside folders, so an empty frame after loading means the
    // folder was refused and not merely found empty.
    ASSERT_TRUE(Pattern(155, 140, Blocks)
                    .SaveFile(wxString::FromUTF8(outside + "/photo.png"), wxBITMAP_TYPE_PNG));
    WriteFile(elsewhere + "/photo.png", ReadFile(outside + "/photo.png"));
    ASSERT_TRUE(platform::EnsureFolder(DeskFolder(project, 0)));
    // The two ways out of the project: a relative path that climbs with "..", and for the second
    // photo an absolute path.
    const std::string escape = "../" + platform::FileNameOf(outside);
    WriteFile(NotesFilePath(DeskFolder(project, 0)),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<notes><Photo x=\"-1.2\" y=\"0\" "
              "text=\"\" dir=\"" +
                  escape + "\"/><Photo x=\"-1.2\" y=\"0.5\" text=\"\" dir=\"" + elsewhere +
                  "\"/></notes>");
    ASSERT_TRUE(back->LoadNotes(project));
    ASSERT_EQ(back->DeskList(0).size(), 2u);
    // From the last item down, because each deletion shortens the list and would shift the items
    // after it.
    for (int i = 1; i >= 0; --i) {
        auto* photo = static_cast<Poloroid*>(back->DeskList(0)[i].get());
        EXPECT_FALSE(photo->Picture().IsOk());
        EXPECT_TRUE(photo->FolderPath().empty());
        back->SetTextTarget(photo);
        ASSERT_TRUE(back->DeleteFocusedItem());
        // Dropping the deletion is the moment a photo's folder is removed from disk, so this is
        // the step that could reach the outside folders. The empty FolderPath() checked above is
        // what leaves it nothing to remove.
        host.undo.clear();
    }
    EXPECT_TRUE(platform::FileExists(outside + "/photo.png"));
    EXPECT_TRUE(platform::FileExists(elsewhere + "/photo.png"));
}

}  // namespace
