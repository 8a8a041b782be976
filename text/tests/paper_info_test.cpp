/*
 * Checks that paper settings survive a trip through an XML file, that a bad file is refused whole,
 * and that a folder index is listed in a fixed order. Made-up input is written to a scratch folder
 * first and read back through PaperInfo or ReadPaperFolder; two tests read the papers under
 * resources/paper instead. Tests of refused reads give some fields marker values beforehand, so
 * that a partial load shows up.
 */
#include "text/paper_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

TEST(PaperFile, WrittenAndReadBackRestoresEveryField) {
    std::string path = MakeScratchFolder("paper") + "/paper.xml";
    PaperInfo written;
    written.width_mm = 148;
    written.height_mm = 210;
    written.visible_lines = false;
    // Angle brackets and the ampersand are XML markup, so this name comes back equal only if
    // writing escapes it and reading undoes that.
    written.name = "A5 <narrow> & plain";
    written.desc = "Caf\xc3\xa9 paper";
    written.lines = 24;
    written.margin_left = 10;
    written.margin_right = 11;
    written.margin_top = 12;
    written.margin_bottom = 13;
    written.caret_para = 3;
    written.caret_char = 17;
    ASSERT_TRUE(written.write_paper(path));
    std::string text = ReadFile(path);
    // With a start position of 0, rfind can match only at index 0, so this is a "starts with"
    // test; the encoding's name is left open.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"", 0), 0u);
    EXPECT_NE(text.find("?>\n<paper><width_mm>148</width_mm><height_mm>210</height_mm>"),
              std::string::npos)
        << "one line after the declaration";

    PaperInfo read;
    ASSERT_TRUE(read.read_paper(path));
    EXPECT_EQ(read.width_mm, 148);
    EXPECT_EQ(read.height_mm, 210);
    EXPECT_FALSE(read.visible_lines);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.desc, written.desc);
    EXPECT_EQ(read.lines, 24);
    EXPECT_EQ(read.margin_left, 10);
    EXPECT_EQ(read.margin_right, 11);
    EXPECT_EQ(read.margin_top, 12);
    EXPECT_EQ(read.margin_bottom, 13);
    EXPECT_EQ(read.caret_para, 3);
    EXPECT_EQ(read.caret_char, 17);
}

TEST(PaperFile, CaretIsTakenOnlyWhenBothValuesAreThere) {
    std::string path = MakeScratchFolder("caret") + "/paper.xml";
    WriteFile(path,
              "<paper><width_mm>148</width_mm><height_mm>210</height_mm><lines>20</lines>"
              "<visible_lines>true</visible_lines><caret_para>4</caret_para></paper>");
    PaperInfo paper;
    // The 9s tell a reset from an untouched field: the file holds caret_para 4 but no caret_char,
    // and both must end as -1, neither 4 nor 9.
    paper.caret_para = 9;
    paper.caret_char = 9;
    ASSERT_TRUE(paper.read_paper(path));
    EXPECT_EQ(paper.lines, 20);
    EXPECT_FALSE(paper.visible_lines) << "only \"1\" shows the lines";
    EXPECT_EQ(paper.caret_para, -1);
    EXPECT_EQ(paper.caret_char, -1);
}

TEST(PaperFile, MissingFileOrElementLeavesThePaperAsItWas) {
    std::string folder = MakeScratchFolder("missing");
    WriteFile(folder + "/other.xml", "<something><lines>3</lines></something>");
    PaperInfo paper;
    paper.lines = 20;
    paper.name = "kept";
    EXPECT_FALSE(paper.read_paper(folder + "/none.xml"));
    // Well-formed XML under another root is refused too: its 3 must not replace the 20 lines set
    // above.
    EXPECT_FALSE(paper.read_paper(folder + "/other.xml"));
    EXPECT_EQ(paper.lines, 20);
    EXPECT_EQ(paper.name, "kept");
    EXPECT_FALSE(paper.write_paper(folder + "/no/such/paper.xml"));
}

// A paper file that was cut short, or holds sizes no paper has, would give
// the pad no room or more than a window can have: it is not read.
TEST(PaperFile, AFileCutShortOrWithSizesNoPaperHasIsNotRead) {
    const auto paper = [](const std::string& width, const std::string& height,
                          const std::string& lines) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<paper><width_mm>" + width +
               "</width_mm><height_mm>" + height + "</height_mm><name>n</name><lines>" + lines +
               "</lines></paper>\n";
    };
    const struct {
        std::string file;
        bool read;
    } cases[] = {
        {paper("148", "210", "20"), true},
        {paper("10", "1000", "10000"), true},
        {paper(" +148", "210", "1"), true},
        {paper("148", "210", "20").substr(0, 80), false},
        {paper("148", "210", "20").substr(0, paper("148", "210", "20").size() - 4), false},
        {paper("-148", "210", "20"), false},
        {paper("148", "-210", "20"), false},
        {paper("148", "210", "-20"), false},
        {paper("0", "0", "0"), false},
        {paper("148", "210", "0"), false},
        {paper("9", "210", "20"), false},
        {paper("148", "1001", "20"), false},
        {paper("148", "210", "10001"), false},
        {paper("2147483647", "2147483647", "2147483647"), false},
        {paper("99999999999999999999", "210", "20"), false},
        {paper("nan", "inf", "1e308"), false},
        {"<paper><lines>20</lines></paper>", false},
    };
    const std::string path = MakeScratchFolder("sizes") + "/paper.xml";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(path, c.file);
        PaperInfo read;
        read.width_mm = 1;
        read.lines = 7;
        EXPECT_EQ(read.read_paper(path), c.read);
        if (!c.read) {
            EXPECT_EQ(read.width_mm, 1) << "left as it was";
            EXPECT_EQ(read.lines, 7) << "left as it was";
        }
    }
}

TEST(PaperFile, EveryShippedPaperIsRead) {
    int papers = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(PENWICK_SOURCE_DIR "/resources/paper")) {
        const std::string path = entry.path().string();
        // The walk also yields directories, and folders.xml is an index, not a paper.
        if (entry.is_regular_file() && entry.path().filename() != "folders.xml") {
            PaperInfo paper;
            EXPECT_TRUE(paper.read_paper(path)) << path;
            ++papers;
        }
    }
    // Without a minimum count, a tree with no papers in it would pass.
    EXPECT_GT(papers, 10);
}

TEST(PaperFile, TheShippedDefaultPaperHasTwentyLines) {
    PaperInfo paper;
    ASSERT_TRUE(
        paper.read_paper(PENWICK_SOURCE_DIR "/resources/paper/int_paper/lined/lined_a5_20.xml"));
    EXPECT_EQ(paper.lines, 20);
    EXPECT_TRUE(paper.visible_lines);
    EXPECT_FALSE(paper.name.empty());
}

TEST(PaperFolder, ListsCompleteFoldersThenCompletePapers) {
    // The trailing slash matters, as file names are appended directly.
    std::string folder = MakeScratchFolder("tree") + "/";
    WriteFile(folder + "folders.xml",
              "<?xml version=\"1.0\"?>\n<folders>"
              "<paper><name>A4</name><desc>d</desc><f>a4.xml</f></paper>"
              "<folder><name>Lined</name><desc>rules</desc><f>lined</f></folder>"
              "<folder><name>Broken</name><f>broken</f></folder>"
              "<paper><name>A5</name><desc>d</desc><f>a5.xml</f></paper>"
              "</folders>");
    // The folder comes first although the index names A4 before it; A4 and A5 keep their order.
    // "Broken" has no desc and is left out, which makes three entries from four. None of the files
    // named in the index exist here, so the index alone decides the list.
    std::vector<PaperFolderEntry> entries = ReadPaperFolder(folder);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].IsFolder());
    EXPECT_EQ(entries[0].sub_folder, "lined");
    EXPECT_EQ(entries[1].file, "a4.xml");
    EXPECT_EQ(entries[2].name, "A5");
    EXPECT_TRUE(ReadPaperFolder(folder + "nowhere/").empty());
}
