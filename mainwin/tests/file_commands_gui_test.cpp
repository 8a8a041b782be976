#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>

#include <cstdio>
#include <functional>

#include "desk/desk_undo.h"
#include "desk/main_back.h"
#include "desk/poloroid.h"
#include "mainwin/desk_commands.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/file_system.h"
#include "projects/project_info.h"
#include "projects/zip_archive.h"
#include "tests/support/app_store_test.h"
#include "tests/support/dialog_answers.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"
#include "widgets/warn_box.h"

using penwick::test::DialogAnswers;
using penwick::test::HomeFolder;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

// A main window whose Yes/No questions and file dialogs are answered from a
// script.
class AnsweringWindow : public MainWindow {
  public:
    AnsweringWindow() : MainWindow("New Project", 0, 0, 800, 700) {}
    std::vector<YesNoAnswer> answers;
    // The titles of the questions in the order they came, so a test can check what was asked as
    // well as that it was asked.
    std::vector<std::string> asked;
    std::vector<std::string> files;  // the paths chosen in the file dialogs, in turn

  protected:
    // Takes the next answer off the front of the script and says No once the script is empty, so
    // an unplanned question never holds up a test. The title alone is recorded, not the message.
    YesNoAnswer AskYesNo(const std::string& title, const std::string&) override {
        asked.push_back(title);
        YesNoAnswer answer = answers.empty() ? YesNoAnswer::kNo : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    }
    // Hands out the scripted paths one after another, and an empty path when none is left.
    std::string ChooseFile(const std::string&, const std::string&, bool, bool) override {
        std::string chosen = files.empty() ? std::string() : files.front();
        if (!files.empty()) {
            files.erase(files.begin());
        }
        return chosen;
    }
};

class FileCommandsTest : public penwick::test::MainWindowTestBase {
  protected:
    static MainWindow* NewWindow(const std::string& text) {
        return MainWindowTestBase::NewWindow(wxString::FromUTF8(text));
    }
    // Yield lets the window finish showing before the pad is filled. Tests that open several of
    // these windows close them with Close(true) and another Yield.
    static AnsweringWindow* NewAnsweringWindow(const std::string& text) {
        auto* window = new AnsweringWindow;
        window->Show();
        Yield();
        SetPad(window, text);
        return window;
    }
    static void SetPad(MainWindow* window, const std::string& text) {
        window->GetProjectsView()->ActivePad()->set_text(wxString::FromUTF8(text));
    }
    // Reads the text control and not pad.txt, so it tells what the window shows, whatever has been
    // saved.
    static std::string Pad(MainWindow* window) {
        return window->GetProjectsView()->ActivePad()->control()->GetValue().utf8_string();
    }
    // Answers the next warning box with its choice (0-based) and counts it.
    void AnswerNextWarning(int choice = 0) {
        // The press waits in the application's queue until the event loop runs, so it has to be
        // queued before the command that brings up the box. A box that is no longer shown is
        // passed over, and with none up the count stays as it was.
        wxTheApp->CallAfter([this, choice] {
            for (wxWindow* top : wxTopLevelWindows) {
                if (auto* box = dynamic_cast<WarnBox*>(top); box && box->IsShown()) {
                    ++m_warnings;
                    box->ButtonPressed(choice + 1);
                }
            }
        });
    }
    // Counts the folders in the data folder whose names start with "file_". Compared before and
    // after a refused command, the number shows whether a half-made working folder was left
    // behind.
    int WorkingFolders() {
        std::vector<std::string> folders;
        platform::ListSubFolders(g_store->Paths().data_folder, folders, false);
        return static_cast<int>(std::count_if(
            folders.begin(), folders.end(),
            [](const std::string& f) { return platform::FileNameOf(f).rfind("file_", 0) == 0; }));
    }
    // A notebook that is refused after the swap: it holds no project.
    static std::string NotebookWithoutProjects() {
        // The archive itself is sound and has a conf file, so unpacking it gives no reason to
        // refuse it.
        std::string folder = MakeScratchFolder("conf_only");
        WriteFile(folder + "/conf", "<conf/>");
        std::string path = g_store->Paths().projects_folder + "/conf_only.pwkb";
        EXPECT_TRUE(ZipFolder(folder, path));
        return path;
    }
    // A second working folder with a pad, open beside the window's.
    static std::string OtherOpenFolder(const std::string& pad) {
        // The folder comes from the store, like those the program makes for its own projects, so
        // SwitchToFolder can be pointed at it.
        std::string folder = g_store->NewFileFolder();
        WriteFile(folder + "/pad.txt", pad);
        return folder;
    }
    int m_warnings = 0;
};

// The commands that put something else in the window, each run with the
// window showing a project.
struct SwitchCommand {
    const char* name;
    std::function<void(AnsweringWindow*)> run;
    // When set, running the command brings up a real warning box, and the test must queue its
    // answer beforehand.
    bool asks_about_the_project_file = false;
};

// The lambdas run after this function has returned, so [=] gives them their own copies of the
// paths. References to the arguments could be dangling by then.
std::vector<SwitchCommand> SwitchCommands(const std::string& text_file, const std::string& notebook,
                                          const std::string& other_folder) {
    return {
        {"open a text file", [=](AnsweringWindow* w) { OpenProjectFile(*w, text_file); }},
        {"import, answering No to the project file",
         [=](AnsweringWindow* w) {
             w->files = {text_file};
             ImportProjectFile(*w);
         },
         true},
        {"switch to another folder", [=](AnsweringWindow* w) { SwitchToFolder(*w, other_folder); }},
        {"open a note book", [=](AnsweringWindow* w) { OpenNotebook(*w, false, notebook); }},
    };
}

}  // namespace

TEST_F(FileCommandsTest, SavedProjectFileOpensAgainAsAProjectOfItsOwn) {
    MainWindow* window = NewWindow("Chapter one\nwith two lines");
    std::string chosen = g_store->Paths().projects_folder + "/story";
    ASSERT_TRUE(SaveExportedProjectFileTo(*window, chosen));
    std::string file = chosen + ".itx";
    ASSERT_TRUE(platform::FileExists(file)) << "a name without extension gets .itx";
    EXPECT_EQ(window->GetTitle(), "Penwick - New Project 1 : story.itx");
    EXPECT_EQ(window->CurrentProject()->project_file, file);

    std::string unpacked = MakeScratchFolder("unpacked");
    ASSERT_TRUE(UnpackArchive(file, unpacked).Clean());
    EXPECT_EQ(ReadFile(unpacked + "/pad.txt"), "Chapter one\nwith two lines");
    EXPECT_TRUE(platform::FileExists(unpacked + "/pinfo.xml"));

    std::string first_folder = window->Session().Folder();
    // Changes the pad after saving, so finding the old words again proves that they came from the
    // file.
    SetPad(window, "something else");
    ASSERT_EQ(OpenProjectFile(*window, file), ProjectOpenResult::kOpened);
    EXPECT_EQ(Pad(window), "Chapter one\nwith two lines");
    EXPECT_NE(window->Session().Folder(), first_folder);
    EXPECT_TRUE(FolderLock::IsFree(first_folder)) << "the lock moved with the window";
    EXPECT_FALSE(FolderLock::IsFree(window->Session().Folder()));
}

// The endings are told in any letter case: "OTHER.TXT" is a text file too.
TEST_F(FileCommandsTest, ATextFileIsSavedAsThePadAloneAndOpensAsANewProject) {
    for (const char* name : {"other.txt", "OTHER.TXT"}) {
        SCOPED_TRACE(name);
        MainWindow* window = NewWindow("Just the words");
        // The mixed-case ending is still taken for a text file: the result holds the words of the
        // pad and no archive.
        std::string file = g_store->Paths().projects_folder + "/Words.Txt";
        ASSERT_TRUE(SaveExportedProjectFileTo(*window, file));
        EXPECT_EQ(ReadFile(file), "Just the words");

        const std::string other = g_store->Paths().projects_folder + "/" + name;
        // A lone E9 byte is not valid UTF-8. The pad has to show it as é, whose UTF-8 form is C3
        // A9.
        WriteFile(other, "caf\xe9 from elsewhere");
        ProjectInfo* before = window->CurrentProject();
        ASSERT_EQ(OpenProjectFile(*window, other), ProjectOpenResult::kOpened);
        EXPECT_EQ(Pad(window), "caf\xc3\xa9 from elsewhere");
        EXPECT_NE(window->CurrentProject(), before);
        EXPECT_TRUE(platform::FileExists(window->Session().Folder() + "/pad.txt"))
            << "saved at once";
    }
}

TEST_F(FileCommandsTest, OtherFilesAndDamagedProjectFilesAreRefusedAndNothingChanges) {
    MainWindow* window = NewWindow("kept text");
    std::string folder = window->Session().Folder();
    // Taken before any file is tried, as the state that every refusal has to leave untouched.
    int folders = WorkingFolders();
    const std::string projects = g_store->Paths().projects_folder;
    WriteFile(projects + "/broken.itx", "this is no zip");
    WriteFile(projects + "/letter.doc", "binary");
    // A project file that unpacks whole but whose desk 2 is a file.
    std::string packed = MakeScratchFolder("desk_is_a_file");
    WriteFile(packed + "/pad.txt", "its pad");
    WriteFile(packed + "/space1", "no folder");
    ASSERT_TRUE(ZipFolder(packed, projects + "/odd_desk.itx"));
    struct Case {
        const char* file;
        ProjectOpenResult result;
        int warnings;  // "Sorry, could not open" and the refusal are said
    };
    // The three files fail at different points: one is no archive, one has an ending that is not
    // accepted, and one unpacks and is refused for what is inside.
    const Case cases[] = {
        {"broken.itx", ProjectOpenResult::kFailed, 1},
        {"letter.doc", ProjectOpenResult::kFailed, 1},
        {"odd_desk.itx", ProjectOpenResult::kFailed, 1},
        // Gone: whoever asked for it tells the writer.
        {"gone.txt", ProjectOpenResult::kNotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_warnings = 0;
        // Queued for the missing file too, where no box comes and the callback finds nothing to
        // press.
        AnswerNextWarning();
        EXPECT_EQ(OpenProjectFile(*window, projects + "/" + c.file), c.result);
        // Runs a callback that is still waiting, so it cannot count a box of the next case.
        Yield();
        EXPECT_EQ(m_warnings, c.warnings);
        EXPECT_EQ(window->Session().Folder(), folder);
        EXPECT_EQ(window->Session().ProjectFile(), "");
        EXPECT_EQ(Pad(window), "kept text");
        EXPECT_EQ(WorkingFolders(), folders) << "no folder is left behind";
        EXPECT_FALSE(FolderLock::IsFree(folder));
    }
}

TEST_F(FileCommandsTest, ANotebookSavedAndOpenedAgainBringsBackItsProjects) {
    MainWindow* window = NewWindow("Saved in the notebook");
    std::string notebook = g_store->Paths().projects_folder + "/backup";
    ASSERT_TRUE(SaveNotebookTo(*window, notebook));
    EXPECT_EQ(window->NotebookFile(), notebook + ".pwkb");
    std::string unpacked = MakeScratchFolder("notebook");
    ASSERT_TRUE(UnpackArchive(notebook + ".pwkb", unpacked).Clean());
    EXPECT_TRUE(platform::FileExists(unpacked + "/conf"));

    SetPad(window, "changed later");
    // Saves the later text into the working folder as well. The old text can then come back from
    // the notebook alone, not from a folder that was merely read again.
    window->Session().Save();
    OpenNotebook(*window, false, notebook + ".pwkb");
    EXPECT_EQ(Pad(window), "Saved in the notebook");
    EXPECT_EQ(g_store->GetPref("notebookfile"), notebook + ".pwkb");
    EXPECT_FALSE(platform::FolderExists(g_store->Paths().restore_swap));
}

TEST_F(FileCommandsTest, SaveAfterOpeningANotebookWritesBackWithoutAsking) {
    MainWindow* window = NewWindow("first");
    std::string notebook = g_store->Paths().projects_folder + "/nb.pwkb";
    ASSERT_TRUE(SaveNotebookTo(*window, notebook));
    OpenNotebook(*window, false, notebook);
    EXPECT_EQ(window->NotebookFile(), notebook);
    SetPad(window, "written back");
    // With the file gone, the unpacking below can succeed only if Save has written the notebook
    // again under the remembered name.
    std::remove(notebook.c_str());
    ASSERT_TRUE(SaveNotebook(*window, false)) << "no dialog: Save knows the file";
    std::string unpacked = MakeScratchFolder("back");
    ASSERT_TRUE(UnpackArchive(notebook, unpacked).Clean());
}

TEST_F(FileCommandsTest, TheSameNotebookOnTheCommandLineAndNoChangesNothing) {
    auto* window = NewAnsweringWindow("unsaved edits");
    std::string notebook = g_store->Paths().projects_folder + "/same.pwkb";
    // Were the notebook opened in spite of the No, this content could not be unpacked.
    WriteFile(notebook, "not even a zip");
    // Makes the given file the notebook that is already open, the situation in which the program
    // asks about discarding edits.
    g_store->SetPref("notebookfile", notebook);
    window->answers = {YesNoAnswer::kNo};
    ToldToOpenNoteBook(*window, notebook);
    EXPECT_EQ(window->asked,
              std::vector<std::string>{"Discard edits and replace the current note book?"});
    EXPECT_EQ(Pad(window), "unsaved edits");
}

TEST_F(FileCommandsTest, TheTypingReachesTheWorkingFolderBeforeAnythingElseIsShown) {
    AnsweringWindow* window = NewAnsweringWindow("");
    std::string text_file = g_store->Paths().projects_folder + "/other.txt";
    WriteFile(text_file, "another text");
    std::string other = OtherOpenFolder("the other pad");
    // One window goes through all the commands, so each starts from wherever the one before left
    // it.
    for (const SwitchCommand& command :
         SwitchCommands(text_file, NotebookWithoutProjects(), other)) {
        SCOPED_TRACE(command.name);
        // Read again in every round, since a successful switch moves the window to another folder.
        // The text has to arrive in the folder being left.
        std::string folder = window->Session().Folder();
        // Names the command in the text, so words saved in an earlier round cannot pass for this
        // one's.
        std::string typed = std::string("typed before: ") + command.name;
        SetPad(window, typed);
        // Takes the error box that the notebook without projects brings up.
        DialogAnswers answers;
        if (command.asks_about_the_project_file) {
            // The import asks about the project file in a warning box. Its second button is No,
            // and the typing must be in the working folder all the same.
            AnswerNextWarning(1);  // "No"
        }
        command.run(window);
        EXPECT_EQ(ReadFile(folder + "/pad.txt"), typed);
    }
}

TEST_F(FileCommandsTest, AWorkingFolderThatCannotBeSavedStopsTheSwitch) {
    AnsweringWindow* window = NewAnsweringWindow("");
    std::string text_file = g_store->Paths().projects_folder + "/other.txt";
    WriteFile(text_file, "another text");
    std::string other = OtherOpenFolder("the other pad");
    std::string folder = window->Session().Folder();
    // A folder where the pad file should be: the pad cannot be written.
    platform::EnsureFolder(folder + "/pad.txt");
    // The window can be used again for each command because none of them gets as far as switching.
    for (const SwitchCommand& command :
         SwitchCommands(text_file, NotebookWithoutProjects(), other)) {
        SCOPED_TRACE(command.name);
        SetPad(window, "cannot be saved");
        DialogAnswers answers;
        command.run(window);
        // ASSERT, because the next lines read the first entry. One box means that the command
        // stopped at the failed save and did not go on to its own questions.
        ASSERT_EQ(answers.asked.size(), 1u) << "said once, nothing asked";
        EXPECT_EQ(answers.asked[0].caption, "Error");
        EXPECT_NE(answers.asked[0].message.find("could not save pad.txt"), std::string::npos)
            << answers.asked[0].message;
        EXPECT_EQ(window->Session().Folder(), folder);
        EXPECT_EQ(Pad(window), "cannot be saved");
        EXPECT_FALSE(FolderLock::IsFree(folder));
    }
    EXPECT_EQ(m_warnings, 0);
    // The notebook command stopped early enough to leave no unpacked notebook behind.
    EXPECT_FALSE(platform::FolderExists(g_store->Paths().restore_work));
}

TEST_F(FileCommandsTest, ARefusedNotebookLeavesTheWindowAsItWas) {
    MainWindow* window = NewWindow("Kept as typed");
    // The desk shown and the cursor position serve as markers: loading the project afresh would
    // not be expected to bring back both, so finding them unchanged shows that the window was left
    // alone.
    ChangeDesk(*window, 2, false);
    window->GetProjectsView()->ActivePad()->set_insertion_point(4);
    std::string folder = window->Session().Folder();
    ProjectInfo* project = window->CurrentProject();
    // A copy of the title and not the pointer, because the project record may be replaced while
    // the notebook is tried.
    std::string title = project->project_title;
    DialogAnswers answers;
    OpenNotebook(*window, false, NotebookWithoutProjects());
    EXPECT_EQ(answers.Messages(), std::vector<std::string>{"Failed to load note book data (4)."});
    EXPECT_EQ(window->Session().Folder(), folder);
    EXPECT_EQ(Pad(window), "Kept as typed");
    EXPECT_EQ(window->GetProjectsView()->ActivePad()->insertion_point(), 4);
    EXPECT_EQ(window->GetProjectsView()->Desk()->CurrentDesk(), 2) << "not loaded again";
    EXPECT_FALSE(FolderLock::IsFree(folder));
    ASSERT_NE(window->CurrentProject(), nullptr);
    EXPECT_EQ(window->CurrentProject()->project_title, title);
}

TEST_F(FileCommandsTest, APhotoDeletedBeforeOpeningANotebookLeavesTheNotebooksPhotoAlone) {
    MainWindow* window = NewWindow("A page with a photo");
    MainBack* desk = window->GetProjectsView()->Desk();
    Poloroid* photo = desk->AddPhotoAt(0.1, 0);
    std::string picture = MakeScratchFolder("pictures") + "/sky.png";
    ASSERT_TRUE(wxImage(200, 140, true).SaveFile(wxString::FromUTF8(picture), wxBITMAP_TYPE_PNG));
    // Gives the photo a real picture, so that it has a folder with a file in it that could be
    // lost.
    ASSERT_EQ(photo->OpenPicture(picture, true, PhotoStyle::kNormal), PictureResult::kOpened);
    std::string notebook = g_store->Paths().projects_folder + "/with_photo.pwkb";
    ASSERT_TRUE(SaveNotebookTo(*window, notebook));

    // Deleted with the delete cross: the record would delete the photo's
    // folder when dropped, and the notebook holds a photo at that place.
    std::string photo_folder = photo->FolderPath();
    window->GetUndoStack()->push(
        std::make_unique<undo_delete_note>(desk->RemoveItem(photo, true), 0, 0));
    DialogAnswers answers;
    OpenNotebook(*window, false, notebook);
    EXPECT_TRUE(answers.asked.empty());
    // Opening the notebook empties the undo stack, and with it goes the record that holds the
    // deleted photo.
    EXPECT_TRUE(window->GetUndoStack()->empty());
    // The photo from the notebook has the same path as the deleted one. That is why the time at
    // which the record is dropped matters: after the swap it would take the restored folder with
    // it.
    ASSERT_EQ(window->Session().Folder() + "/pic_0.pic", photo_folder);
    EXPECT_TRUE(platform::FileExists(photo_folder + "/photo.png"));
    ASSERT_EQ(desk->DeskList(0).size(), 1u);
    // The desk list holds its items by a common base type. The size check above makes sure that
    // there is a first one to cast.
    EXPECT_TRUE(static_cast<Poloroid*>(desk->DeskList(0)[0].get())->Picture().IsOk());
}

// Every command that writes a project file or a notebook saves what the
// window holds first; when that fails it says so in words, reports failure
// and writes no file from the stale folder.
TEST_F(FileCommandsTest, AFailedSaveIsSaidAndNothingIsPackedFromIt) {
    const std::string projects = g_store->Paths().projects_folder;
    // A case runs in two halves. `prepare` works while everything can still be written, and `run`
    // is the command under test, called once `broken` has been turned into a folder.
    struct Case {
        const char* name;
        const char* broken;  // made a folder, so that it cannot be written
        std::function<void(AnsweringWindow*)> prepare;
        std::function<bool(AnsweringWindow*)> run;
        std::string file;  // what the command would write
        const char* said;
    };
    // The names in the second column are relative to the working folder, so "../conf" and
    // "../open_files" lie one level above it, beside the working folders.
    const Case cases[] = {
        {"save note book as", "pad.txt", [](AnsweringWindow*) {},
         [&](AnsweringWindow* w) { return SaveNotebookTo(*w, projects + "/nb.pwkb"); },
         projects + "/nb.pwkb", "could not save pad.txt"},
        {"save note book again", "pad.txt",
         [&](AnsweringWindow* w) { ASSERT_TRUE(SaveNotebookTo(*w, projects + "/again.pwkb")); },
         [](AnsweringWindow* w) { return SaveNotebook(*w, false); }, projects + "/again.pwkb",
         "could not save pad.txt"},
        {"note book, preferences", "../conf", [](AnsweringWindow*) {},
         [&](AnsweringWindow* w) { return SaveNotebookTo(*w, projects + "/prefs.pwkb"); },
         projects + "/prefs.pwkb", "could not save its preferences"},
        {"note book, project lists", "../open_files", [](AnsweringWindow*) {},
         [&](AnsweringWindow* w) { return SaveNotebookTo(*w, projects + "/lists.pwkb"); },
         projects + "/lists.pwkb", "could not save the list of projects"},
        {"save project file as", "pad.txt", [](AnsweringWindow*) {},
         [&](AnsweringWindow* w) { return SaveExportedProjectFileTo(*w, projects + "/p.itx"); },
         projects + "/p.itx", "could not save pad.txt"},
        {"save project file, chosen in the dialog", "pad.txt",
         [&](AnsweringWindow* w) { w->files = {projects + "/chosen.itx"}; },
         [](AnsweringWindow* w) { return SaveExportedProjectFile(*w, true); },
         projects + "/chosen.itx", "could not save pad.txt"},
        {"save project file again", "pad.txt",
         [&](AnsweringWindow* w) {
             // ASSERT inside a lambda leaves the lambda and not the test, so a failure here is
             // reported while the case carries on.
             ASSERT_TRUE(SaveExportedProjectFileTo(*w, projects + "/known.itx"));
         },
         [](AnsweringWindow* w) { return SaveExportedProjectFile(*w, false); },
         projects + "/known.itx", "could not save pad.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnsweringWindow* window = NewAnsweringWindow("typed");
        // Has to come before the file is broken: the "again" cases need one successful save, so
        // that the window knows which file to write.
        c.prepare(window);
        // Removes what `prepare` may have written. A file found at the end can then only come from
        // the failed command.
        std::remove(c.file.c_str());
        std::string broken = window->Session().Folder() + "/" + c.broken;
        // A folder cannot take the name of an existing file, so the file goes first.
        std::remove(broken.c_str());
        ASSERT_TRUE(platform::EnsureFolder(broken));
        {
            DialogAnswers answers;
            EXPECT_FALSE(c.run(window));
            // Exactly one box: the failure is neither passed over in silence nor reported a second
            // time by the command that called the save.
            EXPECT_EQ(answers.asked.size(), 1u);
            for (const auto& box : answers.asked) {
                EXPECT_EQ(box.caption, "Error");
                EXPECT_NE(box.message.find(c.said), std::string::npos) << box.message;
            }
        }
        EXPECT_FALSE(platform::FileExists(c.file));
        // The files above the working folder are shared with the windows of later cases. Left as
        // folders, they would make those cases fail for the wrong reason.
        platform::DeleteFolderTree(broken);
        window->Close(true);
        Yield();
    }
}

// Loading a working folder whose project is the one shown (a copy made by
// hand, registered to a record that is gone) asks whether to save the
// active project to a new file first: that file gets the project the
// window showed, not the one being loaded.
TEST_F(FileCommandsTest, SaveActiveToNewFileSavesTheProjectThatWasActive) {
    const std::string projects = g_store->Paths().projects_folder;
    // The rescue file is tried in both forms: a name without an ending becomes an .itx archive,
    // and a .txt name takes the pad alone.
    for (const std::string& rescue : {projects + "/rescued", projects + "/rescued.txt"}) {
        SCOPED_TRACE(rescue);
        AnsweringWindow* window = NewAnsweringWindow("the saved version");
        std::string story = projects + "/story.itx";
        ASSERT_TRUE(SaveExportedProjectFileTo(*window, story));
        std::string first = window->Session().Folder();
        // Opening its own file moves the window to a second working folder with the same project,
        // while the first folder is still registered as open.
        ASSERT_EQ(OpenProjectFile(*window, story), ProjectOpenResult::kOpened);
        // The folder the file was written from is closed: the project is
        // open in the window's folder alone.
        g_store->Projects().UnregisterOpenFolder(first);
        std::string active = window->Session().Folder();
        SetPad(window, "typed since");

        std::string copy = g_store->NewFileFolder();
        WriteFile(copy + "/pad.txt", "the copy's pad");
        // The same pinfo.xml makes the copy claim to be the project that is shown, while its pad
        // differs, so the two texts can be told apart afterwards.
        WriteFile(copy + "/pinfo.xml", ReadFile(active + "/pinfo.xml"));
        // A record made up on the spot, with an id that belongs to none of the projects opened
        // here. The copy is registered to it in place of its real project.
        ProjectInfo gone;
        gone.uuid = "a record that is gone";
        ASSERT_TRUE(g_store->Projects().RegisterOpenFolder(copy, gone));

        // The path that the file dialog will give once "Save Active to New File" has been chosen.
        window->files = {rescue};
        m_warnings = 0;
        AnswerNextWarning(0);  // "Save Active to New File"
        ASSERT_EQ(SwitchToFolder(*window, copy), ProjectOpenResult::kOpened);
        EXPECT_EQ(m_warnings, 1);
        EXPECT_EQ(Pad(window), "the copy's pad");
        // Looks at the last four characters; the length is tested first so that the subtraction
        // cannot go below zero.
        if (rescue.size() > 4 && rescue.compare(rescue.size() - 4, 4, ".txt") == 0) {
            EXPECT_EQ(ReadFile(rescue), "typed since");
        } else {
            std::string unpacked = MakeScratchFolder("rescued");
            ASSERT_TRUE(UnpackArchive(rescue + ".itx", unpacked).Clean());
            EXPECT_EQ(ReadFile(unpacked + "/pad.txt"), "typed since");
        }
        // The text typed in the window must not end up in the folder that was being loaded.
        EXPECT_EQ(ReadFile(copy + "/pad.txt"), "the copy's pad");
        window->Close(true);
        Yield();
    }
}

TEST_F(FileCommandsTest, AnOpenedProjectThatCannotBeSavedIsSaid) {
    // A project file whose paper is a folder: the new working folder cannot
    // take the project's paper.
    std::string packed = MakeScratchFolder("packed");
    WriteFile(packed + "/pad.txt", "opened text");
    platform::EnsureFolder(packed + "/paper.xml");
    // With a file inside, the folder at paper.xml is not empty when the project is packed and
    // unpacked.
    WriteFile(packed + "/paper.xml/x", "in the way");
    std::string file = g_store->Paths().projects_folder + "/odd.itx";
    ASSERT_TRUE(ZipFolder(packed, file));

    MainWindow* window = NewWindow("before");
    DialogAnswers answers;
    // The result is still kOpened: the pad shows the text, and the trouble with the paper is told
    // in a box of its own.
    EXPECT_EQ(OpenProjectFile(*window, file), ProjectOpenResult::kOpened);
    EXPECT_EQ(Pad(window), "opened text");
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].caption, "Error");
    EXPECT_NE(answers.asked[0].message.find("kept only in this window"), std::string::npos)
        << answers.asked[0].message;
}

namespace {

// A window whose warning boxes are answered from a script too: it keeps
// their messages and gives the choices in turn (the first choice when the
// script has run out).
class TellingWindow : public AnsweringWindow {
  public:
    std::vector<std::string> told;
    std::vector<int> choices;

    // Ignores the list of choices and the last argument. The answer counts from 0, so no button
    // has to be pressed and no event loop has to turn.
    int AskWriter(const std::string& message, const std::vector<std::string>&, int) override {
        told.push_back(message);
        int choice = choices.empty() ? 0 : choices.front();
        if (!choices.empty()) {
            choices.erase(choices.begin());
        }
        return choice;
    }
};

// The fixture's own helper makes an AnsweringWindow, whose warning boxes are real, so this type
// needs a maker of its own.
TellingWindow* NewTellingWindow(const std::string& text) {
    auto* window = new TellingWindow;
    window->Show();
    Yield();
    window->GetProjectsView()->ActivePad()->set_text(wxString::FromUTF8(text));
    return window;
}

}  // namespace

// A file handed to the program that is not there, or is no note book, is
// said before any question, and the window stays as it was.
TEST_F(FileCommandsTest, AGivenFileThatIsMissingOrNoNoteBookIsSaidAndNothingElseHappens) {
    TellingWindow* window = NewTellingWindow("kept text");
    const std::string folder = window->Session().Folder();
    const int folders = WorkingFolders();
    const std::string projects = g_store->Paths().projects_folder;
    WriteFile(projects + "/letter.txt", "a letter");
    WriteFile(projects + "/picture.png", "\x89PNG");
    // A folder with the ending of a notebook: the name alone would let it through.
    platform::EnsureFolder(projects + "/shelf.pwkb");
    // Each case fills one of the two texts and leaves the other empty, which stands for "no box of
    // that kind".
    struct Case {
        std::string path;
        std::string warning;  // said in the program's warning box
        std::string error;    // said in the note book's error box
    };
    // A missing file is told whatever its name looks like, even "-x", which could pass for an
    // option. The letter and the picture do exist, so they get as far as the notebook check and
    // are refused there.
    const Case cases[] = {
        {projects + "/gone.pwkb", "Penwick could not find the file " + projects + "/gone.pwkb.",
         ""},
        {projects + "/gone.ITX", "Penwick could not find the file " + projects + "/gone.ITX.", ""},
        {"-x", "Penwick could not find the file -x.", ""},
        {projects + "/shelf.pwkb",
         "Penwick could not open " + projects + "/shelf.pwkb: it is a folder, not a file.", ""},
        {projects + "/letter.txt", "", "Not a Penwick note book file."},
        {projects + "/picture.png", "", "Not a Penwick note book file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The window serves all the cases, so what it recorded for the one before has to go.
        window->told.clear();
        window->asked.clear();
        DialogAnswers answers;
        OpenGivenFile(*window, c.path);
        EXPECT_EQ(window->told, c.warning.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.warning});
        EXPECT_EQ(answers.Messages(),
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        EXPECT_TRUE(window->asked.empty()) << "no question before the refusal";
        EXPECT_EQ(window->Session().Folder(), folder);
        EXPECT_EQ(Pad(window), "kept text");
        EXPECT_EQ(WorkingFolders(), folders);
    }
}

// A project file handed to the program goes through the same question as
// the Import project file command, and becomes the project shown.
TEST_F(FileCommandsTest, AGivenProjectFileIsImportedAfterTheImportCommandsQuestion) {
    // Switches on the question about unsaved changes that both ways are expected to ask.
    g_store->SetBoolPref("always_warn_on_close", true);
    std::string packed = MakeScratchFolder("given");
    WriteFile(packed + "/pad.txt", "the imported story");
    // The ending in capitals must still lead to the import and not to the notebook check.
    const std::string file = g_store->Paths().projects_folder + "/STORY.ITX";
    ASSERT_TRUE(ZipFolder(packed, file));

    struct Way {
        const char* name;
        std::function<void(TellingWindow*)> open;
    };
    const Way ways[] = {
        {"the command",
         [&](TellingWindow* w) {
             w->files = {file};
             ImportProjectFile(*w);
         }},
        {"the file given", [&](TellingWindow* w) { OpenGivenFile(*w, file); }},
    };
    struct Answer {
        int choice;  // to "Do You Want To Save Your Changed Document?"
        bool imported;
    };
    for (const Way& way : ways) {
        // Answer 2 keeps the changed project in the window, and answer 1 goes on with the import
        // without saving it to a project file.
        for (const Answer answer : {Answer{2, false}, Answer{1, true}}) {
            SCOPED_TRACE(std::string(way.name) + " answered " + std::to_string(answer.choice));
            TellingWindow* window = NewTellingWindow("");
            // The order matters: the project is first marked as matching its file, so the word
            // written next is what makes it changed.
            window->Session().MarkProjectFileCurrent();
            window->GetProjectsView()->ActivePad()->control()->WriteText("changed");
            const std::string folder = window->Session().Folder();
            // One scripted choice is enough, and the check of `told` makes sure that no second
            // question came.
            window->choices = {answer.choice};
            way.open(window);
            EXPECT_EQ(window->told,
                      std::vector<std::string>{"Do You Want To Save Your Changed Document?"});
            EXPECT_EQ(Pad(window), answer.imported ? "the imported story" : "changed");
            // Compares two truth values: the working folder changes exactly when the import was to
            // go ahead.
            EXPECT_EQ(window->Session().Folder() != folder, answer.imported);
            if (answer.imported) {
                // A project file opened from outside is shown by its full path, in the letter case
                // it was given in.
                EXPECT_THAT(window->GetTitle().utf8_string(), testing::EndsWith(" : " + file));
                EXPECT_FALSE(FolderLock::IsFree(window->Session().Folder()));
                EXPECT_FALSE(platform::FolderExists(folder)) << "left, as the command leaves it";
            }
            window->Close(true);
            Yield();
        }
    }
}

// Any other file is a note book, opened after the note book's questions.
TEST_F(FileCommandsTest, AGivenNoteBookIsOpenedAfterItsQuestions) {
    MainWindow* saver = NewWindow("kept in the note book");
    const std::string notebook = g_store->Paths().projects_folder + "/kept.pwkb";
    ASSERT_TRUE(SaveNotebookTo(*saver, notebook));
    // The window that wrote the notebook is closed first, so the one under test is not sharing the
    // store with it.
    saver->Close(true);
    Yield();
    // Clears the remembered notebook. Otherwise the given file would count as the one already open
    // and lead to the question about discarding edits.
    g_store->SetPref("notebookfile", "");

    TellingWindow* window = NewTellingWindow("typed since");
    window->answers = {YesNoAnswer::kNo};  // do not save the note book shown
    OpenGivenFile(*window, notebook);
    // One question and no more: after the No, the notebook opens without asking anything else.
    EXPECT_EQ(window->asked, std::vector<std::string>{"Save the current note book?"});
    EXPECT_EQ(Pad(window), "kept in the note book");
    EXPECT_EQ(g_store->GetPref("notebookfile"), notebook);
}
