#include <gtest/gtest.h>
#include <wx/app.h>

#include <cstdio>

#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/file_system.h"
#include "projects/project_info.h"
#include "projects/zip_archive.h"
#include "tests/support/app_store_test.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"
#include "widgets/warn_box.h"

using penwick::test::HomeFolder;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

class FileCommandsTest : public penwick::test::MainWindowTestBase {
  protected:
    static MainWindow* NewWindow(const std::string& text) {
        return MainWindowTestBase::NewWindow(wxString::FromUTF8(text));
    }
    static void SetPad(MainWindow* window, const std::string& text) {
        window->GetProjectsView()->ActivePad()->set_text(wxString::FromUTF8(text));
    }
    static std::string Pad(MainWindow* window) {
        return window->GetProjectsView()->ActivePad()->control()->GetValue().utf8_string();
    }
    // Answers the next warning box with its first choice and counts it.
    void AnswerNextWarning() {
        wxTheApp->CallAfter([this] {
            for (wxWindow* top : wxTopLevelWindows) {
                if (auto* box = dynamic_cast<WarnBox*>(top); box && box->IsShown()) {
                    ++m_warnings;
                    box->ButtonPressed(1);
                }
            }
        });
    }
    int WorkingFolders() {
        std::vector<std::string> folders;
        platform::ListSubFolders(g_store->Paths().data_folder, folders, false);
        return static_cast<int>(std::count_if(
            folders.begin(), folders.end(),
            [](const std::string& f) { return platform::FileNameOf(f).rfind("file_", 0) == 0; }));
    }
    int m_warnings = 0;
};

}  // namespace

TEST_F(FileCommandsTest, SavedProjectFileOpensAgainAsAProjectOfItsOwn) {
    MainWindow* window = NewWindow("Chapter one\nwith two lines");
    std::string chosen = g_store->Paths().projects_folder + "/story";
    ASSERT_TRUE(window->SaveExportedProjectFileTo(chosen));
    std::string file = chosen + ".itx";
    ASSERT_TRUE(platform::FileExists(file)) << "a name without extension gets .itx";
    EXPECT_EQ(window->GetTitle(), "Penwick - New Project 1 : story.itx");
    EXPECT_EQ(window->CurrentProject()->project_file, file);

    std::string unpacked = MakeScratchFolder("unpacked");
    ASSERT_TRUE(UnpackArchive(file, unpacked).Clean());
    EXPECT_EQ(ReadFile(unpacked + "/pad.txt"), "Chapter one\nwith two lines");
    EXPECT_TRUE(platform::FileExists(unpacked + "/pinfo.xml"));

    std::string first_folder = window->ProjectFolder();
    SetPad(window, "something else");
    ASSERT_TRUE(window->OpenProjectFile(file));
    EXPECT_EQ(Pad(window), "Chapter one\nwith two lines");
    EXPECT_NE(window->ProjectFolder(), first_folder);
    EXPECT_TRUE(FolderLock::IsFree(first_folder)) << "the lock moved with the window";
    EXPECT_FALSE(FolderLock::IsFree(window->ProjectFolder()));
}

TEST_F(FileCommandsTest, ATextFileIsSavedAsThePadAloneAndOpensAsANewProject) {
    MainWindow* window = NewWindow("Just the words");
    std::string file = g_store->Paths().projects_folder + "/words.txt";
    ASSERT_TRUE(window->SaveExportedProjectFileTo(file));
    EXPECT_EQ(ReadFile(file), "Just the words");

    WriteFile(g_store->Paths().projects_folder + "/other.txt", "caf\xe9 from elsewhere");
    ProjectInfo* before = window->CurrentProject();
    ASSERT_TRUE(window->OpenProjectFile(g_store->Paths().projects_folder + "/other.txt"));
    EXPECT_EQ(Pad(window), "caf\xc3\xa9 from elsewhere");
    EXPECT_NE(window->CurrentProject(), before);
    EXPECT_TRUE(platform::FileExists(window->ProjectFolder() + "/pad.txt")) << "saved at once";
}

TEST_F(FileCommandsTest, OtherFilesAndDamagedProjectFilesAreRefusedAndNothingChanges) {
    MainWindow* window = NewWindow("kept text");
    std::string folder = window->ProjectFolder();
    int folders = WorkingFolders();
    std::string damaged = g_store->Paths().projects_folder + "/broken.itx";
    WriteFile(damaged, "this is no zip");
    std::string other = g_store->Paths().projects_folder + "/letter.doc";
    WriteFile(other, "binary");

    for (const std::string& path : {damaged, other}) {
        AnswerNextWarning();
        EXPECT_FALSE(window->OpenProjectFile(path)) << path;
        EXPECT_EQ(window->ProjectFolder(), folder);
        EXPECT_EQ(Pad(window), "kept text");
        EXPECT_EQ(WorkingFolders(), folders) << "no folder is left behind";
    }
    EXPECT_EQ(m_warnings, 2);
}

TEST_F(FileCommandsTest, ANotebookSavedAndOpenedAgainBringsBackItsProjects) {
    MainWindow* window = NewWindow("Saved in the notebook");
    std::string notebook = g_store->Paths().projects_folder + "/backup";
    ASSERT_TRUE(window->SaveNotebookTo(notebook));
    EXPECT_EQ(window->NotebookFile(), notebook + ".pwkb");
    std::string unpacked = MakeScratchFolder("notebook");
    ASSERT_TRUE(UnpackArchive(notebook + ".pwkb", unpacked).Clean());
    EXPECT_TRUE(platform::FileExists(unpacked + "/conf"));

    SetPad(window, "changed later");
    window->SaveProject();
    window->OpenNotebook(false, notebook + ".pwkb");
    EXPECT_EQ(Pad(window), "Saved in the notebook");
    EXPECT_EQ(g_store->GetPref("notebookfile"), notebook + ".pwkb");
    EXPECT_FALSE(platform::FolderExists(g_store->Paths().restore_swap));
}

namespace {

// A main window whose Yes/No questions are answered from a script.
class AnsweringWindow : public MainWindow {
  public:
    AnsweringWindow() : MainWindow("New Project", 0, 0, 800, 700) {}
    std::vector<int> answers;
    std::vector<std::string> asked;

  protected:
    int AskYesNo(const std::string& title, const std::string&) override {
        asked.push_back(title);
        int answer = answers.empty() ? wxID_NO : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    }
};

}  // namespace

TEST_F(FileCommandsTest, SaveAfterOpeningANotebookWritesBackWithoutAsking) {
    MainWindow* window = NewWindow("first");
    std::string notebook = g_store->Paths().projects_folder + "/nb.pwkb";
    ASSERT_TRUE(window->SaveNotebookTo(notebook));
    window->OpenNotebook(false, notebook);
    EXPECT_EQ(window->NotebookFile(), notebook);
    SetPad(window, "written back");
    std::remove(notebook.c_str());
    ASSERT_TRUE(window->SaveNotebook(false)) << "no dialog: Save knows the file";
    std::string unpacked = MakeScratchFolder("back");
    ASSERT_TRUE(UnpackArchive(notebook, unpacked).Clean());
}

TEST_F(FileCommandsTest, TheSameNotebookOnTheCommandLineAndNoChangesNothing) {
    auto* window = new AnsweringWindow;
    window->Show();
    Yield();
    SetPad(window, "unsaved edits");
    std::string notebook = g_store->Paths().projects_folder + "/same.pwkb";
    WriteFile(notebook, "not even a zip");
    g_store->SetPref("notebookfile", notebook);
    window->answers = {wxID_NO};
    window->ToldToOpenNoteBook(notebook);
    EXPECT_EQ(window->asked,
              std::vector<std::string>{"Discard edits and replace the current note book?"});
    EXPECT_EQ(Pad(window), "unsaved edits");
}
