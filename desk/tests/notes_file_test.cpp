// The desk's notes file: what is written byte for byte, what is read back,
// the reading order, missing attributes, damaged files and failed saves.
#include "desk/notes_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_home.h"

// Readable failure messages. Found by argument-dependent lookup, so they
// sit beside the records, in the global namespace.
void PrintTo(const NoteRecord& note, std::ostream* out) {
    *out << "Sticky{x=" << note.x << " y=" << note.y
         << " text=" << testing::PrintToString(note.text) << " colour=" << note.colour
         << " scratched=" << note.scratched << "}";
}

void PrintTo(const PhotoRecord& photo, std::ostream* out) {
    *out << "Photo{x=" << photo.x << " y=" << photo.y
         << " text=" << testing::PrintToString(photo.text) << " zoom=" << photo.zoom
         << " ox=" << photo.ox << " oy=" << photo.oy << " dir=" << photo.dir << "}";
}

namespace {

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

NoteRecord Note(double x, double y, std::string text, std::string colour, int scratched = 0) {
    NoteRecord note;
    note.x = x;
    note.y = y;
    note.text = std::move(text);
    note.colour = std::move(colour);
    note.scratched = scratched;
    return note;
}

PhotoRecord Photo(double x, double y, double zoom, int ox, int oy, std::string dir) {
    PhotoRecord photo;
    photo.x = x;
    photo.y = y;
    photo.zoom = zoom;
    photo.ox = ox;
    photo.oy = oy;
    photo.dir = std::move(dir);
    return photo;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// ---------------------------------------------------------------------------
// Round trip and the bytes written

TEST(NotesFile, EveryFieldOfNotesAndPhotosSurvivesASaveAndReload) {
    const std::string tricky =
        "<b> & \"quoted\" 'single'\nsecond line\r\n\ttabbed caf\xC3\xA9 \xF0\x9F\x93\x8C "
        "50% %s %d";
    // Texts that look like markup must come back as typed, not decoded.
    const std::string literal = "&lt; &amp; &#10; &#x41; &quot; &eacute; &";
    DeskItems written = {
        Note(-1.25, 0.5, tricky, "yellow", 0),  Photo(1.3, -0.6, 1.25, 12, -7, "pic_0.pic"),
        Note(0.05, -1.5, literal, "purple", 7), Photo(-1.5, 1.5, 0.5, 0, 3, ""),
        Note(1e-07, 123456, "", "red", 1),
    };
    std::string path = NotesFilePath(MakeScratchFolder("roundtrip"));
    ASSERT_TRUE(WriteNotesFile(path, written));

    // Notes are read before photos, each kind in file order.
    DeskItems expected = {written[0], written[2], written[4], written[1], written[3]};
    EXPECT_EQ(ReadNotesFile(path), expected);
}

TEST(NotesFile, WritesTheDocumentExactly) {
    PhotoRecord photo = Photo(1.5, 0, 1, 4, -2, "pic_3.pic");
    DeskItems items = {Note(0.05, -1.25, "a & <b>\n\"c\"", "yellow", 3), photo};
    std::string path = NotesFilePath(MakeScratchFolder("bytes"));
    ASSERT_TRUE(WriteNotesFile(path, items));
    EXPECT_EQ(ReadFile(path),
              std::string(kDeclaration) +
                  "<notes>"
                  "<Sticky x=\"0.05\" y=\"-1.25\" text=\"a &amp; &lt;b&gt;&#10;&quot;c&quot;\" "
                  "colour=\"yellow\" scratched=\"3\"/>"
                  "<Photo x=\"1.5\" y=\"0\" text=\"\" zoom=\"1.000000\" ox=\"4\" oy=\"-2\" "
                  "dir=\"pic_3.pic\"/>"
                  "</notes>\n");
}

TEST(NotesFile, AnEmptyDeskIsAnEmptyNotesElement) {
    std::string path = NotesFilePath(MakeScratchFolder("empty"));
    ASSERT_TRUE(WriteNotesFile(path, {}));
    EXPECT_EQ(ReadFile(path), std::string(kDeclaration) + "<notes/>\n");
    EXPECT_TRUE(ReadNotesFile(path).empty());
}

// ---------------------------------------------------------------------------
// Numbers

TEST(NotesFileNumbers, CoordinatesAreWrittenWithSixSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},          {-1.25, "-1.25"}, {1e-07, "1e-07"},   {123456789, "1.23457e+08"},
        {0.05, "0.05"},        {0, "0"},         {100000, "100000"}, {1e6, "1e+06"},
        {1.0 / 3, "0.333333"}, {-1.5, "-1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatCoordinate(c.value), c.text) << c.value;
    }
}

TEST(NotesFileNumbers, ZoomIsTheFloatWithSixDecimals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1.000000"},
        {1.25, "1.250000"},
        {0.1, "0.100000"},
        {1.0 / 3, "0.333333"},
        {0.0000004, "0.000000"},
        {-2, "-2.000000"},
        // 16777217 has no float; the nearest one is written.
        {16777217, "16777216.000000"},
        // Beyond the largest float (a damaged file's zoom), the largest is
        // written, which reads back as itself; not "inf", which would not.
        {1e308, "340282346638528859811704183484516925440.000000"},
        {-1e39, "-340282346638528859811704183484516925440.000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatZoom(c.value), c.text) << c.value;
        EXPECT_EQ(FormatZoom(ParseDecimal(FormatZoom(c.value))), c.text) << c.value;
    }
}

TEST(NotesFileNumbers, ReadingTakesTheLongestDecimalPrefixLikeTheCLibrary) {
    const struct {
        const char* text;
        double value;
    } decimals[] = {
        {"0.5", 0.5},
        {"  -1.25", -1.25},
        {"+2", 2},
        {"1e-07", 1e-07},
        {".5", 0.5},
        {"1.5cm", 1.5},
        {"1,5", 1},
        {"abc", 0},
        {"", 0},
        {"+-1", 0},
        {"1e999", 0},
        {"1e308", 1e308},
        // A place must be a number: "not a number" and the infinities are none.
        {"nan", 0},
        {"NaN", 0},
        {"-nan(1)", 0},
        {"inf", 0},
        {"-Infinity", 0},
    };
    for (const auto& c : decimals) {
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
    }
    const struct {
        const char* text;
        int value;
    } integers[] = {
        {"12", 12},
        {" -3", -3},
        {"+4", 4},
        {"7.9", 7},
        {"x", 0},
        {"", 0},
        {"0x10", 0},
        {"99999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : integers) {
        EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

// ---------------------------------------------------------------------------
// Reading

// The reader puts the elements of a file with a declaration inside "?xml".
TEST(NotesFileReading, ReadsFilesWithAndWithoutTheDeclaration) {
    const std::string body =
        "<notes><Sticky x=\"0.25\" y=\"-1\" text=\"hi\" colour=\"green\" scratched=\"2\"/>"
        "<Photo x=\"1.2\" y=\"0.3\" text=\"\" zoom=\"0.750000\" ox=\"5\" oy=\"6\" "
        "dir=\"pic_1.pic\"/></notes>";
    const DeskItems expected = {Note(0.25, -1, "hi", "green", 2),
                                Photo(1.2, 0.3, 0.75, 5, 6, "pic_1.pic")};
    for (const std::string& file :
         {body, kDeclaration + body, "<?xml version='1.0'?>\r\n<!-- desk -->\r\n" + body}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ParseNotes(file), expected);
    }
}

// Character references in a note's text name a character only when they
// are "&#" or "&#x", digits and ";", and the character exists.
TEST(NotesFileReading, CharacterReferencesAreDecodedOnlyWhenWhole) {
    const struct {
        const char* in_file;
        const char* text;
    } cases[] = {
        {"a&#10;b", "a\nb"},
        {"&#x41;&#X42;&#0000067;", "ABC"},
        {"&amp;&#65;", "&A"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#12a;", "&#12a;"},
        {"&#0;", "&#0;"},
        {"&#xD800;", "&#xD800;"},
        {"&#1114112;", "&#1114112;"},
        {"&#65", "&#65"},
        {"&#6 5;", "&#6 5;"},
        {"ends with &#", "ends with &#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in_file);
        const DeskItems read = ParseNotes(std::string("<notes><Sticky x=\"0\" y=\"0\" text=\"") +
                                          c.in_file + "\" colour=\"blue\"/></notes>");
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(std::get<NoteRecord>(read[0]).text, c.text);
    }
}

// A note's text shows as UTF-8 in the window, and a text that is none would
// show empty and be saved so: one in the Windows code page is read as that.
TEST(NotesFileReading, ATextInTheWindowsCodePageIsReadAsItsCharacters) {
    const DeskItems read = ParseNotes(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<notes><Sticky x=\"0\" y=\"0\" "
        "text=\"caf\xE9 \x93quoted\x94\" colour=\"blue\"/></notes>");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(std::get<NoteRecord>(read[0]).text, "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D");
}

TEST(NotesFileReading, AllNotesComeBeforeAllPhotos) {
    const std::string file =
        "<notes>"
        "<Photo x=\"1\" y=\"0\" text=\"\" dir=\"pic_0.pic\"/>"
        "<Sticky x=\"2\" y=\"0\" text=\"first\" colour=\"blue\"/>"
        "<Photo x=\"3\" y=\"0\" text=\"\" dir=\"pic_1.pic\"/>"
        "<Sticky x=\"4\" y=\"0\" text=\"second\" colour=\"pink\"/>"
        "</notes>";
    const DeskItems expected = {Note(2, 0, "first", "blue"), Note(4, 0, "second", "pink"),
                                Photo(1, 0, 1, 0, 0, "pic_0.pic"),
                                Photo(3, 0, 1, 0, 0, "pic_1.pic")};
    EXPECT_EQ(ParseNotes(file), expected);
}

// Elements lacking a required attribute are skipped; optional ones keep
// their defaults; the other elements of the file still load.
TEST(NotesFileReading, MissingAttributesSkipTheElementOrKeepDefaults) {
    const struct {
        const char* element;
        std::vector<DeskItem> items;
    } cases[] = {
        {"<Sticky y=\"1\" text=\"t\" colour=\"blue\"/>", {}},
        {"<Sticky x=\"1\" text=\"t\" colour=\"blue\"/>", {}},
        {"<Sticky x=\"1\" y=\"1\" colour=\"blue\"/>", {}},
        {"<Sticky x=\"1\" y=\"1\" text=\"t\"/>", {}},
        {"<Sticky x=\"1\" y=\"2\" text=\"\" colour=\"\"/>", {Note(1, 2, "", "")}},
        {"<Sticky x=\"1\" y=\"2\" text=\"t\" colour=\"blue\" scratched=\"9\"/>",
         {Note(1, 2, "t", "blue", 0)}},
        {"<Sticky x=\"\" y=\"two\" text=\"t\" colour=\"blue\"/>", {Note(0, 0, "t", "blue")}},
        {"<Photo y=\"1\" text=\"\"/>", {}},
        {"<Photo x=\"1\" text=\"\"/>", {}},
        {"<Photo x=\"1\" y=\"1\"/>", {}},
        {"<Photo x=\"1\" y=\"2\" text=\"\"/>", {Photo(1, 2, 1, 0, 0, "")}},
        // One offset without the other keeps both at 0.
        {"<Photo x=\"1\" y=\"2\" text=\"\" ox=\"5\"/>", {Photo(1, 2, 1, 0, 0, "")}},
        {"<Photo x=\"1\" y=\"2\" text=\"\" oy=\"5\"/>", {Photo(1, 2, 1, 0, 0, "")}},
        // A photo has no text of its own.
        {"<Photo x=\"1\" y=\"2\" text=\"words\" zoom=\"2\"/>", {Photo(1, 2, 2, 0, 0, "")}},
        // The folder is deleted with the photo: only a plain folder name.
        {"<Photo x=\"1\" y=\"2\" text=\"\" dir=\"../../elsewhere\"/>", {Photo(1, 2, 1, 0, 0, "")}},
        {"<Photo x=\"1\" y=\"2\" text=\"\" dir=\"..\"/>", {Photo(1, 2, 1, 0, 0, "")}},
        {"<Photo x=\"1\" y=\"2\" text=\"\" dir=\"/tmp\"/>", {Photo(1, 2, 1, 0, 0, "")}},
    };
    const DeskItem neighbour = Note(-1, -1, "kept", "yellow");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        DeskItems expected = {neighbour};
        expected.insert(expected.end(), c.items.begin(), c.items.end());
        EXPECT_EQ(ParseNotes(std::string("<notes><Sticky x=\"-1\" y=\"-1\" text=\"kept\" "
                                         "colour=\"yellow\"/>") +
                             c.element + "</notes>"),
                  expected);
    }
}

TEST(NotesFileReading, ADamagedFileGivesWhatCouldBeRead) {
    DeskItems items = {Note(0.1, 0.1, "one", "yellow"), Photo(0.2, 0.2, 1, 0, 0, "pic_0.pic"),
                       Note(0.3, 0.3, "three is longer", "blue")};
    std::string path = NotesFilePath(MakeScratchFolder("damaged"));
    ASSERT_TRUE(WriteNotesFile(path, items));
    const std::string whole = ReadFile(path);
    const size_t cut_in_text = whole.find("is longer");
    const size_t end_of_photo = whole.find("<Sticky", whole.find("<Photo"));
    ASSERT_NE(cut_in_text, std::string::npos);
    ASSERT_NE(end_of_photo, std::string::npos);

    const struct {
        std::string bytes;
        DeskItems items;
    } cases[] = {
        // Cut inside the last note's text: that note is dropped.
        {whole.substr(0, cut_in_text), {items[0], items[1]}},
        // Cut after whole elements: no end tags needed.
        {whole.substr(0, end_of_photo), {items[0], items[1]}},
        {whole.substr(0, whole.find("</notes>")), {items[0], items[2], items[1]}},
        {whole.substr(0, whole.find("<notes>") + 3), {}},
        {"", {}},
        {"not xml at all & < >", {}},
        {std::string(kDeclaration) + "<desk><Sticky x=\"1\" y=\"1\" text=\"t\" colour=\"blue\"/>"
                                     "</desk>",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ParseNotes(c.bytes), c.items);
    }
}

TEST(NotesFileReading, ALongTextWithoutASemicolonIsReadInOnePass) {
    // Character references end at a ";". Looking for it again from every
    // character made a text without one cost its length squared: a note of
    // 8 MB took many minutes to load, the desk never came up, and the
    // suite's time limit ends this test long before.
    const std::string text = std::string(8 << 20, 'a') + "&#10;b";
    const DeskItems items = ParseNotes("<notes><Sticky x=\"0\" y=\"0\" text=\"" + text +
                                       "\" colour=\"yellow\"/></notes>");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<NoteRecord>(items[0]).text, std::string(8 << 20, 'a') + "\nb");
}

TEST(NotesFileReading, AMissingFileIsAnEmptyDesk) {
    std::string folder = MakeScratchFolder("missing");
    EXPECT_TRUE(ReadNotesFile(NotesFilePath(folder)).empty());
    EXPECT_TRUE(ReadNotesFile(folder).empty());  // a folder, not a file
}

TEST(NotesFileReading, ReadsTheFourDesksOfAWorkingFolder) {
    std::string project = MakeScratchFolder("project");
    const DeskItems desk0 = {Note(0, 0, "zero", "yellow")};
    const DeskItems desk2 = {Note(1, 1, "two", "orange"), Photo(1, 1, 1, 0, 0, "pic_2.pic")};
    for (int desk = 0; desk < kDeskCount; ++desk) {
        std::filesystem::create_directories(DeskFolder(project, desk));
    }
    ASSERT_EQ(DeskFolder(project, 3), project + "/space3");
    ASSERT_TRUE(WriteNotesFile(NotesFilePath(DeskFolder(project, 0)), desk0));
    ASSERT_TRUE(WriteNotesFile(NotesFilePath(DeskFolder(project, 2)), desk2));
    WriteFile(project + "/space3/notes.xml", "<notes><Sticky x=");

    auto desks = ReadProjectDesks(project);
    EXPECT_EQ(desks[0].items, desk0);
    EXPECT_TRUE(desks[1].items.empty());
    EXPECT_EQ(desks[2].items, desk2);
    EXPECT_TRUE(desks[3].items.empty());
    EXPECT_FALSE(desks[0].damaged);
    EXPECT_FALSE(desks[1].damaged) << "no file is an empty desk";
    EXPECT_TRUE(desks[3].damaged);
}

// A file is damaged when it is there but is no whole notes document: saving
// what could be read of it over it would lose the rest.
TEST(NotesFileReading, TellsADamagedFileFromAWholeOne) {
    std::string folder = MakeScratchFolder("whole");
    const std::string path = NotesFilePath(folder);
    ASSERT_TRUE(WriteNotesFile(path, {Note(0.1, 0.1, "one", "yellow")}));
    const std::string whole = ReadFile(path);
    const struct {
        std::string bytes;
        bool damaged;
    } cases[] = {
        {whole, false},
        {std::string(kDeclaration) + "<notes/>", false},
        {"<notes></notes>", false},
        {"", false},
        {" \n\t\r\n", false},
        {whole.substr(0, whole.find("</notes>")), true},
        {whole.substr(0, whole.size() - 3), true},
        {whole.substr(0, 20), true},
        {"not xml at all & < >", true},
        {std::string("\0\x01\xff\xfe<\0n\0", 8), true},
        {std::string(kDeclaration) + "<desk></desk>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteFile(path, c.bytes);
        const NotesFileContents read = ReadNotesFileContents(path);
        EXPECT_EQ(read.damaged, c.damaged);
        EXPECT_EQ(read.items, ParseNotes(c.bytes));
    }

    // Something at the name that cannot be read is damaged too.
    std::remove(path.c_str());
    ASSERT_TRUE(std::filesystem::create_directory(path));
    EXPECT_TRUE(ReadNotesFileContents(path).damaged);
}

// ---------------------------------------------------------------------------
// Failed saves

TEST(NotesFileWriting, AFailedSaveReportsFalseAndLeavesThePreviousFileWhole) {
    std::string folder = MakeScratchFolder("fullDisk");
    std::string path = NotesFilePath(folder);
    ASSERT_TRUE(WriteNotesFile(path, {Note(0, 0, "previous", "yellow")}));
    const std::string previous = ReadFile(path);

    DeskItems many(200, Note(0.5, 0.5, std::string(100, 'w'), "blue"));
    // A file size limit stands in for a full disk: the writes stop part way.
    bool saved_ok = false;
    {
        penwick::test::FileSizeLimit full_disk(4096);
        saved_ok = WriteNotesFile(path, many);
    }

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadFile(path), previous);
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"notes.xml"});
    EXPECT_EQ(ReadNotesFile(path), (DeskItems{Note(0, 0, "previous", "yellow")}));
}

TEST(NotesFileWriting, AMissingDeskFolderIsReportedAndNothingIsCreated) {
    std::string folder = MakeScratchFolder("noDesk") + "/space1";
    EXPECT_FALSE(WriteNotesFile(NotesFilePath(folder), {Note(0, 0, "t", "yellow")}));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
