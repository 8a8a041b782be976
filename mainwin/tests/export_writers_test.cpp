/*
 * Checks the functions that turn a pad and the notes of four desks into export bytes, and the one
 * that puts those bytes on disk, all without a window. Expected text and RTF are spelled out byte
 * for byte. As a second opinion, some RTF is also given to the separate program unrtf, whose HTML
 * is decoded back to UTF-8 and searched for the original characters; those parts are left out
 * where the program is not installed. The last tests make writing fail in several ways and look at
 * what remains in the folder.
 */
#include "mainwin/export_writers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

namespace {

// The fixed start of every RTF export of a plain pad, byte for byte.
const std::string kRtfStart =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fswiss\\fcharset0 "
    "Arial;}}\r\n"
    "{\\*\\generator Penwick;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";

// A full path, because both access and posix_spawn take it as it is and do not search PATH.
const char kUnrtf[] = "/usr/bin/unrtf";

// Desk 1 has a note of only spaces and tabs, desk 2 none, desk 3 two notes
// (one padded with spaces, kept as typed), desk 4 an empty note.
DeskNoteTexts SampleNotes() {
    return {{{"  \t "}, {}, {"Call Ann", "  buy ink "}, {""}}};
}

// The program's output on stdout, run from an argument vector without a
// shell; empty when it could not be run or failed.
std::string RunProgram(const std::vector<std::string>& args, const std::string& output_path) {
    // These actions are carried out in the child before the program starts: its output goes to the
    // file and its error messages are dropped. The test's own streams stay as they are.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        // The argument vector wants char* and holds no copies, so `args` must stay alive and
        // unchanged until the spawn has returned.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // The null pointer tells the new program where its arguments end.
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order of the tests matters: after a failed spawn there is no child to wait for, and the
    // exit status means something only once waitpid has returned this child and it ended normally.
    // The output is read after that, when it is complete.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return "";
    }
    return ReadFile(output_path);
}

// Appends one code point as one to four bytes. U+20AC takes the third branch: 0xE0 | 2, 0x80 |
// 0x02 and 0x80 | 0x2C give E2 82 AC. Surrogate halves are not looked for, so the caller joins
// them first.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The reader's HTML with its character references turned back into UTF-8.
// The reader gives characters above U+FFFF as the two UTF-16 halves it
// found, one reference each; they are joined here.
std::string DecodeHtmlText(const std::string& html) {
    const std::pair<std::string, char32_t> named[] = {
        {"eacute", 0xE9}, {"euro", 0x20AC}, {"mdash", 0x2014}, {"amp", '&'},
        {"lt", '<'},      {"gt", '>'},      {"quot", '"'},     {"nbsp", 0xA0}};
    std::string out;
    // The first half of a surrogate pair waits here until the reference with its second half
    // arrives; 0 means that none is waiting.
    char32_t high = 0;
    for (size_t i = 0; i < html.size(); ++i) {
        size_t semicolon = html.find(';', i);
        if (html[i] != '&' || semicolon == std::string::npos) {
            out += html[i];
            continue;
        }
        std::string name = html.substr(i + 1, semicolon - i - 1);
        char32_t c = 0;
        if (!name.empty() && name[0] == '#') {
            // Reads decimal references: "#233" gives 233, which is é.
            c = static_cast<char32_t>(std::stoul(name.substr(1)));
        } else {
            for (const auto& entry : named) {
                c = entry.first == name ? entry.second : c;
            }
        }
        // A name that is not in the table leaves c at 0. The ampersand is then copied as plain
        // text and the loop goes on with the character after it, so nothing is lost.
        if (c == 0) {
            out += html[i];
            continue;
        }
        // Jumps to the end of the reference; the loop's own increment then steps over the
        // semicolon.
        i = semicolon;
        if (c >= 0xD800 && c < 0xDC00) {
            high = c;
            continue;
        }
        if (c >= 0xDC00 && c < 0xE000 && high != 0) {
            // For the halves 0xD83D and 0xDE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // the smiling face used in the tests.
            c = 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00);
        }
        high = 0;
        AppendUtf8(out, c);
    }
    return out;
}

// What another RTF reader makes of an export, as UTF-8 text with HTML tags.
std::string ReadWithUnrtf(const std::string& rtf) {
    std::string folder = MakeScratchFolder("unrtf");
    WriteFile(folder + "/export.rtf", rtf);
    std::string html = RunProgram({kUnrtf, "--html", folder + "/export.rtf"}, folder + "/out");
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns a string. An empty result is reported here, apart from the text comparisons
    // that fail after it.
    EXPECT_FALSE(html.empty()) << "unrtf failed";
    return DecodeHtmlText(html);
}

}  // namespace

TEST(ExportFileName, KeepsTheExtensionOrAppendsIt) {
    struct Case {
        const char* chosen;
        ExportFormat format;
        const char* written;
    };
    // The last extension alone decides, so story.txt.bak gets .txt once more, and an extension
    // that belongs to the other format is kept as part of the name.
    const Case cases[] = {
        {"/home/u/story.txt", ExportFormat::kText, "/home/u/story.txt"},
        {"/home/u/notes.md", ExportFormat::kText, "/home/u/notes.md.txt"},
        {"/home/u/story", ExportFormat::kText, "/home/u/story.txt"},
        {"/home/u/story.rtf", ExportFormat::kText, "/home/u/story.rtf.txt"},
        {"/home/u/story.txt.bak", ExportFormat::kText, "/home/u/story.txt.bak.txt"},
        {"/home/u/STORY.TXT", ExportFormat::kText, "/home/u/STORY.TXT"},
        {"/home/u/story.rtf", ExportFormat::kRtf, "/home/u/story.rtf"},
        {"/home/u/notes.md", ExportFormat::kRtf, "/home/u/notes.md.rtf"},
        {"/home/u/story", ExportFormat::kRtf, "/home/u/story.rtf"},
        {"/home/u/story.txt", ExportFormat::kRtf, "/home/u/story.txt.rtf"},
        {"/home/u/Story.Rtf", ExportFormat::kRtf, "/home/u/Story.Rtf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportFileName(c.chosen, c.format), c.written) << c.chosen;
    }
}

TEST(TextExport, WritesThePadAndThenTheNotesOfEveryDesk) {
    const std::string pad = "First line\nSecond \xC3\xA9 line\n";
    EXPECT_EQ(BuildTextExport(pad), pad);
    // The pad keeps its bare line feeds while the notes section uses CR LF. "  buy ink " keeps its
    // own two spaces after the "- ", and the blank notes on desks 1 and 4 leave bare headings.
    EXPECT_EQ(BuildTextExport(pad, SampleNotes()), pad +
                                                       "\r\n\r\nNotes:\r\n\r\n"
                                                       "Desk 1\r\n"
                                                       "Desk 2\r\n"
                                                       "Desk 3\r\n"
                                                       "- Call Ann\r\n"
                                                       "-   buy ink \r\n"
                                                       "Desk 4\r\n");
    // An empty pad and no notes at all still give the section with four desks.
    EXPECT_EQ(BuildTextExport("", DeskNoteTexts{}),
              "\r\n\r\nNotes:\r\n\r\nDesk 1\r\nDesk 2\r\nDesk 3\r\nDesk 4\r\n");
}

TEST(RtfExport, WritesThePadAsADocument) {
    EXPECT_EQ(BuildRtfExport("Hello", PadStorage::kPlainText), kRtfStart + "Hello\\par\r\n}");
    // Even an empty pad gives one paragraph, so the document has a body.
    EXPECT_EQ(BuildRtfExport("", PadStorage::kPlainText), kRtfStart + "\\par\r\n}");
}

TEST(RtfExport, EscapesSpecialCharactersAndBreaksParagraphs) {
    struct Case {
        const char* name;
        std::string pad;
        std::string body;
    };
    const Case cases[] = {
        {"backslash and braces", "a\\b {x}", "a\\\\b \\{x\\}"},
        {"escapes are not escaped again", "\\{", "\\\\\\{"},
        {"CR LF", "one\r\ntwo\r\n", "one\\par\r\ntwo\\par\r\n"},
        {"bare LF", "one\ntwo\n", "one\\par\r\ntwo\\par\r\n"},
        {"lone CR", "one\rtwo", "one\\par\r\ntwo"},
        {"empty lines", "\n\r\n", "\\par\r\n\\par\r\n"},
        {"tab", "a\tb", "a\\tab b"},
        {"accented letter", "caf\xC3\xA9", "caf\\u233?"},
        {"em dash", "a\xE2\x80\x94z", "a\\u8212?z"},
        {"above 32767 is negative", "\xEF\xBF\xBD", "\\u-3?"},
        {"emoji as a surrogate pair", "\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
        {"last character", "\xF4\x8F\xBF\xBF", "\\u-9217?\\u-8193?"},
        {"bytes that are not UTF-8 read as Windows-1252", "\xE9\x93x\x94",
         "\\u233?\\u8220?x\\u8221?"},
        {"control character", std::string("a\x01z"), "a\\u1?z"},
    };
    for (const Case& c : cases) {
        // The common ending is added to every body, so a pad that ends in a line break closes with
        // an empty paragraph.
        EXPECT_EQ(BuildRtfExport(c.pad, PadStorage::kPlainText), kRtfStart + c.body + "\\par\r\n}")
            << c.name;
    }
    EXPECT_EQ(BuildRtfExport("one\r\ntwo\r\n", PadStorage::kPlainText, SampleNotes()),
              BuildRtfExport("one\ntwo\n", PadStorage::kPlainText, SampleNotes()));
}

TEST(RtfExport, AppendsTheNotesOfEveryDesk) {
    DeskNoteTexts notes = SampleNotes();
    // Covers what can go wrong inside a note. Braces and backslashes are escaped as in the pad,
    // and the second line of a note becomes a paragraph of its own without a dash.
    notes[1] = {"{x}\\y", "two\nlines", "\xE2\x80\x94"};
    EXPECT_EQ(BuildRtfExport("Pad", PadStorage::kPlainText, notes),
              kRtfStart +
                  "Pad\\par\r\n\\par\r\nNotes:\\par\r\n\\par\r\n"
                  "Desk 1\\par\r\n"
                  "Desk 2\\par\r\n"
                  "- \\{x\\}\\\\y\\par\r\n"
                  "- two\\par\r\nlines\\par\r\n"
                  "- \\u8212?\\par\r\n"
                  "Desk 3\\par\r\n"
                  "- Call Ann\\par\r\n"
                  "-   buy ink \\par\r\n"
                  "Desk 4\\par\r\n"
                  "\\par\r\n}");
}

TEST(RtfExport, ARichTextPadIsItsOwnDocument) {
    // The escaped brace after "Hi" is text and has no partner. Counted as a group it would make
    // this document look unclosed and send it down the path for broken markup.
    const std::string doc =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hi \\{ \\b bold\\b0\\par\r\n}";
    const std::string notes_section =
        "\\par\r\n\\par\r\nNotes:\\par\r\n\\par\r\n"
        "Desk 1\\par\r\nDesk 2\\par\r\nDesk 3\\par\r\n- Call Ann\\par\r\n-   buy ink "
        "\\par\r\nDesk 4\\par\r\n\\par\r\n";
    // The document up to its last brace, the place where the notes are put in.
    const std::string body = doc.substr(0, doc.size() - 1);

    EXPECT_EQ(BuildRtfExport(doc, PadStorage::kRichText), doc);
    // A line break after the closing brace neither makes the document broken nor gets lost.
    EXPECT_EQ(BuildRtfExport(doc + "\n", PadStorage::kRichText), doc + "\n");
    // The notes stay inside the document's closing brace.
    EXPECT_EQ(BuildRtfExport(doc + "\n", PadStorage::kRichText, SampleNotes()),
              body + "{\\uc1" + notes_section + "}}\n");
    // Characters typed into the markup keep their meaning.
    EXPECT_EQ(BuildRtfExport("{\\rtf1 caf\xC3\xA9}", PadStorage::kRichText),
              "{\\rtf1 caf{\\uc1\\u233?}}");
    // Markup that is no whole document is exported as the text it shows.
    for (const std::string& broken : {std::string("{\\rtf1 unclosed"), std::string("plain words"),
                                      std::string("{\\rtf1 a} typed after")}) {
        // Three ways not to be a whole document: a group left open, no markup at all, and words
        // after the last brace. Each must give the same bytes as a plain pad, with the braces
        // escaped.
        EXPECT_EQ(BuildRtfExport(broken, PadStorage::kRichText),
                  BuildRtfExport(broken, PadStorage::kPlainText))
            << broken;
    }
}

TEST(RtfExport, AnotherReaderGetsEveryCharacterBack) {
    if (access(kUnrtf, X_OK) != 0) {
        GTEST_SKIP() << "unrtf is not installed";
    }
    // One character with two bytes in UTF-8, one with three and one with four; the last passes
    // through the RTF as a surrogate pair.
    const std::string word = "caf\xC3\xA9 \xE2\x80\x94 smile \xF0\x9F\x98\x80";
    DeskNoteTexts notes;
    notes[2] = {"note \xC3\xA9{1}"};
    std::string text = ReadWithUnrtf(
        BuildRtfExport(word + "\r\npath C:\\dir {x}\n", PadStorage::kPlainText, notes));
    EXPECT_NE(text.find(word), std::string::npos) << text;
    EXPECT_NE(text.find("path C:\\dir {x}"), std::string::npos) << text;
    EXPECT_NE(text.find("Desk 3"), std::string::npos) << text;
    EXPECT_NE(text.find("- note \xC3\xA9{1}"), std::string::npos) << text;

    // A rich-text pad's own text and the notes appended to it.
    std::string rich =
        ReadWithUnrtf(BuildRtfExport("{\\rtf1\\ansi\\uc0 Dear \\b Ann\\b0 \xE2\x80\x94 hi\\par\n}",
                                     PadStorage::kRichText, notes));
    EXPECT_NE(rich.find("\xE2\x80\x94 hi"), std::string::npos) << rich;
    EXPECT_NE(rich.find("Desk 4"), std::string::npos) << rich;
    EXPECT_NE(rich.find("- note \xC3\xA9{1}"), std::string::npos) << rich;
}

// A rich-text pad may leave any \ucN in force at its end: \uc0 would show
// each escape's "?" as well, \uc2 would swallow the next escape. The notes
// set their own.
TEST(RtfExport, NotesAfterARichTextPadHaveOneFallbackPerEscape) {
    DeskNoteTexts notes;
    notes[0] = {"\xC3\xA9\xE2\x82\xAC"};  // é€
    for (const char* uc : {"\\uc0", "\\uc2"}) {
        SCOPED_TRACE(uc);
        const std::string body = std::string("{\\rtf1\\ansi") + uc + " Dear Ann\\par\r\n";
        const std::string rtf = BuildRtfExport(body + "}", PadStorage::kRichText, notes);
        EXPECT_EQ(rtf, body +
                           "{\\uc1\\par\r\n\\par\r\nNotes:\\par\r\n\\par\r\n"
                           "Desk 1\\par\r\n- \\u233?\\u8364?\\par\r\n"
                           "Desk 2\\par\r\nDesk 3\\par\r\nDesk 4\\par\r\n\\par\r\n}}");
        // The byte comparison above needs no other program, so here a missing unrtf leaves out the
        // second look and does not skip the test.
        if (access(kUnrtf, X_OK) == 0) {
            const std::string text = ReadWithUnrtf(rtf);
            EXPECT_NE(text.find("- \xC3\xA9\xE2\x82\xAC"), std::string::npos) << text;
        }
    }
}

TEST(WriteExportFile, ReplacesTheFileWithTheBytes) {
    std::string folder = MakeScratchFolder("export");
    std::string path = folder + "/story.rtf";
    // The old content is longer than a short leftover check would need: if the file were
    // overwritten in place without being cut, its tail would still be there.
    WriteFile(path, "an older and much longer export");
    std::string bytes = BuildRtfExport("new\n", PadStorage::kPlainText);
    ASSERT_TRUE(WriteExportFile(path, bytes));
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST(WriteExportFile, AFileThatCannotBeWrittenLeavesThePreviousOne) {
    std::string folder = MakeScratchFolder("unwritable");
    std::filesystem::create_directory(folder + "/a folder");
    EXPECT_FALSE(WriteExportFile(folder + "/missing/story.txt", "x"));
    EXPECT_FALSE(WriteExportFile(folder + "/a folder", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/a folder"));
    EXPECT_FALSE(WriteExportFile("", "x"));

    // A full disk: the file-size limit stops the write halfway.
    std::string path = folder + "/story.txt";
    WriteFile(path, "the previous export");
    bool written = false;
    {
        penwick::test::FileSizeLimit full_disk(4096);
        // 64 KB against a limit of 4096 bytes, so the write has to stop partway. The result is
        // kept in a variable from outside the block, and the checks follow after the limit's scope
        // has ended.
        written = WriteExportFile(path, std::string(64 * 1024, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(path), "the previous export");
    // No temporary file is left beside it.
    size_t entries = 0;
    // Counts what lies in the folder, which also finds a leftover under a name the test does not
    // know.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u);  // "a folder" and "story.txt"
}
