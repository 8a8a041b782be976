/*
 * Checks what happens to text, notes, folder locks and files when a main window leaves one project
 * for another. A test types into the pad and puts notes on desks, asks the window to switch, open,
 * save or close, and then compares the window with the files in the working folders. FolderLock
 * shows which folder the window holds: the shown project's stays locked, and a refused switch must
 * leave that lock, the pad and the folder as they were. Questions to the writer are answered by
 * the two window subclasses or by DialogAnswers, which has to exist before the call that may ask.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/notes_file.h"
#include "mainwin/desk_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/save_commands.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "projects/project_info.h"
#include "projects/zip_archive.h"
#include "store/app_store.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/file_size_limit.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"

using penwick::test::DialogAnswers;
using penwick::test::FileSizeLimit;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

using Notes = std::vector<std::string>;

// A main window on a working folder whose warning boxes are answered from a
// script (the button's index; none left: the box is closed).
class AnsweringWindow : public MainWindow {
  public:
    explicit AnsweringWindow(const std::string& folder) : MainWindow("", folder, 0, 0, 800, 700) {}
    std::vector<int> answers;
    std::vector<std::string> asked;

    int AskWriter(const std::string& message, const std::vector<std::string>&, int) override {
        // Noted before the script is looked at, so a box that is closed for want of an answer is
        // recorded too.
        asked.push_back(message);
        if (answers.empty()) {
            return -1;
        }
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

// A main window whose file dialog answers with `chosen` (empty: cancelled).
class FileChoosingWindow : public MainWindow {
  public:
    explicit FileChoosingWindow(const std::string& folder)
        : MainWindow("", folder, 0, 0, 800, 700) {}
    std::string chosen;
    int dialogs = 0;

    // `chosen` is not used up: each later dialog gives the same answer until a test changes it.
    // Cancelled dialogs are counted as well.
    std::string ChooseFile(const std::string&, const std::string&, bool, bool) override {
        ++dialogs;
        return chosen;
    }
};

class ProjectSwitchingTest : public penwick::test::MainWindowTestBase {
  protected:
    // Reads the text control itself, so it reports what the writer sees. Both this and SetPad
    // convert explicitly as UTF-8, which keeps the accented letter of the third project intact
    // whatever the locale.
    static std::string Pad(MainWindow* window) {
        return window->GetProjectsView()->ActivePad()->control()->GetValue().utf8_string();
    }
    static void SetPad(MainWindow* window, const std::string& text) {
        window->GetProjectsView()->ActivePad()->set_text(wxString::FromUTF8(text));
    }
    // Puts notes with these texts on a desk, then shows desk 1 again.
    static void PutNotes(MainWindow* window, int desk, const Notes& texts) {
        ChangeDesk(*window, desk, false);
        // Each note goes 0.3 further along than the one before, so three notes land at -0.8, -0.5
        // and -0.2 and do not share a place. Desks count from 0 here: 2 is the writer's desk 3.
        double v = -0.8;
        for (const std::string& text : texts) {
            window->GetProjectsView()
                ->Desk()
                ->AddNoteAt(1.2, v, "yellow")
                ->set_text(wxString::FromUTF8(text));
            v += 0.3;
        }
        ChangeDesk(*window, 0, false);
    }
    // Items other than notes are skipped and the order is kept. ShownNotes and NotesOnDisk both go
    // through here, so the window's notes and the saved ones can be held against the same expected
    // list.
    static Notes TextsOf(const DeskItems& items) {
        Notes texts;
        for (const DeskItem& item : items) {
            if (const auto* note = std::get_if<NoteRecord>(&item)) {
                texts.push_back(note->text);
            }
        }
        return texts;
    }
    // Asks for the records of any desk by its index, without changing the desk shown.
    static Notes ShownNotes(MainWindow* window, int desk) {
        return TextsOf(window->GetProjectsView()->Desk()->Records(desk));
    }
    static Notes NotesOnDisk(const std::string& folder, int desk) {
        return TextsOf(ReadNotesFile(NotesFilePath(DeskFolder(folder, desk))));
    }
    // A working folder with a pad, open beside the window's and not held.
    static std::string OtherOpenFolder(const std::string& pad) {
        std::string folder = g_store->NewFileFolder();
        WriteFile(folder + "/pad.txt", pad);
        return folder;
    }
};

// What the writer sees of a project, and what its folder must keep.
struct Project {
    std::string pad;
    Notes desk1;
    Notes desk3;
    // Empty in the test's table; filled in once the window has a folder for the project.
    std::string folder;
};

TEST_F(ProjectSwitchingTest, EachProjectShowsItsOwnTextAndNotesAndAllStayOnDisk) {
    std::vector<Project> projects = {
        {"The first project's pad", {"first: a", "first: b"}, {"first: on desk 3"}, ""},
        {"Second pad\nwith two lines", {"second: only note"}, {}, ""},
        {"Third, caf\xc3\xa9", {}, {"third: x", "third: y", "third: z"}, ""},
    };
    MainWindow* window = NewWindow();
    // The first project uses the folder the window opened with; only the later ones need
    // StartNewProject, which also has to save the project being left.
    for (std::size_t i = 0; i < projects.size(); ++i) {
        if (i > 0) {
            window->StartNewProject();
        }
        SetPad(window, projects[i].pad);
        PutNotes(window, 0, projects[i].desk1);
        PutNotes(window, 2, projects[i].desk3);
        projects[i].folder = window->Session().Folder();
    }
    ASSERT_NE(projects[0].folder, projects[1].folder);
    ASSERT_NE(projects[1].folder, projects[2].folder);

    DialogAnswers answers;
    // The window starts on project 2, the last one made, so this order goes 2-0, 0-2, 2-1, 1-0,
    // 0-1 and 1-2: each project is left for each other one exactly once.
    for (int i : {0, 2, 1, 0, 1, 2}) {
        SCOPED_TRACE(i);
        const Project& project = projects[i];
        ASSERT_EQ(window->SwitchToOpenProject(project.folder), ProjectOpenResult::kOpened);
        EXPECT_EQ(window->Session().Folder(), project.folder);
        EXPECT_EQ(Pad(window), project.pad);
        EXPECT_EQ(ShownNotes(window, 0), project.desk1);
        EXPECT_EQ(ShownNotes(window, 1), Notes{});
        EXPECT_EQ(ShownNotes(window, 2), project.desk3);
        EXPECT_FALSE(FolderLock::IsFree(project.folder));
        for (const Project& other : projects) {
            if (other.folder != project.folder) {
                EXPECT_TRUE(FolderLock::IsFree(other.folder)) << "only the shown one is held";
            }
        }
    }
    EXPECT_TRUE(answers.asked.empty());

    // Closing saves the project still shown and lets its folder go. Both must be done before the
    // files are read and the folders are opened again below.
    window->Close(true);
    Yield();
    for (const Project& project : projects) {
        SCOPED_TRACE(project.pad);
        EXPECT_EQ(ReadFile(project.folder + "/pad.txt"), project.pad);
        EXPECT_EQ(NotesOnDisk(project.folder, 0), project.desk1);
        EXPECT_EQ(NotesOnDisk(project.folder, 2), project.desk3);
        // A fresh window has nothing in memory from before, so what it shows can only come from
        // the files.
        MainWindow* again = OpenWindow(project.folder);
        EXPECT_EQ(Pad(again), project.pad);
        EXPECT_EQ(ShownNotes(again, 0), project.desk1);
        EXPECT_EQ(ShownNotes(again, 2), project.desk3);
        again->Close(true);
        Yield();
    }
}

// Another running copy holds the folder (here the test holds its lock):
// the project stays there, with or without a pad yet, and the writer is
// told where it is.
TEST_F(ProjectSwitchingTest, AProjectHeldByAnotherCopyIsLeftToIt) {
    MainWindow* window = NewWindow("stays shown");
    const std::string folder = window->Session().Folder();
    // The held folder without a pad must still give kHeldElsewhere, although a free folder without
    // one is kNotFound in AProjectThatIsGoneIsNotFound. The lock therefore has to be tried before
    // the pad is looked for.
    for (bool with_pad : {true, false}) {
        SCOPED_TRACE(with_pad);
        std::string held = g_store->NewFileFolder();
        if (with_pad) {
            WriteFile(held + "/pad.txt", "the other copy's pad");
        }
        FolderLock other_copy;
        ASSERT_TRUE(other_copy.Acquire(held));
        DialogAnswers answers;
        EXPECT_EQ(window->SwitchToOpenProject(held), ProjectOpenResult::kHeldElsewhere);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_NE(answers.asked[0].message.find("open in another Penwick window"),
                  std::string::npos)
            << answers.asked[0].message;
        EXPECT_EQ(window->Session().Folder(), folder);
        EXPECT_EQ(Pad(window), "stays shown");
        EXPECT_FALSE(FolderLock::IsFree(folder));
        EXPECT_TRUE(other_copy.IsHeld());
    }
}

// A project whose files cannot be read is not switched to: the project
// shown stays as it was (text, notes, title, lock), the writer is told
// which file failed, and the damaged folder is left as it is.
TEST_F(ProjectSwitchingTest, ADamagedProjectLeavesTheShownOneAsItWas) {
    struct Case {
        const char* name;
        const char* blocked;  // made a folder, or a file where a folder belongs
        bool as_folder;
        const char* said;
    };
    const Case cases[] = {
        {"pad is a folder", "pad.txt", true, "pad.txt"},
        {"desk 2 is a file", "space1", false, "space1"},
        {"notes of desk 3 are a folder", "space2/notes.xml", true, "space2/notes.xml"},
    };
    MainWindow* window = NewWindow("shown before");
    PutNotes(window, 0, {"kept note"});
    const std::string folder = window->Session().Folder();
    const std::string title = window->GetTitle().utf8_string();
    // Kept as a pointer: after each failed switch the window must still have this very object, not
    // a new one with equal contents.
    ProjectInfo* project = window->CurrentProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = OtherOpenFolder("damaged project's pad");
        const std::string blocked = damaged + "/" + c.blocked;
        // Clears the way where a good file stands, as pad.txt does in the first case. In the other
        // cases there may be nothing to remove, so the result is not checked.
        std::remove(blocked.c_str());
        if (c.as_folder) {
            ASSERT_TRUE(platform::EnsureFolder(blocked, true));
        } else {
            WriteFile(blocked, "in the way");
        }
        DialogAnswers answers;
        EXPECT_EQ(window->SwitchToOpenProject(damaged), ProjectOpenResult::kFailed);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].caption, "Error");
        EXPECT_NE(answers.asked[0].message.find(std::string("could not read ") + c.said),
                  std::string::npos)
            << answers.asked[0].message;
        EXPECT_EQ(window->Session().Folder(), folder);
        EXPECT_EQ(window->CurrentProject(), project);
        EXPECT_EQ(window->GetTitle().utf8_string(), title);
        EXPECT_EQ(Pad(window), "shown before");
        EXPECT_EQ(ShownNotes(window, 0), Notes{"kept note"});
        EXPECT_FALSE(FolderLock::IsFree(folder));
        EXPECT_TRUE(FolderLock::IsFree(damaged)) << "let go again";
        // Works for both kinds of damage: a folder in the way must still be a folder, and the file
        // named space1 must not have been replaced by one.
        EXPECT_EQ(c.as_folder, platform::FolderExists(blocked)) << "left as it is";
    }
}

// A folder or a project file that is gone is not found; the window says
// nothing (whoever asked tells the writer) and changes nothing.
TEST_F(ProjectSwitchingTest, AProjectThatIsGoneIsNotFound) {
    MainWindow* window = NewWindow("still here");
    const std::string folder = window->Session().Folder();
    const std::string projects = g_store->Paths().projects_folder;
    const std::string without_pad = g_store->NewFileFolder();
    struct Case {
        const char* name;
        // A callable lets one table cover both ways in, SwitchToOpenProject and
        // OpenProjectFromFile. The lambdas hold references to the test's locals, so they may run
        // only inside this test.
        std::function<ProjectOpenResult()> run;
    };
    const Case cases[] = {
        {"folder gone",
         [&] { return window->SwitchToOpenProject(g_store->Paths().data_folder + "/file_99"); }},
        {"no folder named", [&] { return window->SwitchToOpenProject(""); }},
        {"folder without a pad", [&] { return window->SwitchToOpenProject(without_pad); }},
        {"project file gone", [&] { return window->OpenProjectFromFile(projects + "/gone.itx"); }},
        {"text file gone", [&] { return window->OpenProjectFromFile(projects + "/gone.txt"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogAnswers answers;
        EXPECT_EQ(c.run(), ProjectOpenResult::kNotFound);
        EXPECT_TRUE(answers.asked.empty());
        EXPECT_EQ(window->Session().Folder(), folder);
        EXPECT_EQ(Pad(window), "still here");
        EXPECT_FALSE(FolderLock::IsFree(folder));
    }
}

// A project opened at start asks about its project file before it is left
// (when the writer wants to be warned); Cancel keeps everything as it was.
TEST_F(ProjectSwitchingTest, CancelAtTheSaveQuestionChangesNothing) {
    // Set before the window is made and before the switch; the question this test cancels depends
    // on it.
    g_store->SetBoolPref("always_warn_on_close", true);
    const std::string shown = OtherOpenFolder("opened at start");
    auto* window = new AnsweringWindow(shown);
    window->Show();
    Yield();
    SetPad(window, "opened at start, then typed");
    const std::string other = OtherOpenFolder("the other project");
    std::string packed = MakeScratchFolder("packed");
    WriteFile(packed + "/pad.txt", "from the project file");
    const std::string file = g_store->Paths().projects_folder + "/story.itx";
    ASSERT_TRUE(ZipFolder(packed, file));
    ProjectInfo* project = window->CurrentProject();
    // Taken after `other` was made, so that folder is already in the count. Opening a project file
    // needs a new working folder to unpack into, and an equal count after Cancel shows that the
    // question came before that step.
    const int folders_before = [] {
        std::vector<std::string> list;
        return platform::ListSubFolders(g_store->Paths().data_folder, list, false);
    }();

    const std::function<ProjectOpenResult()> runs[] = {
        [&] { return window->SwitchToOpenProject(other); },
        [&] { return window->OpenProjectFromFile(file); },
    };
    for (const auto& run : runs) {
        window->asked.clear();
        window->answers = {2};  // "Cancel Close"
        EXPECT_EQ(run(), ProjectOpenResult::kCancelled);
        // Comparing the whole list also proves that the question was put only once in each run.
        EXPECT_EQ(window->asked,
                  std::vector<std::string>{"Do You Want To Save Your Changed Document?"});
        EXPECT_EQ(window->Session().Folder(), shown);
        EXPECT_EQ(window->CurrentProject(), project);
        EXPECT_EQ(Pad(window), "opened at start, then typed");
        EXPECT_FALSE(FolderLock::IsFree(shown));
        EXPECT_TRUE(FolderLock::IsFree(other));
        std::vector<std::string> list;
        EXPECT_EQ(platform::ListSubFolders(g_store->Paths().data_folder, list, false),
                  folders_before)
            << "no working folder made";
    }
    // The working folder holds the typing all the same.
    EXPECT_EQ(ReadFile(shown + "/pad.txt"), "opened at start, then typed");

    // "No": the switch goes on.
    window->answers = {1};
    // The same switch that was cancelled above now succeeds, so the cancelled tries left neither
    // folder in a state that blocks it.
    EXPECT_EQ(window->SwitchToOpenProject(other), ProjectOpenResult::kOpened);
    EXPECT_EQ(Pad(window), "the other project");
}

// Yes to the save question before a close writes the project file, asking
// for its name when the project has none: the working folder goes next.
TEST_F(ProjectSwitchingTest, SavingWithTheProjectFileAsksForANameWhenThereIsNone) {
    const std::string shown = OtherOpenFolder("a draft never saved to a file");
    auto* window = new FileChoosingWindow(shown);
    window->Show();
    Yield();
    // With no file name the first save has to open the dialog. `chosen` is still empty, which
    // counts as cancelling, so the save must report false and not pass for a finished one.
    ASSERT_EQ(window->Session().FileName(), "");

    EXPECT_FALSE(window->SaveProjectQuietly(true)) << "the file dialog was cancelled";
    EXPECT_EQ(window->dialogs, 1);

    const std::string file = g_store->Paths().projects_folder + "/draft.itx";
    window->chosen = file;
    EXPECT_TRUE(window->SaveProjectQuietly(true));
    EXPECT_EQ(window->dialogs, 2);
    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_EQ(window->CurrentProject()->project_file, file);

    // Without the project file's step nothing is asked.
    EXPECT_TRUE(window->SaveProjectQuietly(false));
    EXPECT_EQ(window->dialogs, 2);
}

TEST_F(ProjectSwitchingTest, TheSaveQuestionGivesTheWritersAnswer) {
    const std::string shown = OtherOpenFolder("any");
    auto* window = new AnsweringWindow(shown);
    window->Show();
    Yield();
    // One answer for each call below: 0 is Yes, 1 is No, 2 is Cancel, and -1, a box closed without
    // a button, must count as Cancel so that nothing is lost by it.
    window->answers = {0, 1, 2, -1};
    EXPECT_EQ(window->AskToSaveChanges(), SaveChangesAnswer::kYes);
    EXPECT_EQ(window->AskToSaveChanges(), SaveChangesAnswer::kNo);
    EXPECT_EQ(window->AskToSaveChanges(), SaveChangesAnswer::kCancel);
    EXPECT_EQ(window->AskToSaveChanges(), SaveChangesAnswer::kCancel) << "the box closed";
    EXPECT_EQ(window->asked.size(), 4u);
    EXPECT_EQ(window->asked[0], "Do You Want To Save Your Changed Document?");
    EXPECT_EQ(Pad(window), "any") << "asking saves nothing";
}

TEST_F(ProjectSwitchingTest, ClosingTheProjectRemovesItsFolderAndEntry) {
    MainWindow* window = NewWindow("to be closed");
    PutNotes(window, 0, {"closed note"});
    const std::string folder = window->Session().Folder();
    // Saved first so that the store has an entry for the folder; otherwise its absence after the
    // close would prove nothing.
    ASSERT_TRUE(window->SaveProjectQuietly(false));
    ASSERT_TRUE(g_store->Projects().UuidOfOpenFolder(folder).has_value());
    // Made first: a new folder would take the closed one's name.
    const std::string other = OtherOpenFolder("next project");

    window->CloseCurrentProject();
    EXPECT_FALSE(platform::FolderExists(folder));
    EXPECT_FALSE(g_store->Projects().UuidOfOpenFolder(folder).has_value());
    EXPECT_EQ(window->CurrentProject(), nullptr);
    EXPECT_EQ(Pad(window), "");
    EXPECT_EQ(ShownNotes(window, 0), Notes{});
    // Nothing is written until another project is shown.
    EXPECT_TRUE(window->SaveProjectQuietly(false));
    EXPECT_FALSE(platform::FolderExists(folder));

    DialogAnswers answers;
    EXPECT_EQ(window->SwitchToOpenProject(other), ProjectOpenResult::kOpened);
    EXPECT_EQ(Pad(window), "next project");
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_FALSE(platform::FolderExists(folder)) << "the closed project is not saved again";

    // Or a new project after closing.
    window->CloseCurrentProject();
    EXPECT_FALSE(platform::FolderExists(other));
    window->StartNewProject();
    ASSERT_NE(window->CurrentProject(), nullptr);
    EXPECT_FALSE(FolderLock::IsFree(window->Session().Folder()));
    EXPECT_TRUE(answers.asked.empty());
}

// The disk fills while the project shown is saved before a switch or an
// open: nothing is switched, the writer is told, and the window goes on
// with its project.
TEST_F(ProjectSwitchingTest, AFullDiskKeepsTheShownProjectOpen) {
    const std::string other = OtherOpenFolder("the other project");
    std::string packed = MakeScratchFolder("packed");
    WriteFile(packed + "/pad.txt", "from the project file");
    const std::string file = g_store->Paths().projects_folder + "/story.itx";
    ASSERT_TRUE(ZipFolder(packed, file));
    MainWindow* window = NewWindow("short");
    ASSERT_TRUE(window->SaveProjectQuietly(false));
    const std::string folder = window->Session().Folder();
    // Longer than the limit of 1024 set below, so saving this pad has to fail. "short" was saved
    // before the limit and is the text that must survive on disk.
    const std::string longer(4096, 'x');
    SetPad(window, longer);

    const std::function<ProjectOpenResult()> runs[] = {
        [&] { return window->SwitchToOpenProject(other); },
        [&] { return window->OpenProjectFromFile(file); },
    };
    for (const auto& run : runs) {
        DialogAnswers answers;
        {
            // The inner block ends the limit as soon as the call returns, so the checks and the
            // later switch run with room to write. `answers` stands outside it because its
            // messages are read afterwards.
            FileSizeLimit full(1024);
            EXPECT_EQ(run(), ProjectOpenResult::kFailed);
        }
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_NE(answers.asked[0].message.find("could not save pad.txt"), std::string::npos)
            << answers.asked[0].message;
        EXPECT_EQ(window->Session().Folder(), folder);
        EXPECT_EQ(Pad(window), longer);
        EXPECT_FALSE(FolderLock::IsFree(folder));
        EXPECT_TRUE(FolderLock::IsFree(other));
        // Had the save written straight over pad.txt, the file would now be cut off or hold the
        // first part of the long text. Finding "short" shows that a failed save leaves the old
        // file in place.
        EXPECT_EQ(ReadFile(folder + "/pad.txt"), "short") << "the last good save is whole";
    }
    // Room again: the next switch saves and goes.
    EXPECT_EQ(window->SwitchToOpenProject(other), ProjectOpenResult::kOpened);
    EXPECT_EQ(ReadFile(folder + "/pad.txt"), longer);
}

}  // namespace
