// The Projects window over a store of projects and contexts, with a main
// window that only records what it is asked: the lists of each context,
// switching and its outcomes, closing the current project, the contexts
// made, renamed and deleted, filing and unfiling projects, the overflow
// layout and the close box.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "projects/project_info.h"
#include "projects_ui/context_win.h"
#include "projects_ui/edit_context_projects.h"
#include "projects_ui/projects_window_host.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "widgets/image_button.h"
#include "widgets/label_box.h"
#include "widgets/list_view.h"
#include "widgets/scroll_bar.h"

namespace {

using penwick::test::CaptureWindow;
using penwick::test::SaveScreenshot;
using penwick::test::SendMouse;
using penwick::test::Yield;
using Strings = std::vector<std::string>;

// Looked up through g_store at each call and not kept, so it follows the pointer if the store is
// replaced.
ProjectStore& Store() {
    return g_store->Projects();
}

// A main window that does what it is asked to the store, as the real one
// does, answers from a script and records every call.
class FakeHost : public IProjectsWindowHost {
  public:
    // Borrowed from a record the store owns. It is null after a close until a switch, an opened
    // file or a new project sets it again.
    ProjectInfo* current = nullptr;
    // The operations in the order they were asked for, with the folder or path where there is one.
    // CurrentProject is a plain query and leaves no entry, so tests can compare the whole list.
    Strings calls;
    SaveChangesAnswer save_answer = SaveChangesAnswer::kNo;
    // Answers the save made without a project file, the one that comes before a switch or a close.
    bool save_succeeds = true;
    bool file_save_succeeds = true;  // the project file's, after Yes
    // Results by folder or project file; kOpened when not named.
    std::map<std::string, ProjectOpenResult> results;

    ProjectInfo* CurrentProject() const override { return current; }
    bool SaveProjectQuietly(bool with_project_file) override {
        calls.push_back(with_project_file ? "save with file" : "save");
        return with_project_file ? file_save_succeeds : save_succeeds;
    }
    SaveChangesAnswer AskToSaveChanges() override {
        calls.push_back("ask");
        return save_answer;
    }
    void CloseCurrentProject() override {
        calls.push_back("close");
        // Takes away the open-folder entry but leaves the record in the store, so whether the
        // closed project is forgotten is up to the window. It needs a current project, since it
        // reads its uuid first.
        if (std::optional<std::string> folder = Store().OpenFolderOfUuid(current->uuid)) {
            Store().OpenFolders().erase(*folder);
        }
        current = nullptr;
    }
    ProjectOpenResult SwitchToOpenProject(const std::string& folder) override {
        calls.push_back("switch " + folder);
        const ProjectOpenResult result = ResultFor(folder);
        if (result == ProjectOpenResult::kOpened) {
            // The folder must be one of the store's open folders, as its uuid is dereferenced to
            // find the record.
            current = Store().FindProjectByUuid(*Store().UuidOfOpenFolder(folder));
        }
        return result;
    }
    ProjectOpenResult OpenProjectFromFile(const std::string& path) override {
        calls.push_back("open " + path);
        const ProjectOpenResult result = ResultFor(path);
        if (result == ProjectOpenResult::kOpened) {
            // A record must hold this path for the current project to change. The loop runs to the
            // end, so with two records of one path the later one would become current.
            for (const auto& record : Store().Projects()) {
                if (record->project_file == path) {
                    current = record.get();
                }
            }
            // The entry makes the project count as open, which takes the remove zone from its row
            // at the next rebuild. The folder name is fixed, so a second opening in one test would
            // replace this entry.
            Store().OpenFolders()["file_opened"] = current->uuid;
        }
        return result;
    }
    void StartNewProject() override {
        calls.push_back("new");
        auto record = std::make_unique<ProjectInfo>();
        record->project_title = "New Project 1";
        record->uuid = "u-new";
        // Taken before the move. The record itself stays where it is on the heap and only its
        // owner changes, so the pointer remains good afterwards.
        current = record.get();
        Store().Projects().push_back(std::move(record));
        Store().OpenFolders()["file_new"] = "u-new";
    }
    void RetitleFromProject() override { calls.push_back("retitle"); }

  private:
    // A target without a scripted result succeeds, so a test names just the folders and files that
    // must end differently.
    ProjectOpenResult ResultFor(const std::string& target) const {
        auto found = results.find(target);
        return found == results.end() ? ProjectOpenResult::kOpened : found->second;
    }
};

// The window with its message boxes answered from a script and recorded.
class AnsweredContextWin : public ContextWin {
  public:
    using ContextWin::ContextWin;
    // What one message box would have shown, kept so that tests can check its wording and style.
    struct Asked {
        std::string caption;
        std::string text;
        long style;
    };
    std::vector<Asked> asked;
    // Returned for each box until a test changes it; the deletion test sets No for the first click
    // and Yes for the second.
    int answer = wxID_OK;

  protected:
    int ShowMessage(const std::string& caption, const std::string& text, long style) override {
        asked.push_back({caption, text, style});
        return answer;
    }
};

// Runs `action` on the filing dialog instead of showing it.
class FilingDialogHook : public wxModalDialogHook {
  public:
    // Registered for as long as the object lives, so the scope of a hook decides which dialogs its
    // action meets.
    explicit FilingDialogHook(std::function<void(EditContextProjects&)> action)
        : m_action(std::move(action)) {
        Register();
    }
    ~FilingDialogHook() override { Unregister(); }
    int shown = 0;

  protected:
    // A result other than wxID_NONE makes ShowModal return it at once without showing the dialog.
    // The action therefore runs while IsModal is still false, and Apply inside it writes the ticks
    // without calling EndModal.
    int Enter(wxDialog* dialog) override {
        if (auto* filing = dynamic_cast<EditContextProjects*>(dialog)) {
            ++shown;
            m_action(*filing);
            return wxID_OK;
        }
        // Lets dialogs of other types be shown as usual.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

  private:
    std::function<void(EditContextProjects&)> m_action;
};

// Tests fill the store, choose the host's current project and call Open last, so the window's
// first lists are built from the finished store. A record added after Open would not be listed
// until the store notified its listeners.
class ContextWinTest : public penwick::test::AppStoreTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        // The Projects window carries wxFRAME_FLOAT_ON_PARENT, which needs a parent window to
        // float on.
        m_main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(700, 500));
        m_main->Show();
    }

    // A project record in the store; `folder` makes it open there.
    ProjectInfo* Add(const std::string& title, const std::string& uuid, Strings contexts = {},
                     const std::string& folder = "", const std::string& file = "") {
        auto record = std::make_unique<ProjectInfo>();
        record->project_title = title;
        record->uuid = uuid;
        record->contexts = std::move(contexts);
        record->project_file = file;
        // Stays good while later projects are added, because growth moves the owning pointers and
        // not the records. It ends when the record is erased from the store.
        ProjectInfo* added = record.get();
        Store().Projects().push_back(std::move(record));
        if (!folder.empty()) {
            Store().OpenFolders()[folder] = uuid;
        }
        return added;
    }
    // A project file on disk.
    static std::string ProjectFile(const std::string& name) {
        const std::string path = penwick::test::HomeFolder() + "/" + name + ".itx";
        // The fake host does not read the content. The file just has to exist, because the window
        // checks the disk before it asks the host to open a project file.
        penwick::test::WriteFile(path, "PK");
        return path;
    }

    AnsweredContextWin* Open() {
        // The main frame is the window's parent and owns it, so tests keep a plain pointer.
        m_window = new AnsweredContextWin(m_main, m_host);
        m_window->Show();
        Yield();
        return m_window;
    }

    ListView* Contexts() const { return m_window->List(ContextWin::kContextsList); }
    ListView* Projects() const { return m_window->List(ContextWin::kProjectsList); }
    static Strings Rows(const ListView* list) {
        Strings rows;
        for (int i = 0; i < list->RowCount(); ++i) {
            rows.push_back(list->RowText(i));
        }
        return rows;
    }
    Strings ProjectRows() const { return Rows(Projects()); }
    // A click in the middle of a row.
    static void ClickRow(ListView* list, int row) {
        // The y coordinate counts from the first row in view: with row 5 on top, row 9 is clicked
        // at 4 * kRowHeight + 10. The row has to be in view, or the point falls outside the list.
        SendMouse(list, wxEVT_LEFT_DOWN, 20,
                  (row - list->FirstVisibleRow()) * ListView::kRowHeight + 10);
    }
    void ClickButton(int id) {
        ImageButton* button = m_window->Button(id);
        // Press and release at one spot make a full click.
        SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
        SendMouse(button, wxEVT_LEFT_UP, 5, 5);
        // What the press starts once the button let the pointer go.
        Yield();
    }
    bool Enabled(int id) const { return !m_window->Button(id)->IsDisabled(); }
    // Gives the box a character event directly, so it needs no keyboard focus. input_box::OnChar
    // sees the return key and reports input_entered to the window.
    static void PressEnter(wxWindow* box) {
        wxKeyEvent enter(wxEVT_CHAR);
        enter.m_keyCode = WXK_RETURN;
        enter.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(enter);
    }
    static void WaitForMoodPicture() {
        // At most 400 rounds of 5 ms, about two seconds of sleep. A picture still pending after
        // that does not fail the test; it goes on without it.
        for (int i = 0; i < 400 && g_store->MoodPicturePending(); ++i) {
            wxMilliSleep(5);
            Yield(1);
        }
        Yield();
    }

    // The window keeps a reference to the host, so the host must last as long as the window uses
    // it.
    FakeHost m_host;
    wxFrame* m_main = nullptr;
    AnsweredContextWin* m_window = nullptr;
};

// ---- Lists ------------------------------------------------------------------

TEST_F(ContextWinTest, OpensAsAToolWindowWithAClientAreaOf300By200) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Open();
    EXPECT_EQ(m_window->GetTitle(), "Projects");
    EXPECT_EQ(m_window->GetClientSize(), wxSize(300, 200));
    EXPECT_TRUE(m_window->HasFlag(wxFRAME_TOOL_WINDOW));
    EXPECT_TRUE(m_window->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_TRUE(m_window->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(m_window->TitleLabel()->GetText(), "Novel");
    // The store has no contexts of the writer's here, and the three views are listed all the same.
    EXPECT_EQ(Rows(Contexts()), (Strings{"Active", "All", "Unfiled"}));
    // With a client area of 300 by 200, x = 282 is 18 pixels from the right edge, and the y = 185
    // of the button checked next is 15 pixels above the bottom.
    EXPECT_EQ(m_window->Button(ContextWin::kCloseProject)->GetPosition(), wxPoint(282, 5));
    EXPECT_EQ(m_window->Button(ContextWin::kRemoveProjectFromContext)->GetPosition(),
              wxPoint(116, 185));
}

// One stored choice of context and what the window must show for it. The flags in removable run
// parallel to rows, one for each expected project, so both lists need the same length.
struct ViewCase {
    const char* context;
    const char* user_context;
    int selected_context_row;
    Strings rows;
    std::vector<bool> removable;
    bool user_buttons;
};

class ContextViewTest : public ContextWinTest, public testing::WithParamInterface<ViewCase> {};

TEST_P(ContextViewTest, ListsTheProjectsOfTheView) {
    const ViewCase& c = GetParam();
    // The five projects mix open and closed with filed and unfiled, and the last differs from the
    // first in the letter case of its context. Those with a folder, u1 and u2, are the open ones.
    m_host.current = Add("Open essay", "u1", {"Essays"}, "file_1");
    Add("Open, unfiled", "u2", {}, "file_2");
    Add("Closed essay", "u3", {"Poems", "Essays"});
    Add("Closed, unfiled", "u4", {});
    Add("Lower-case essay", "u5", {"essays"});
    Store().UserContexts() = {"Essays", "Poems"};
    // Stored before Open, since the window takes its first selection from these preferences.
    g_store->SetPref("context", c.context);
    g_store->SetPref("user_context", c.user_context);
    Open();
    EXPECT_EQ(Contexts()->SelectedRow(), c.selected_context_row);
    // Stops the test on a mismatch, because the loop below asks the list about rows that might not
    // exist. In the unfiled view the current project, filed under Essays, is missing, and the
    // selected row must then be -1.
    ASSERT_EQ(ProjectRows(), c.rows);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(Projects()->RowRemovable(static_cast<int>(i)), c.removable[i]) << c.rows[i];
    }
    // The current project's row is selected.
    EXPECT_EQ(Projects()->SelectedRow(), c.rows.front() == "Open essay" ? 0 : -1);
    // These buttons act on a context of the writer's, so they must be off while a view is
    // selected.
    for (int id : {ContextWin::kAddProjectsToContext, ContextWin::kRemoveContext,
                   ContextWin::kEditContextName}) {
        EXPECT_EQ(Enabled(id), c.user_buttons) << id;
    }
    EXPECT_EQ(Enabled(ContextWin::kRemoveProjectFromContext), c.user_buttons);
}

// In the unfiled case u5 drops out although its context "essays" is not among the writer's
// contexts: having a name on the record is what counts. In the Essays case u3 is listed with that
// context second on its record, while u5 is not.
INSTANTIATE_TEST_SUITE_P(
    Views, ContextViewTest,
    testing::Values(
        // Only open projects, none removable.
        ViewCase{"active", "", 0, {"Open essay", "Open, unfiled"}, {false, false}, false},
        // Every project; closed ones are removable.
        ViewCase{
            "all",
            "",
            1,
            {"Open essay", "Open, unfiled", "Closed essay", "Closed, unfiled", "Lower-case essay"},
            {false, false, true, true, true},
            false},
        // Projects without contexts.
        ViewCase{"unfiled", "", 2, {"Open, unfiled", "Closed, unfiled"}, {false, true}, false},
        // The projects filed under the context, its name compared exactly.
        ViewCase{"user", "Essays", 3, {"Open essay", "Closed essay"}, {false, true}, true}));

TEST_F(ContextWinTest, ChoosingAContextStoresItAndListsItsProjects) {
    m_host.current = Add("Novel", "u1", {"Poems"}, "file_1");
    Add("Letter", "u2", {});
    Store().UserContexts() = {"Essays", "Poems"};
    Open();
    // Row 4 is the writer's second context: the three views take rows 0 to 2, Essays is row 3 and
    // Poems row 4.
    ClickRow(Contexts(), 4);
    EXPECT_EQ(g_store->GetPref("context"), "user");
    EXPECT_EQ(g_store->GetPref("user_context"), "Poems");
    EXPECT_EQ(ProjectRows(), Strings{"Novel"});
    EXPECT_TRUE(Enabled(ContextWin::kRemoveProjectFromContext));
    // Going back to a view must turn off the buttons that the choice of Poems turned on.
    ClickRow(Contexts(), ContextWin::kUnfiledRow);
    EXPECT_EQ(g_store->GetPref("context"), "unfiled");
    EXPECT_EQ(ProjectRows(), Strings{"Letter"});
    EXPECT_FALSE(Enabled(ContextWin::kRemoveContext));
}

// ---- Switching --------------------------------------------------------------

TEST_F(ContextWinTest, ChoosingAnOpenProjectSavesAndSwitchesToItsFolder) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Add("Letter", "u2", {}, "file_2");
    Open();
    ClickRow(Projects(), 1);
    // The save has to come first: the switch leaves the current project, and its working folder
    // must hold the latest text by then.
    EXPECT_EQ(m_host.calls, (Strings{"save", "switch file_2"}));
    EXPECT_EQ(m_host.current->uuid, "u2");
    EXPECT_EQ(g_store->GetPref("selected_project"), "u2");
    EXPECT_EQ(m_window->TitleLabel()->GetText(), "Letter");
    // The selection follows the host's current project, which is now the second record.
    EXPECT_EQ(Projects()->SelectedRow(), 1);
}

TEST_F(ContextWinTest, AClosedProjectOpensFromItsProjectFile) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    const std::string file = ProjectFile("letter");
    Add("Letter", "u2", {}, "", file);
    // No view is stored here, yet the closed project is in the list. This and the later tests that
    // click closed projects rest on the window starting with a view that shows them.
    Open();
    ClickRow(Projects(), 1);
    // The record has no open folder, so the window goes to its project file instead of asking for
    // a switch.
    EXPECT_EQ(m_host.calls, (Strings{"save", "open " + file}));
    EXPECT_EQ(m_window->TitleLabel()->GetText(), "Letter");
    EXPECT_EQ(Projects()->SelectedRow(), 1);
    // Open now: it is closed with the close button, not dropped.
    EXPECT_FALSE(Projects()->RowRemovable(1));
}

TEST_F(ContextWinTest, AMissingProjectFileSaysProjectNotFoundAndForgetsTheProject) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    // Nothing creates this file, and the host has no result for it and would answer kOpened. The
    // warning can therefore only come from the window's own look at the disk.
    Add("Lost", "u2", {}, "", penwick::test::HomeFolder() + "/gone.itx");
    // Has neither folder nor file and must still be listed afterwards: forgetting the lost project
    // must not sweep out others that cannot be opened.
    Add("Letter", "u3");
    Open();
    ClickRow(Projects(), 1);
    // Stops here when no box was asked for, since the next lines read the first one.
    ASSERT_EQ(m_window->asked.size(), 1u);
    EXPECT_EQ(m_window->asked[0].caption, "Warning : Lost");
    EXPECT_EQ(m_window->asked[0].text,
              "Project not found on disk. It will be removed from the context list.");
    EXPECT_EQ(Store().FindProjectByUuid("u2"), nullptr);
    EXPECT_EQ(ProjectRows(), (Strings{"Novel", "Letter"}));
    EXPECT_EQ(m_host.current->uuid, "u1");
    EXPECT_EQ(Projects()->SelectedRow(), 0);
}

TEST_F(ContextWinTest, AnOpenFolderThatIsGoneSaysProjectNotFoundAndForgetsIt) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Add("Lost", "u2", {}, "file_2");
    // Here the host finds the loss, not the window: the folder is still in the store's list, and
    // the switch to it reports that it is gone.
    m_host.results["file_2"] = ProjectOpenResult::kNotFound;
    Open();
    ClickRow(Projects(), 1);
    ASSERT_EQ(m_window->asked.size(), 1u);
    EXPECT_EQ(m_window->asked[0].caption, "Warning : Lost");
    EXPECT_EQ(Store().FindProjectByUuid("u2"), nullptr);
    // The folder entry must go along with the record. Left behind, it would name a uuid that no
    // project has, and a later search for an open project could run into it.
    EXPECT_FALSE(Store().OpenFolders().count("file_2"));
    EXPECT_EQ(ProjectRows(), Strings{"Novel"});
}

// Runs one test body for the outcomes that leave both projects in the store.
class KeptProjectTest : public ContextWinTest,
                        public testing::WithParamInterface<ProjectOpenResult> {};

// Cancelled at the save question, held by another running copy or not
// readable: the current project stays and is selected again, and the
// chosen project is kept.
TEST_P(KeptProjectTest, TheCurrentProjectStaysSelectedAndTheChosenOneIsKept) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Add("Letter", "u2", {}, "file_2");
    const std::string file = ProjectFile("poem");
    Add("Poem", "u3", {}, "", file);
    // Row 1 is reached through its folder and row 2 through its project file, so the result is met
    // on both ways of opening.
    m_host.results["file_2"] = GetParam();
    m_host.results[file] = GetParam();
    Open();
    // The second click starts from what the first one left, so it also shows that the refused
    // switch changed nothing.
    for (int row : {1, 2}) {
        ClickRow(Projects(), row);
        EXPECT_EQ(m_host.current->uuid, "u1");
        EXPECT_EQ(Projects()->SelectedRow(), 0);
        // The preference must name the project that is really open, not the one that was clicked.
        EXPECT_EQ(g_store->GetPref("selected_project"), "u1");
        EXPECT_EQ(m_window->TitleLabel()->GetText(), "Novel");
    }
    EXPECT_EQ(ProjectRows(), (Strings{"Novel", "Letter", "Poem"}));
    // The window adds no box of its own: for a held or failed project the host has already told
    // the writer, and after a cancel there is nothing to say.
    EXPECT_TRUE(m_window->asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Results, KeptProjectTest,
                         testing::Values(ProjectOpenResult::kCancelled,
                                         ProjectOpenResult::kHeldElsewhere,
                                         ProjectOpenResult::kFailed),
                         [](const testing::TestParamInfo<ProjectOpenResult>& result) {
                             // Test names must differ from one another. The default stands for
                             // kFailed, so another result added to the values needs a case of its
                             // own here, or two tests would share a name.
                             switch (result.param) {
                                 case ProjectOpenResult::kCancelled:
                                     return "Cancelled";
                                 case ProjectOpenResult::kHeldElsewhere:
                                     return "HeldElsewhere";
                                 default:
                                     return "Failed";
                             }
                         });

TEST_F(ContextWinTest, AFailedQuietSaveKeepsTheCurrentProjectWithoutSwitching) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Add("Letter", "u2", {}, "file_2");
    m_host.save_succeeds = false;
    Open();
    ClickRow(Projects(), 1);
    // No switch follows the refused save. Going on would leave a project whose latest changes are
    // not in its working folder.
    EXPECT_EQ(m_host.calls, Strings{"save"});
    EXPECT_EQ(Projects()->SelectedRow(), 0);
}

// ---- Closing the current project --------------------------------------------

TEST_F(ContextWinTest, ClosingTheLastOpenProjectWithNoOtherProjectFileMakesANewProject) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    // Neither open nor backed by a project file, so it cannot serve as the next project and the
    // window has to start a new one.
    Add("Draft without a file", "u2");
    Open();
    ClickButton(ContextWin::kCloseProject);
    // The scripted answer is No by default, so no "save with file" stands between the question and
    // the close. The quiet save still comes before the question.
    EXPECT_EQ(m_host.calls, (Strings{"save", "ask", "close", "new"}));
    // Unsaved and without a file, the closed project is gone; so is the
    // closed draft that could never be opened again.
    EXPECT_EQ(Store().FindProjectByUuid("u1"), nullptr);
    EXPECT_EQ(Store().FindProjectByUuid("u2"), nullptr);
    EXPECT_EQ(ProjectRows(), Strings{"New Project 1"});
    EXPECT_EQ(Projects()->SelectedRow(), 0);
    EXPECT_EQ(m_window->TitleLabel()->GetText(), "New Project 1");
}

TEST_F(ContextWinTest, ClosingGoesToTheNextOpenFolderInFolderOrder) {
    const std::string file = ProjectFile("novel");
    // The folders and not the order of the records decide what comes next: this project is in
    // file_2, so file_3 is tried first and then file_4.
    m_host.current = Add("Novel", "u1", {}, "file_2", file);
    Add("Held", "u2", {}, "file_3");
    Add("Letter", "u3", {}, "file_4");
    // The first candidate cannot be shown. The window must go on to the next folder, because after
    // the close it has no project at all.
    m_host.results["file_3"] = ProjectOpenResult::kHeldElsewhere;
    // Yes adds the save that also writes the project file, and it has to succeed before the close
    // deletes the working folder.
    m_host.save_answer = SaveChangesAnswer::kYes;
    Open();
    ClickButton(ContextWin::kCloseProject);
    EXPECT_EQ(m_host.calls, (Strings{"save", "ask", "save with file", "close", "switch file_3",
                                     "switch file_4"}));
    EXPECT_EQ(m_host.current->uuid, "u3");
    // With a project file it stays among the projects, closed.
    ASSERT_NE(Store().FindProjectByUuid("u1"), nullptr);
    EXPECT_EQ(ProjectRows(), (Strings{"Novel", "Held", "Letter"}));
    // The list keeps the store's order, so Letter is row 2 whichever way it was reached.
    EXPECT_EQ(Projects()->SelectedRow(), 2);
}

TEST_F(ContextWinTest, ClosingWithNoOtherOpenFolderOpensTheNextProjectFile) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    const std::string broken = ProjectFile("broken");
    const std::string file = ProjectFile("letter");
    Add("Broken", "u2", {}, "", broken);
    Add("Letter", "u3", {}, "", file);
    // The file exists but cannot be read, so the window passes over it and opens the next one.
    m_host.results[broken] = ProjectOpenResult::kFailed;
    Open();
    ClickButton(ContextWin::kCloseProject);
    EXPECT_EQ(m_host.calls, (Strings{"save", "ask", "close", "open " + broken, "open " + file}));
    EXPECT_EQ(m_host.current->uuid, "u3");
    // A failure is not a loss: unlike a project that was not found, this one stays in the store
    // and can be tried again.
    EXPECT_NE(Store().FindProjectByUuid("u2"), nullptr);
}

TEST_F(ContextWinTest, CancelAtTheSaveQuestionKeepsTheProjectOpen) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    m_host.save_answer = SaveChangesAnswer::kCancel;
    Open();
    ClickButton(ContextWin::kCloseProject);
    // The quiet save has already run when the question comes, so Cancel prevents just the close
    // and no work is undone.
    EXPECT_EQ(m_host.calls, (Strings{"save", "ask"}));
    EXPECT_EQ(m_host.current->uuid, "u1");
    EXPECT_EQ(Projects()->SelectedRow(), 0);
}

TEST_F(ContextWinTest, AProjectThatCouldNotBeSavedIsNeverClosed) {
    // Closing deletes the working folder: what could not be saved would be
    // lost with it.
    struct Case {
        const char* what;
        bool save_succeeds;
        bool file_save_succeeds;
        Strings calls;
    };
    // The calls of both cases end with the save that failed; neither list has a "close".
    const Case cases[] = {
        {"the quiet save failed", false, true, {"save"}},
        {"the project file was not written after Yes",
         true,
         false,
         {"save", "ask", "save with file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // There is no window in the first round. Later the old one must go before the store is
        // emptied, because its rows point to project records. Destroy puts off the deletion of a
        // top-level window, and Yield gives it the chance to happen.
        if (m_window) {
            m_window->Destroy();
            Yield();
        }
        // The host's pointer refers to a deleted record from here until Add supplies the new one,
        // so nothing may ask for the current project in between.
        Store().Projects().clear();
        Store().OpenFolders().clear();
        m_host.calls.clear();
        m_host.current = Add("Novel", "u1", {}, "file_1");
        m_host.save_answer = SaveChangesAnswer::kYes;
        m_host.save_succeeds = c.save_succeeds;
        m_host.file_save_succeeds = c.file_save_succeeds;
        Open();
        ClickButton(ContextWin::kCloseProject);
        EXPECT_EQ(m_host.calls, c.calls);
        ASSERT_NE(m_host.current, nullptr);
        EXPECT_EQ(m_host.current->uuid, "u1");
        EXPECT_NE(Store().FindProjectByUuid("u1"), nullptr);
    }
}

// ---- Renaming the project ---------------------------------------------------

TEST_F(ContextWinTest, TheTitleEditorRenamesTheProjectOnEnter) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Open();
    // A single button release on the label is enough to start the edit.
    SendMouse(m_window->TitleLabel(), wxEVT_LEFT_UP, 10, 10);
    input_box* box = m_window->ProjectNameBox();
    ASSERT_TRUE(box->IsShown());
    EXPECT_FALSE(m_window->TitleLabel()->IsShown());
    // The editor covers the hidden label exactly, so the title appears to be edited where it
    // stands.
    EXPECT_EQ(box->GetRect(), m_window->TitleLabel()->GetRect());
    EXPECT_EQ(box->GetValue(), "Novel");
    // The blanks at the end are there to be cut off: the stored title must be "The Long Novel".
    box->SetValue("The Long Novel  ");
    PressEnter(box);
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(m_window->TitleLabel()->IsShown());
    EXPECT_EQ(m_host.current->project_title, "The Long Novel");
    // A rename asks the host for a new window title and nothing more; no save is made.
    EXPECT_EQ(m_host.calls, Strings{"retitle"});
    EXPECT_EQ(ProjectRows(), Strings{"The Long Novel"});
}

TEST_F(ContextWinTest, EnterWithOnlyTrailingBlanksAddedOrAnEmptyTitleChangesNothing) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Open();
    // The first text becomes the old title once its blanks are cut off, and the second becomes
    // empty like the third. An empty title is refused, so a project always has something to show
    // in the lists.
    for (const char* typed : {"Novel   ", "   ", ""}) {
        ClickButton(ContextWin::kEditProjectTitle);
        ASSERT_TRUE(m_window->ProjectNameBox()->IsShown());
        m_window->ProjectNameBox()->SetValue(typed);
        PressEnter(m_window->ProjectNameBox());
        EXPECT_EQ(m_host.current->project_title, "Novel") << typed;
    }
    // Not even a retitle was asked for, so an edit without a change stays invisible to the main
    // window.
    EXPECT_TRUE(m_host.calls.empty());
}

// ---- Contexts ---------------------------------------------------------------

TEST_F(ContextWinTest, RenamingTheSelectedContextRenamesItEverywhereAndKeepsItSelected) {
    m_host.current = Add("Novel", "u1", {"Poems", "Essays"}, "file_1");
    Add("Letter", "u2", {"Essays"});
    Add("Other", "u3", {"Poems"});
    Store().UserContexts() = {"Poems", "Essays"};
    Open();
    // Row 4 is Essays, the second context after the three views. This first click selects it.
    ClickRow(Contexts(), 4);
    // A second click on the selected row edits its name in place.
    ClickRow(Contexts(), 4);
    input_box* box = m_window->ContextNameBox();
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(box->GetValue(), "Essays");
    EXPECT_EQ(box->GetPosition(), wxPoint(0, 4 * ListView::kRowHeight - 4));
    // Typed as a writer types, ending with Enter.
    box->SetFocus();
    Yield();
    // Sends real key strokes to whatever has the keyboard focus, which is why the box is focused
    // first. The result is "Articles" alone, so the old name has to be replaced by the typing and
    // not extended.
    wxUIActionSimulator keys;
    keys.Text("Articles");
    Yield();
    keys.Char(WXK_RETURN);
    Yield();
    // The new name takes the old one's place in the list, so the context stays in row 4.
    EXPECT_EQ(Store().UserContexts(), (Strings{"Poems", "Articles"}));
    // The name is replaced within each record too, at its old position. The project filed only
    // under Poems keeps its contexts as they were.
    EXPECT_EQ(Store().FindProjectByUuid("u1")->contexts, (Strings{"Poems", "Articles"}));
    EXPECT_EQ(Store().FindProjectByUuid("u2")->contexts, Strings{"Articles"});
    EXPECT_EQ(Store().FindProjectByUuid("u3")->contexts, Strings{"Poems"});
    // The stored choice is a name, so it must change with the context; the old name would match no
    // row after the rebuild.
    EXPECT_EQ(g_store->GetPref("user_context"), "Articles");
    EXPECT_EQ(Contexts()->SelectedRow(), 4);
    EXPECT_EQ(ProjectRows(), (Strings{"Novel", "Letter"}));
}

TEST_F(ContextWinTest, TheViewsCannotBeRenamedOrDeleted) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Open();
    ClickRow(Contexts(), ContextWin::kAllRow);
    // Called on the window directly, past the buttons that are disabled for a view. The operations
    // must check the selected row themselves and not rely on the buttons' state.
    m_window->ButtonPressed(ContextWin::kEditContextName);
    Yield();
    EXPECT_FALSE(m_window->ContextNameBox()->IsShown());
    m_window->ButtonPressed(ContextWin::kRemoveContext);
    // A view is turned away before the question, so the writer is not asked to confirm something
    // that cannot happen.
    EXPECT_TRUE(m_window->asked.empty());
    EXPECT_EQ(Rows(Contexts()), (Strings{"Active", "All", "Unfiled"}));
}

TEST_F(ContextWinTest, ANewContextIsSelectedAndItsNameEdited) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    // The name with number 1 is taken, so the new context must get number 2.
    Store().UserContexts() = {"New Context 1"};
    Open();
    ClickButton(ContextWin::kNewContext);
    EXPECT_EQ(Store().UserContexts(), (Strings{"New Context 1", "New Context 2"}));
    EXPECT_EQ(g_store->GetPref("context"), "user");
    EXPECT_EQ(g_store->GetPref("user_context"), "New Context 2");
    // Three views and one older context come before it: 3 + 1 = 4.
    EXPECT_EQ(Contexts()->SelectedRow(), 4);
    ASSERT_TRUE(m_window->ContextNameBox()->IsShown());
    EXPECT_EQ(m_window->ContextNameBox()->GetValue(), "New Context 2");
    // The context is already in the store under its provisional name; Enter renames it like any
    // other context.
    m_window->ContextNameBox()->SetValue("Plays");
    PressEnter(m_window->ContextNameBox());
    EXPECT_EQ(Store().UserContexts(), (Strings{"New Context 1", "Plays"}));
}

TEST_F(ContextWinTest, DeletingAContextLeavesProjectsFiledAndAContextMadeAgainListsThem) {
    m_host.current = Add("Novel", "u1", {"Essays"}, "file_1");
    Add("Letter", "u2", {"Essays"});
    Store().UserContexts() = {"Essays"};
    g_store->SetPref("context", "user");
    g_store->SetPref("user_context", "Essays");
    Open();
    // The first click is refused and must leave the context alone; the second one deletes it.
    m_window->answer = wxID_NO;
    ClickButton(ContextWin::kRemoveContext);
    EXPECT_EQ(Store().UserContexts(), Strings{"Essays"});
    m_window->answer = wxID_YES;
    ClickButton(ContextWin::kRemoveContext);
    ASSERT_EQ(m_window->asked.size(), 2u);
    EXPECT_EQ(m_window->asked[1].caption, "Please Confirm");
    EXPECT_EQ(m_window->asked[1].text, "Delete context 'Essays'?");
    // The mask picks out the two flags that matter and leaves room for others, such as an icon.
    // With No as the default, a hasty Enter keeps the context.
    EXPECT_EQ(m_window->asked[1].style & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
    EXPECT_TRUE(Store().UserContexts().empty());
    // The stored choice named the deleted context, so it has to move to one that exists.
    EXPECT_EQ(g_store->GetPref("context"), "all");
    EXPECT_EQ(Contexts()->SelectedRow(), ContextWin::kAllRow);
    EXPECT_EQ(Store().FindProjectByUuid("u2")->contexts, Strings{"Essays"});

    // Projects are filed by name alone. The records kept "Essays" after the deletion, so a fresh
    // context that is given this name lists them again without any filing.
    ClickButton(ContextWin::kNewContext);
    m_window->ContextNameBox()->SetValue("Essays");
    PressEnter(m_window->ContextNameBox());
    EXPECT_EQ(Store().UserContexts(), Strings{"Essays"});
    EXPECT_EQ(ProjectRows(), (Strings{"Novel", "Letter"}));
}

// ---- Filing ------------------------------------------------------------------

TEST_F(ContextWinTest, TheRemoveButtonUnfilesTheSelectedRowsOwnProject) {
    // Two projects with one title: the selected row's record loses the
    // context, not the first with that title.
    Add("Draft", "u1", {"Essays"}, "file_1");
    // The second of the two is current, which makes row 1 the selected row.
    m_host.current = Add("Draft", "u2", {"Essays"}, "file_2");
    Store().UserContexts() = {"Essays"};
    g_store->SetPref("context", "user");
    g_store->SetPref("user_context", "Essays");
    Open();
    ASSERT_EQ(Projects()->SelectedRow(), 1);
    ClickButton(ContextWin::kRemoveProjectFromContext);
    EXPECT_EQ(Store().FindProjectByUuid("u1")->contexts, Strings{"Essays"});
    EXPECT_TRUE(Store().FindProjectByUuid("u2")->contexts.empty());
    EXPECT_EQ(ProjectRows(), Strings{"Draft"});
    // The row's data is the record's address. It tells the remaining project from its namesake,
    // which the title cannot do.
    EXPECT_EQ(Projects()->RowData(0), Store().FindProjectByUuid("u1"));
}

TEST_F(ContextWinTest, TheRemoveZoneForgetsAClosedProject) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Add("Letter", "u2");
    Open();
    // A click five pixels from the right edge lands in the remove zone of a row that has one.
    const int width = Projects()->GetClientSize().x;
    // The open project's row has no remove zone: a click there selects it.
    SendMouse(Projects(), wxEVT_LEFT_DOWN, width - 5, 10);
    EXPECT_NE(Store().FindProjectByUuid("u1"), nullptr);
    // The same distance from the edge, one row further down, on the closed project.
    SendMouse(Projects(), wxEVT_LEFT_DOWN, width - 5, ListView::kRowHeight + 10);
    EXPECT_EQ(Store().FindProjectByUuid("u2"), nullptr);
    EXPECT_EQ(ProjectRows(), Strings{"Novel"});
    // Forgetting a closed project is a matter for the store alone. The earlier click on the
    // current project's own row caused no save and no switch either.
    EXPECT_TRUE(m_host.calls.empty());
}

TEST_F(ContextWinTest, TheFilingDialogAppliesItsTicksToTheContext) {
    m_host.current = Add("Novel", "u1", {"Essays"}, "file_1");
    Add("Letter", "u2", {"Essays", "Poems"});
    Add("Poem", "u3", {"essays"});
    Store().UserContexts() = {"Essays", "Poems"};
    g_store->SetPref("context", "user");
    g_store->SetPref("user_context", "Essays");
    Open();
    FilingDialogHook hook([](EditContextProjects& dialog) {
        // A failed ASSERT leaves the lambda and not the test, so the dialog is then not applied
        // and the checks after the click fail as well.
        ASSERT_EQ(dialog.ProjectCount(), 3);
        EXPECT_EQ(dialog.GetTitle(), "Edit Projects in Context");
        EXPECT_EQ(dialog.TitleLabel()->GetLabel(), "Essays");
        EXPECT_TRUE(dialog.CheckBox(0)->GetValue());
        EXPECT_TRUE(dialog.CheckBox(1)->GetValue());
        // Another letter case is another context.
        EXPECT_FALSE(dialog.CheckBox(2)->GetValue());
        // Two ticks removed and one added cover both directions in a single Apply.
        dialog.CheckBox(0)->SetValue(false);
        dialog.CheckBox(1)->SetValue(false);
        dialog.CheckBox(2)->SetValue(true);
        dialog.Apply();
    });
    ClickButton(ContextWin::kAddProjectsToContext);
    // Shows that the action really ran; without the dialog the checks inside it would be skipped
    // in silence.
    EXPECT_EQ(hook.shown, 1);
    EXPECT_TRUE(Store().FindProjectByUuid("u1")->contexts.empty());
    EXPECT_EQ(Store().FindProjectByUuid("u2")->contexts, Strings{"Poems"});
    // The context is added at the end of the record's list, and the name in the other letter case
    // stays beside it.
    EXPECT_EQ(Store().FindProjectByUuid("u3")->contexts, (Strings{"essays", "Essays"}));
    EXPECT_EQ(ProjectRows(), Strings{"Poem"});
}

TEST_F(ContextWinTest, TheFilingDialogAddsAProjectOnceAndCancelChangesNothing) {
    m_host.current = Add("Novel", "u1", {"Essays"}, "file_1");
    Add("Letter", "u2");
    Store().UserContexts() = {"Essays"};
    g_store->SetPref("context", "user");
    g_store->SetPref("user_context", "Essays");
    Open();
    {
        // Each hook has its own block, so the first is unregistered before the second takes over.
        FilingDialogHook hook([](EditContextProjects& dialog) {
            // The first box is left as the constructor ticked it. Applying it again must not file
            // that project a second time.
            dialog.CheckBox(1)->SetValue(true);
            dialog.Apply();
        });
        ClickButton(ContextWin::kAddProjectsToContext);
    }
    EXPECT_EQ(Store().FindProjectByUuid("u1")->contexts, Strings{"Essays"});
    EXPECT_EQ(Store().FindProjectByUuid("u2")->contexts, Strings{"Essays"});
    {
        // Unticked and closed without Apply.
        FilingDialogHook hook([](EditContextProjects& dialog) {
            // The hook returns wxID_OK for this dialog too. The unchanged records therefore show
            // that the ticks are written by Apply and not by the window acting on the result.
            dialog.CheckBox(0)->SetValue(false);
            dialog.CheckBox(1)->SetValue(false);
        });
        ClickButton(ContextWin::kAddProjectsToContext);
    }
    EXPECT_EQ(Store().FindProjectByUuid("u2")->contexts, Strings{"Essays"});
    EXPECT_EQ(ProjectRows(), (Strings{"Novel", "Letter"}));
}

TEST_F(ContextWinTest, TheFilingDialogWithoutProjectsShowsOnlyItsTitleAndButtons) {
    // The stored choice is a context of the writer's although there is none, and the host has no
    // current project. The window has to open all the same.
    g_store->SetPref("context", "user");
    Open();
    EditContextProjects dialog(m_main, "Empty");
    EXPECT_EQ(dialog.GetClientSize(), wxSize(400, 260));
    EXPECT_EQ(dialog.ProjectCount(), 0);
    // The dialog was not shown modally, so Apply returns without ending it, and with no boxes it
    // has no record to change.
    dialog.Apply();
    EXPECT_TRUE(Store().Projects().empty());
}

// ---- Layout -------------------------------------------------------------------

TEST_F(ContextWinTest, AnOverflowingListNarrowsForItsScrollBarAndKeepsTheSelectionInView) {
    // Only the tenth project is open and current, so row 9 is the selected one and lies below the
    // six rows that fit.
    for (int i = 1; i <= 12; ++i) {
        ProjectInfo* added =
            Add("Project " + std::to_string(i), "u" + std::to_string(i), {}, i == 10 ? "f10" : "");
        if (i == 10) {
            m_host.current = added;
        }
    }
    Open();
    // 155 pixels of list: six rows, and eight are needed for five.
    const int t = 300 / 3;
    EXPECT_EQ(m_window->VisibleRows(), 6);
    EXPECT_TRUE(m_window->ListOverflows(ContextWin::kProjectsList));
    EXPECT_FALSE(m_window->ListOverflows(ContextWin::kContextsList));
    EXPECT_EQ(Projects()->GetSize(), wxSize(300 - t - 19, 155));
    // The contexts column, at 100 - 3 = 97 pixels, keeps its full width, as its three rows fit.
    // The projects column is 300 - 100 - 19 = 181 wide, and would be 196 without its bar.
    EXPECT_EQ(Contexts()->GetSize(), wxSize(t - 3, 155));
    EXPECT_TRUE(m_window->ListScrollBar(ContextWin::kProjectsList)->IsShown());
    EXPECT_FALSE(m_window->ListScrollBar(ContextWin::kContextsList)->IsShown());
    // Row 9 selected: the first visible row is 9 + 2 - 6, so two rows
    // remain below it.
    EXPECT_EQ(Projects()->SelectedRow(), 9);
    EXPECT_EQ(Projects()->FirstVisibleRow(), 5);
    wxScrollBar* bar = m_window->ListScrollBar(ContextWin::kProjectsList);
    // The thumb follows the first visible row and the range is the number of rows. With a thumb of
    // 5, one less than the rows that fit, the last position is 12 - 5 = 7, which leaves one blank
    // row below the final project.
    EXPECT_EQ(bar->GetThumbPosition(), 5);
    EXPECT_EQ(bar->GetRange(), 12);
    EXPECT_EQ(bar->GetThumbSize(), 5);

    // Taller: everything fits, the column widens again.
    m_window->SetClientSize(300, 400);
    Yield();
    EXPECT_FALSE(m_window->ListOverflows(ContextWin::kProjectsList));
    EXPECT_FALSE(m_window->ListScrollBar(ContextWin::kProjectsList)->IsShown());
    EXPECT_EQ(Projects()->GetSize(), wxSize(300 - t - 4, 355));
    // The list must go back to its top when the bar disappears, or the rows above the old position
    // could no longer be reached.
    EXPECT_EQ(Projects()->FirstVisibleRow(), 0);
}

TEST_F(ContextWinTest, TheScrollBarScrollsItsList) {
    for (int i = 1; i <= 12; ++i) {
        // All twelve are open, so a click on one of them leads to a switch. The host has no
        // current project, and the list starts without a selection.
        Add("Project " + std::to_string(i), "u" + std::to_string(i), {}, "f" + std::to_string(i));
    }
    Open();
    // Moving a wxScrollBar's thumb from code sends no event, so the callback is made by hand. The
    // bar's id is the id of the list it scrolls.
    m_window->ListScrollBar(ContextWin::kProjectsList)->SetThumbPosition(4);
    m_window->Scrolled(ContextWin::kProjectsList);
    EXPECT_EQ(Projects()->FirstVisibleRow(), 4);
    // With row 4 on top the click lands in the first row shown. The list must translate it into
    // the project's index and not select row 0.
    ClickRow(Projects(), 4);
    EXPECT_EQ(Projects()->SelectedRow(), 4);
}

// ---- The frame ------------------------------------------------------------------

TEST_F(ContextWinTest, TheCloseBoxHidesTheWindowAndRemembersIt) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Open();
    // False means that the close was vetoed. The window is only hidden, so the pointer is still
    // good for the checks that follow.
    EXPECT_FALSE(m_window->Close());
    Yield();
    EXPECT_FALSE(m_window->IsShown());
    // Stored so that the choice to hide the window outlasts it.
    EXPECT_EQ(g_store->GetPref("show_projects_dialog"), "0");
}

TEST_F(ContextWinTest, SetTitleTextShowsTheGivenTitle) {
    m_host.current = Add("Novel", "u1", {}, "file_1");
    Open();
    // The label takes the text it is given, although the project's record still says "Novel".
    m_window->SetTitleText("Renamed elsewhere");
    EXPECT_EQ(m_window->TitleLabel()->GetText(), "Renamed elsewhere");
}

// ---- Pictures --------------------------------------------------------------------

TEST_F(ContextWinTest, ScreenshotsOfTheWindowAndItsEditors) {
    // A picture arriving between two captures would make the images differ from run to run.
    WaitForMoodPicture();
    Store().UserContexts() = {"Essays", "Poems", "Letters", "Plays"};
    for (int i = 1; i <= 12; ++i) {
        // Odd numbers go under Essays and even ones under Poems, so the current Project 10 is a
        // poem.
        ProjectInfo* added = Add("Project " + std::to_string(i), "u" + std::to_string(i),
                                 {i % 2 ? "Essays" : "Poems"}, i == 10 ? "f10" : "");
        if (i == 10) {
            m_host.current = added;
        }
    }
    Open();
    Yield(10);
    const wxImage shown = CaptureWindow(m_window);
    EXPECT_TRUE(SaveScreenshot(shown, "projects_window.png"));
    EXPECT_EQ(Projects()->FirstVisibleRow(), 5);
    EXPECT_EQ(m_window->TitleLabel()->GetText(), "Project 10");
    // The selected row, the fifth one shown, is drawn green on the display.
    const wxPoint origin = m_window->ClientToScreen(wxPoint(0, 0)) - m_window->GetScreenPosition();
    // Row 9 with row 5 on top is the fifth row shown, hence 4 * kRowHeight below the list's upper
    // edge.
    const wxPoint row = origin + Projects()->GetPosition() + wxPoint(60, 4 * ListView::kRowHeight);
    // Green must lead by more than 40 levels, so the check accepts shading but not a grey or
    // neutral pixel.
    EXPECT_GT(shown.GetGreen(row.x, row.y), shown.GetRed(row.x, row.y) + 40);
    EXPECT_GT(shown.GetGreen(row.x, row.y), shown.GetBlue(row.x, row.y) + 40);
    // The row above it is not.
    EXPECT_LT(shown.GetGreen(row.x, row.y - ListView::kRowHeight),
              shown.GetRed(row.x, row.y - ListView::kRowHeight) + 40);

    ClickButton(ContextWin::kEditProjectTitle);
    ASSERT_TRUE(m_window->ProjectNameBox()->IsShown());
    // The text is put in without Enter, so the picture shows an edit in progress; the record still
    // has its old title.
    m_window->ProjectNameBox()->SetValue("Project 10, revised");
    Yield(10);
    // Still editing: the box kept the focus.
    EXPECT_TRUE(m_window->ProjectNameBox()->HasFocus());
    EXPECT_TRUE(SaveScreenshot(CaptureWindow(m_window), "projects_window_title_edit.png"));
    PressEnter(m_window->ProjectNameBox());

    // Shown without ShowModal so that the test can go on and capture it. Apply is not called, so
    // the ticks have no effect on the store.
    auto* dialog = new EditContextProjects(m_main, "Essays");
    dialog->Move(150, 150);
    dialog->Show();
    Yield(10);
    EXPECT_TRUE(SaveScreenshot(CaptureWindow(dialog), "edit_context_projects.png"));
    // Top-level windows made with new are ended with Destroy and not with delete, so that events
    // still waiting for them can be handled first.
    dialog->Destroy();
}

}  // namespace
