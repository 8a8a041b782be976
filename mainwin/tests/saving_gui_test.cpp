// How the main window keeps the writer's work on disk: the save after a
// pause, failed saves said in words, the save question and closing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "mainwin/command_table.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/save_commands.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/file_system.h"
#include "projects/project_info.h"
#include "projects/zip_archive.h"
#include "store/app_store.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"
#include "widgets/warn_box.h"

using penwick::test::DialogAnswers;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

class SavingTest : public penwick::test::MainWindowTestBase {
  protected:
    // Presses choice `choice` of the warning box shown while `action` runs,
    // if one is, and counts the boxes.
    static int AnswerWarnBoxes(int choice, const std::function<void()>& action) {
        auto boxes = std::make_shared<int>(0);
        auto done = std::make_shared<bool>(false);
        auto press = std::make_shared<std::function<void()>>();
        *press = [=] {
            if (*done) {
                return;
            }
            for (wxWindow* top : wxTopLevelWindows) {
                if (auto* box = dynamic_cast<WarnBox*>(top); box && box->IsShown()) {
                    ++*boxes;
                    box->ButtonPressed(choice + 1);
                    return;
                }
            }
            wxTheApp->CallAfter(*press);  // not up yet
        };
        wxTheApp->CallAfter(*press);
        action();
        *done = true;
        Yield();
        *press = nullptr;  // it holds itself
        return *boxes;
    }

    // A pad file that cannot be replaced: a folder with something in it
    // stands where the file would go, which no rename can take.
    static void BlockPadFile(const std::string& folder) {
        platform::DeleteFolderTree(folder + "/pad.txt");
        std::remove((folder + "/pad.txt").c_str());
        ASSERT_TRUE(platform::EnsureFolder(folder + "/pad.txt"));
        WriteFile(folder + "/pad.txt/inside", "x");
    }

    // Runs the quick save's timer until a file holds `text`; the files are
    // written on a worker.
    static bool EventuallyHolds(MainWindow* window, const std::string& path,
                                const std::string& text) {
        for (int i = 0; i < 200; ++i) {
            QuickSave(*window);
            if (ReadFile(path).find(text) != std::string::npos) {
                return true;
            }
            wxMilliSleep(10);
        }
        return false;
    }

    static void WaitForThePause() { wxMilliSleep(2100); }
};

}  // namespace

TEST_F(SavingTest, ThePadIsSavedAFewSecondsAfterTheWriterPauses) {
    MainWindow* window = NewWindow();
    const std::string pad_file = window->Session().Folder() + "/pad.txt";
    window->Session().Save();
    window->GetProjectsView()->ActivePad()->control()->WriteText("typed just now");
    QuickSave(*window);
    wxMilliSleep(50);
    EXPECT_EQ(ReadFile(pad_file), "") << "not while the writer is still typing";
    WaitForThePause();
    EXPECT_TRUE(EventuallyHolds(window, pad_file, "typed just now"));
}

TEST_F(SavingTest, TheShownDeskIsSavedOnceItStayedTheSameForOneLook) {
    MainWindow* window = NewWindow();
    const std::string notes_file = window->Session().Folder() + "/space0/notes.xml";
    window->MenuCommand(kCmdYellowNote);
    auto* note = static_cast<NoteWindow*>(window->GetProjectsView()->Desk()->DeskList(0)[0].get());
    note->set_text("a note");
    QuickSave(*window);
    wxMilliSleep(50);
    EXPECT_EQ(ReadFile(notes_file).find("a note"), std::string::npos) << "still changing";
    EXPECT_TRUE(EventuallyHolds(window, notes_file, "a note"));

    // Moving it is a change too.
    note->SetDeskPosition(0.25, 0.5);
    EXPECT_TRUE(EventuallyHolds(window, notes_file, "x=\"0.25\""));
}

TEST_F(SavingTest, AFailedSaveIsSaidOnceUntilASaveWorksAgain) {
    MainWindow* window = NewWindow("words");
    BlockPadFile(window->Session().Folder());
    DialogAnswers answers;
    window->TimerFired(0);  // the autosave
    window->TimerFired(0);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_NE(answers.asked[0].message.find("could not save pad.txt"), std::string::npos)
        << answers.asked[0].message;
    EXPECT_EQ(window->Session().UnsavedFiles(),
              std::vector<std::string>{window->Session().Folder() + "/pad.txt"});

    platform::DeleteFolderTree(window->Session().Folder() + "/pad.txt");
    window->TimerFired(0);
    EXPECT_EQ(ReadFile(window->Session().Folder() + "/pad.txt"), "words");
    BlockPadFile(window->Session().Folder());
    window->TimerFired(0);
    EXPECT_EQ(answers.asked.size(), 2u) << "said again after a save that worked";
}

TEST_F(SavingTest, ClosingAfterAFailedSaveAsksFirst) {
    MainWindow* window = NewWindow("words");
    BlockPadFile(window->Session().Folder());
    // "Stay": the window stays, with its text.
    EXPECT_EQ(AnswerWarnBoxes(1, [&] { EXPECT_FALSE(window->Close(false)); }), 1);
    Yield();
    EXPECT_FALSE(window->IsBeingDeleted());
    EXPECT_EQ(window->GetProjectsView()->ActivePad()->control()->GetValue(), "words");
    // "Close Anyway".
    EXPECT_EQ(AnswerWarnBoxes(0, [&] { EXPECT_TRUE(window->Close(false)); }), 1);
    Yield();
}

namespace {

// A main window on a working folder whose warning boxes are answered with
// one choice; their messages are kept in `asked`, which outlives the window.
class AnsweredWindow : public MainWindow {
  public:
    AnsweredWindow(const std::string& folder, int choice, std::vector<std::string>& asked)
        : MainWindow("", folder, 0, 0, 800, 700), m_choice(choice), m_asked(asked) {}

    int AskWriter(const std::string& message, const std::vector<std::string>&, int) override {
        m_asked.push_back(message);
        return m_choice;
    }

  private:
    int m_choice;
    std::vector<std::string>& m_asked;
};

}  // namespace

// Quit, from the File menu or with Ctrl+Q, closes the window exactly as
// the close box does: the same question, the same saves, the same files on
// disk afterwards.
TEST_F(SavingTest, QuitAsksAndSavesExactlyAsTheCloseBoxDoes) {
    struct Way {
        const char* name;
        std::function<void(MainWindow*)> close;
    };
    const Way ways[] = {
        {"the close box", [](MainWindow* w) { w->Close(); }},
        {"Quit", [](MainWindow* w) { w->MenuCommand(kCmdQuit); }},
        {"Ctrl+Q",
         [](MainWindow* w) {
             w->GetProjectsView()->ActivePad()->control()->SetFocus();
             Yield();
             wxUIActionSimulator keys;
             keys.Char('Q', wxMOD_CONTROL);
         }},
    };
    struct Case {
        const char* name;
        bool always_warn;  // "always_warn_on_close": ask about the project file
        int choice;        // to "Do You Want To Save Your Changed Document?"
        std::vector<std::string> asked;
        bool closed;
        const char* in_project_file;  // what the project file holds afterwards
        const char* in_folder;        // what the working folder's pad holds; null: it is gone
    };
    const std::string question = "Do You Want To Save Your Changed Document?";
    const char* typed = "first version, typed since";
    const Case cases[] = {
        {"nothing to ask", false, 0, {}, true, "first version", typed},
        {"Yes, Save", true, 0, {question}, true, typed, nullptr},
        {"Don't Save", true, 1, {question}, true, "first version", nullptr},
        {"Cancel Close", true, 2, {question}, false, "first version", typed},
    };
    for (const Case& c : cases) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(c.name) + " by " + way.name);
            // A project saved to its project file, opened again and typed in.
            g_store->SetBoolPref("always_warn_on_close", false);
            MainWindow* before = NewWindow("first version");
            const std::string folder = before->Session().Folder();
            const std::string project_file = MakeScratchFolder("quit") + "/story.itx";
            ASSERT_TRUE(SaveExportedProjectFileTo(*before, project_file));
            before->Close(true);
            Yield();
            g_store->SetBoolPref("always_warn_on_close", c.always_warn);
            std::vector<std::string> asked;
            auto* window = new AnsweredWindow(folder, c.choice, asked);
            window->Show();
            Yield();
            // The file it was opened from, as an import leaves it.
            window->Session().SetFileName(project_file);
            window->GetProjectsView()->ActivePad()->control()->AppendText(", typed since");
            wxWeakRef<MainWindow> alive(window);

            way.close(window);
            Yield(3);

            EXPECT_EQ(!alive, c.closed);
            EXPECT_EQ(asked, c.asked);
            const std::string unpacked = MakeScratchFolder("quit_unpacked");
            ASSERT_TRUE(UnpackArchive(project_file, unpacked).Clean());
            EXPECT_EQ(ReadFile(unpacked + "/pad.txt"), c.in_project_file);
            if (c.in_folder) {
                EXPECT_EQ(ReadFile(folder + "/pad.txt"), c.in_folder);
            } else {
                EXPECT_FALSE(platform::FolderExists(folder)) << "closed with its project file";
            }
            if (alive) {
                alive->Close(true);
                Yield();
            }
        }
    }
}

TEST_F(SavingTest, ChangingDeskSaysWhenTheNotesOfTheDeskLeftCouldNotBeSaved) {
    MainWindow* window = NewWindow();
    window->MenuCommand(kCmdYellowNote);
    const std::string notes_file = window->Session().Folder() + "/space0/notes.xml";
    std::remove(notes_file.c_str());
    ASSERT_TRUE(platform::EnsureFolder(notes_file));
    WriteFile(notes_file + "/inside", "x");
    DialogAnswers answers;
    window->MenuCommand(kCmdDesk1 + 1);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_NE(answers.asked[0].message.find("space0/notes.xml"), std::string::npos);
    EXPECT_EQ(window->GetProjectsView()->Desk()->DeskList(0).size(), 1u) << "kept in the window";
}

TEST_F(SavingTest, TheSaveQuestionSavesTheWorkingFolderWhateverTheAnswer) {
    g_store->SetBoolPref("always_warn_on_close", true);
    MainWindow* window = NewWindow();
    window->GetProjectsView()->ActivePad()->control()->WriteText("typed before the question");
    EXPECT_EQ(
        AnswerWarnBoxes(1, [&] { EXPECT_EQ(AskToSave(*window, true), SaveAnswer::kNotSaved); }),
        1);  // "No"
    EXPECT_EQ(ReadFile(window->Session().Folder() + "/pad.txt"), "typed before the question");
}

TEST_F(SavingTest, TheSaveQuestionIsAskedOnlyWhenTheProjectChanged) {
    g_store->SetBoolPref("always_warn_on_close", true);
    MainWindow* window = NewWindow();
    EXPECT_EQ(AnswerWarnBoxes(2, [&] { EXPECT_EQ(AskToSave(*window, true), SaveAnswer::kSaved); }),
              0);
    for (const std::function<void()>& change : std::vector<std::function<void()>>{
             [&] { window->GetProjectsView()->ActivePad()->control()->WriteText("x"); },
             [&] { window->MenuCommand(kCmdYellowNote); },
         }) {
        window->Session().MarkProjectFileCurrent();
        change();
        EXPECT_EQ(AnswerWarnBoxes(
                      2, [&] { EXPECT_EQ(AskToSave(*window, true), SaveAnswer::kCancelled); }),
                  1);
    }
}

TEST_F(SavingTest, YesRepacksTheProjectFileItAlreadyHasWithoutAskingForAName) {
    g_store->SetBoolPref("always_warn_on_close", true);
    MainWindow* window = NewWindow("first version");
    const std::string project_file = MakeScratchFolder("projects") + "/story.itx";
    ASSERT_TRUE(SaveExportedProjectFileTo(*window, project_file));
    window->GetProjectsView()->ActivePad()->control()->AppendText(", second");
    DialogAnswers answers;
    EXPECT_EQ(AnswerWarnBoxes(0, [&] { EXPECT_EQ(AskToSave(*window, true), SaveAnswer::kSaved); }),
              1);
    EXPECT_TRUE(answers.asked.empty()) << "no file dialog";
    const std::string unpacked = MakeScratchFolder("unpacked");
    ASSERT_TRUE(UnpackArchive(project_file, unpacked).Clean());
    EXPECT_EQ(ReadFile(unpacked + "/pad.txt"), "first version, second");
}

TEST_F(SavingTest, TheProjectShownIsTheOneOpenedAtTheNextStart) {
    MainWindow* window = NewWindow();
    EXPECT_EQ(g_store->GetPref("selected_project"), window->CurrentProject()->uuid);
    window->MenuCommand(kCmdNew);
    EXPECT_EQ(g_store->GetPref("selected_project"), window->CurrentProject()->uuid);
    const std::string second = window->Session().Folder();
    window->Close(true);
    Yield();
    MainWindow* other = NewWindow();
    SwitchToFolder(*other, second);
    EXPECT_EQ(g_store->GetPref("selected_project"), other->CurrentProject()->uuid);
}

TEST_F(SavingTest, APadThatCouldNotBeReadIsSaidAndNeverSavedOver) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "every file is readable to root";
    }
    MainWindow* window = NewWindow("kept on disk");
    const std::string folder = window->Session().Folder();
    ASSERT_TRUE(window->Session().Save());
    window->Close(true);
    Yield();
    ASSERT_EQ(chmod((folder + "/pad.txt").c_str(), 0), 0);
    DialogAnswers answers;
    MainWindow* again = OpenWindow(folder);
    ASSERT_FALSE(answers.asked.empty());
    EXPECT_NE(answers.asked[0].message.find("could not read"), std::string::npos);
    again->GetProjectsView()->ActivePad()->control()->WriteText("typed after");
    WaitForThePause();
    QuickSave(*again);
    EXPECT_FALSE(again->Session().Save());
    chmod((folder + "/pad.txt").c_str(), 0644);
    EXPECT_EQ(ReadFile(folder + "/pad.txt"), "kept on disk");
}

// A notes file that is not a whole notes document (cut short by something
// other than Penwick, or garbage) is said, and kept aside as it was before a
// save replaces it: a note typed on that desk is saved, and the damaged copy
// stays.
TEST_F(SavingTest, ANotesFileThatCouldNotBeReadIsSaidAndKeptAsideBeforeItIsSavedOver) {
    MainWindow* window = NewWindow("the pad");
    const std::string folder = window->Session().Folder();
    window->MenuCommand(kCmdYellowNote);
    auto* note = static_cast<NoteWindow*>(window->GetProjectsView()->Desk()->DeskList(0)[0].get());
    note->set_text("a note written long ago");
    ASSERT_TRUE(window->Session().Save());
    window->Close(true);
    Yield();
    const std::string notes_file = folder + "/space0/notes.xml";
    const std::string whole = ReadFile(notes_file);
    ASSERT_NE(whole.find("long ago"), std::string::npos);

    const std::string damaged_files[] = {
        whole.substr(0, whole.find("long ago")),  // cut short inside the note
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
    };
    for (const std::string& damaged : damaged_files) {
        SCOPED_TRACE(damaged);
        WriteFile(notes_file, damaged);
        std::remove((notes_file + "_bad.xml").c_str());
        DialogAnswers answers;
        MainWindow* again = OpenWindow(folder);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_NE(answers.asked[0].message.find("could not read"), std::string::npos)
            << answers.asked[0].message;
        EXPECT_NE(answers.asked[0].message.find("space0/notes.xml"), std::string::npos)
            << answers.asked[0].message;
        EXPECT_EQ(again->GetProjectsView()->ActivePad()->control()->GetValue(), "the pad");

        // The autosave keeps the damaged file aside before it writes.
        EXPECT_TRUE(again->Session().Save());
        EXPECT_EQ(ReadFile(notes_file + "_bad.xml"), damaged);

        // A note typed on that desk is saved; the damaged copy stays.
        again->MenuCommand(kCmdYellowNote);
        auto* added =
            static_cast<NoteWindow*>(again->GetProjectsView()->Desk()->DeskList(0).back().get());
        added->set_text("typed after");
        EXPECT_TRUE(again->Session().Save());
        EXPECT_NE(ReadFile(notes_file).find("typed after"), std::string::npos);
        EXPECT_EQ(ReadFile(notes_file + "_bad.xml"), damaged);
        again->Close(true);
        Yield();
    }
}

TEST_F(SavingTest, NewStaysOnAProjectWhoseTypingCouldNotBeSaved) {
    MainWindow* window = NewWindow("typed, not on disk");
    const std::string folder = window->Session().Folder();
    BlockPadFile(folder);
    DialogAnswers answers;
    window->MenuCommand(kCmdNew);
    EXPECT_EQ(window->Session().Folder(), folder);
    EXPECT_EQ(window->GetProjectsView()->ActivePad()->control()->GetValue(), "typed, not on disk");
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_NE(answers.asked[0].message.find("could not save pad.txt"), std::string::npos)
        << answers.asked[0].message;
}

namespace {

// The file's inode: a file written again is a new one (saves replace files
// by renaming a fresh copy over them).
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

TEST_F(SavingTest, ThePadFileIsWrittenOnlyWhenItDoesNotHoldThePadsText) {
    MainWindow* window = NewWindow("saved text");
    ProjectSession& session = window->Session();
    const std::string pad_file = session.Folder() + "/pad.txt";
    wxTextCtrl* control = window->GetProjectsView()->ActivePad()->control();
    ASSERT_TRUE(session.Save());
    ino_t written = InodeOf(pad_file);
    ASSERT_NE(written, 0u);

    // Saved twice in a row (as a switch right after the Projects window's
    // save does): the second one leaves the file alone.
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(InodeOf(pad_file), written);

    // The quick save wrote a change that was then taken back: the file is
    // the quick save's and is written again.
    control->AppendText(" and more");
    WaitForThePause();
    ASSERT_TRUE(EventuallyHolds(window, pad_file, "saved text and more"));
    control->ChangeValue("saved text");
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(ReadFile(pad_file), "saved text");

    // A pad file gone is written again.
    std::remove(pad_file.c_str());
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(ReadFile(pad_file), "saved text");

    // Loaded from the folder: a file that holds the text as it is saved is
    // kept; one that does not (line ends the pad reads as line breaks) is
    // written as the pad saves it.
    const struct {
        const char* name;
        std::string on_disk;
        std::string saved;
        bool kept;
    } cases[] = {
        {"as saved", "line one\nline two", "line one\nline two", true},
        {"Windows line ends", "line one\r\nline two", "line one\nline two", false},
    };
    for (const auto& c : cases) {
        WriteFile(pad_file, c.on_disk);
        ASSERT_EQ(session.Load(), LoadResult::kLoaded) << c.name;
        written = InodeOf(pad_file);
        ASSERT_TRUE(session.Save()) << c.name;
        EXPECT_EQ(ReadFile(pad_file), c.saved) << c.name;
        EXPECT_EQ(InodeOf(pad_file) == written, c.kept) << c.name;
    }
}
