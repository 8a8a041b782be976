/*
 * Runs the export command against live main windows and compares the bytes that land on disk. A
 * test puts text in the pad, hands WriteExport a path in a scratch folder and reads back the file
 * it expects, with or without the notes of the desks. Warning boxes are answered by a callback
 * that has to be queued before the call that raises the box, and Yield runs the event loop before
 * the count of boxes is read.
 */
#include "mainwin/export_commands.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/notes_file.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/file_system.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/base_text_view.h"
#include "widgets/warn_box.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

// Just the opening of the header. The tests look for it with rfind(kRtfStart, 0), which can match
// at position 0 alone and so works as a "starts with" check.
const char kRtfStart[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057";

class ExportCommandsTest : public penwick::test::MainWindowTestBase {
  protected:
    // Hides the base class's NewWindow, so the call inside has to name the base to reach it. The
    // pad text is given as UTF-8.
    static MainWindow* NewWindow(const std::string& pad_text) {
        return MainWindowTestBase::NewWindow(wxString::FromUTF8(pad_text));
    }

    // Once the warning box is up, presses its choice `choice`; counts the
    // boxes in `boxes`.
    void AnswerWarnBox(int choice, int* boxes) {
        // CallAfter puts the lambda in the application's queue, so it runs when the event loop
        // next turns, which may be inside the call under test. `boxes` is a bare pointer: the
        // caller's counter must still exist then, hence the Yield before it goes out of scope.
        // With no box up, nothing is counted.
        wxTheApp->CallAfter([choice, boxes] {
            for (wxWindow* top : wxTopLevelWindows) {
                if (auto* box = dynamic_cast<WarnBox*>(top)) {
                    ++*boxes;
                    // Choices count from 0 but buttons from 1: choice 1, Cancel in the replace
                    // question, presses button 2.
                    box->ButtonPressed(choice + 1);
                }
            }
        });
    }
};

}  // namespace

TEST_F(ExportCommandsTest, TheChosenNameKeepsItsExtensionOrGetsOneAppended) {
    struct Case {
        const char* chosen;
        ExportFormat format;
        const char* written;
    };
    // An extension counts in any letter case, but it has to be the one of the format: story.txt
    // exported as RTF becomes story.txt.rtf.
    const Case cases[] = {
        {"draft.txt", ExportFormat::kText, "draft.txt"},
        {"Draft.TXT", ExportFormat::kText, "Draft.TXT"},
        {"notes.md", ExportFormat::kText, "notes.md.txt"},
        {"chapter", ExportFormat::kText, "chapter.txt"},
        {"story.rtf", ExportFormat::kRtf, "story.rtf"},
        {"story.txt", ExportFormat::kRtf, "story.txt.rtf"},
        {"story", ExportFormat::kRtf, "story.rtf"},
    };
    MainWindow* window = NewWindow("Once upon a time\nthe end");
    wxString title = window->GetTitle();
    std::string project_file = window->Session().ProjectFile();
    for (const Case& c : cases) {
        std::string folder = MakeScratchFolder("names");
        ASSERT_TRUE(WriteExport(*window, folder + "/" + c.chosen, c.format, false)) << c.chosen;
        std::string bytes = ReadFile(folder + "/" + c.written);
        if (c.format == ExportFormat::kText) {
            EXPECT_EQ(bytes, "Once upon a time\nthe end") << c.chosen;
        } else {
            EXPECT_EQ(bytes.rfind(kRtfStart, 0), 0u) << c.chosen;
            // The line feed in the pad becomes \par with CR LF, and the last line gets its \par
            // although no line break follows it in the pad.
            EXPECT_NE(bytes.find("Once upon a time\\par\r\nthe end\\par\r\n}"), std::string::npos);
        }
        // Where an extension was appended, nothing may also appear under the name as it was
        // chosen.
        if (std::string(c.chosen) != c.written) {
            EXPECT_FALSE(platform::FileExists(folder + "/" + c.chosen)) << c.chosen;
        }
    }
    // An export is a copy: the project, its file and the title stay.
    EXPECT_EQ(window->GetTitle(), title);
    EXPECT_EQ(window->Session().ProjectFile(), project_file);
}

TEST_F(ExportCommandsTest, NotesComeFromTheFourDesksInDeskOrder) {
    // The notes as the desks show them, none of them saved.
    MainWindow* window = NewWindow("Pad");
    MainBack* surface = window->GetProjectsView()->Desk();
    // Desks count from 0 here and from 1 in the export, so a note put on desk 2 is listed under
    // "Desk 3".
    auto note = [surface](const char* text, int desk) {
        NoteWindow* added = surface->AddNoteAt(-1.2, 0.1, "yellow");
        added->set_text(wxString::FromUTF8(text));
        surface->MoveItemToDesk(added, 0, desk, false);
        return added;
    };
    NoteWindow* first = note("first", 0);
    surface->AddPhotoAt(-1.2, 0.2);
    note("   ", 0);
    note("second {idea}", 0);
    note(" third ", 2);
    // Three notes and a photo. The export lists two of the four, since the photo and the note of
    // spaces give no line.
    ASSERT_EQ(surface->DeskList(0).size(), 4u);
    ASSERT_EQ(surface->DeskList(2).size(), 1u);
    // With no notes file on disk, the exported texts can come from nowhere but the note windows.
    ASSERT_FALSE(platform::FileExists(NotesFilePath(DeskFolder(window->Session().Folder(), 0))));

    std::string folder = MakeScratchFolder("notes");
    ASSERT_TRUE(WriteExport(*window, folder + "/with notes", ExportFormat::kText, true));
    EXPECT_EQ(ReadFile(folder + "/with notes.txt"),
              "Pad\r\n\r\nNotes:\r\n\r\n"
              "Desk 1\r\n- first\r\n- second {idea}\r\n"
              "Desk 2\r\n"
              "Desk 3\r\n-  third \r\n"
              "Desk 4\r\n");

    // The same chosen name serves both formats, because the appended extension keeps the two files
    // apart.
    ASSERT_TRUE(WriteExport(*window, folder + "/with notes", ExportFormat::kRtf, true));
    std::string rtf = ReadFile(folder + "/with notes.rtf");
    EXPECT_NE(rtf.find("Pad\\par\r\n\\par\r\nNotes:\\par\r\n\\par\r\n"
                       "Desk 1\\par\r\n- first\\par\r\n- second \\{idea\\}\\par\r\n"
                       "Desk 2\\par\r\n"
                       "Desk 3\\par\r\n-  third \\par\r\n"
                       "Desk 4\\par\r\n\\par\r\n}"),
              std::string::npos)
        << rtf;

    // Saved notes changed since are exported as they are now: the text
    // edited, the note raised to the top of its desk's stack.
    ASSERT_TRUE(window->Session().SaveDeskNotes(0));
    first->set_text("first, revised");
    // Moving the note from desk 0 to desk 0 changes its place in the stack and not its desk. The
    // export goes from the bottom up, so the raised note comes last.
    surface->MoveItemToDesk(first, 0, 0, false);
    ASSERT_TRUE(WriteExport(*window, folder + "/with notes", ExportFormat::kText, true));
    EXPECT_EQ(ReadFile(folder + "/with notes.txt"),
              "Pad\r\n\r\nNotes:\r\n\r\n"
              "Desk 1\r\n- second {idea}\r\n- first, revised\r\n"
              "Desk 2\r\n"
              "Desk 3\r\n-  third \r\n"
              "Desk 4\r\n");

    // Without notes nothing of the desks is written.
    ASSERT_TRUE(WriteExport(*window, folder + "/plain.txt", ExportFormat::kText, false));
    EXPECT_EQ(ReadFile(folder + "/plain.txt"), "Pad");
}

TEST_F(ExportCommandsTest, AFileThatCannotBeWrittenIsReportedAndNothingIsWritten) {
    MainWindow* window = NewWindow("text that goes nowhere");
    std::string folder = MakeScratchFolder("unwritable");
    // The parent folder does not exist, so neither format can create its file. The failed export
    // must not create that folder either.
    for (ExportFormat format : {ExportFormat::kText, ExportFormat::kRtf}) {
        int boxes = 0;
        AnswerWarnBox(0, &boxes);
        EXPECT_FALSE(WriteExport(*window, folder + "/missing folder/out", format, true));
        Yield();
        EXPECT_EQ(boxes, 1) << "the writer is told";
        EXPECT_FALSE(platform::FolderExists(folder + "/missing folder"));
    }
}

TEST_F(ExportCommandsTest, ARichTextPadIsExportedAsItsDocument) {
    MainWindow* window = NewWindow("");
    window->GetProjectsView()->SetRichText(true);
    const std::string markup = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par\n}";
    // The pad is fetched after the switch to rich text, so the markup goes into whichever pad is
    // active by then.
    window->GetProjectsView()->ActivePad()->set_text(markup);
    std::string folder = MakeScratchFolder("rich");

    ASSERT_TRUE(WriteExport(*window, folder + "/doc", ExportFormat::kRtf, false));
    EXPECT_EQ(ReadFile(folder + "/doc.rtf"), markup) << "the document as it is, not wrapped again";

    ASSERT_TRUE(WriteExport(*window, folder + "/doc", ExportFormat::kRtf, true));
    std::string with_notes = ReadFile(folder + "/doc.rtf");
    EXPECT_NE(with_notes.find("Notes:\\par\r\n\\par\r\nDesk 1\\par\r\nDesk 2"), std::string::npos);
    EXPECT_EQ(with_notes.back(), '}') << "the notes inside the document's last brace";

    ASSERT_TRUE(WriteExport(*window, folder + "/doc", ExportFormat::kText, false));
    EXPECT_EQ(ReadFile(folder + "/doc.txt"), markup) << "what the pad shows";
}

TEST_F(ExportCommandsTest, AnAppendedExtensionThatMeetsAnExistingFileAsksFirst) {
    struct Case {
        const char* chosen;
        bool existing;  // a file of the name with the extension exists
        int answer;     // 0 Replace, 1 Cancel; -1: no question
        bool go_ahead;
    };
    // The question belongs to names that change on the way to disk. "taken" turns into taken.txt,
    // which the file dialog never saw, whereas kept.txt was chosen as it stands.
    const Case cases[] = {
        {"kept.txt", true, -1, true},  // the file dialog has asked already
        {"fresh", false, -1, true},
        {"taken", true, 0, true},
        {"taken", true, 1, false},
    };
    MainWindow* window = NewWindow("pad");
    for (const Case& c : cases) {
        std::string folder = MakeScratchFolder("replace");
        // Asks the exporter's own naming function for the target, so the earlier file lies exactly
        // where the export would go.
        std::string target = ExportFileName(folder + "/" + c.chosen, ExportFormat::kText);
        if (c.existing) {
            WriteFile(target, "earlier export");
        }
        int boxes = 0;
        if (c.answer >= 0) {
            AnswerWarnBox(c.answer, &boxes);
        }
        // The result depends on the button pressed, so the queued answer has to run while this
        // call is still waiting.
        EXPECT_EQ(MayReplaceExportTarget(*window, folder + "/" + c.chosen, ExportFormat::kText),
                  c.go_ahead)
            << c.chosen << " " << c.answer;
        Yield();
        EXPECT_EQ(boxes, c.answer >= 0 ? 1 : 0) << c.chosen;
    }
}
