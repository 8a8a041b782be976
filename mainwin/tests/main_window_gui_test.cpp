/*
 * Drives real main windows on the test display and checks what reaches the working folder, the
 * preferences in g_store and the child windows. A test makes a window with NewWindow, acts through
 * MenuCommand or direct calls into the pad, desk and session, then reads the result back from
 * files, preferences or the window. Yield runs the pending events between an action and its check,
 * because sizing and the deletion of a closed frame finish in the event loop. Tests that reopen a
 * project copy its folder path before Close, since the old window is gone after the next Yield.
 * Modal questions are answered by a function queued beforehand with CallAfter, or by a
 * DialogAnswers object in scope.
 */
#include "mainwin/main_window.h"
#include "mainwin/tests/main_window_test.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <functional>

#include "desk/main_back.h"
#include "desk/poloroid.h"
#include "mainwin/command_table.h"
#include "mainwin/main_menus.h"
#include "mainwin/projects_view.h"
#include "platform/file_system.h"
#include "projects/project_info.h"
#include "projects_ui/context_win.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"
#include "tools/free_write_timer.h"
#include "widgets/label_box.h"
#include "widgets/warn_box.h"

using penwick::test::ReadFile;
using penwick::test::Yield;

namespace {

// Adds nothing to the shared base, which supplies NewWindow and OpenWindow; it only gives these
// tests a suite name of their own.
class MainWindowTest : public penwick::test::MainWindowTestBase {};

}  // namespace

TEST_F(MainWindowTest, SaveProjectWritesThePadThePaperAndTheProjectInformation) {
    MainWindow* window = NewWindow();
    std::string folder = window->Session().Folder();
    window->GetProjectsView()->ActivePad()->set_text("Chapter one");
    ASSERT_TRUE(window->Session().Save());
    EXPECT_EQ(ReadFile(folder + "/pad.txt"), "Chapter one");
    PaperInfo paper;
    // The paper is read back into a separate PaperInfo, so the line count is checked through the
    // file and not through the object the window holds.
    ASSERT_TRUE(paper.read_paper(folder + "/paper.xml"));
    EXPECT_EQ(paper.lines, 20);
    EXPECT_NE(ReadFile(folder + "/pinfo.xml").find("<project_title>New Project 1</project_title>"),
              std::string::npos);
}

TEST_F(MainWindowTest, TheAutosaveTimerSavesTheProject) {
    MainWindow* window = NewWindow();
    window->GetProjectsView()->ActivePad()->set_text("autosaved");
    // The handler is called directly, so the test need not wait for a real interval. Nothing else
    // here asks for a save, so the text found in pad.txt shows that the tick did it.
    window->TimerFired(0);
    EXPECT_EQ(ReadFile(window->Session().Folder() + "/pad.txt"), "autosaved");
}

TEST_F(MainWindowTest, ClosingKeepsOrDeletesTheWorkingFolder) {
    for (bool always_warn : {false, true}) {
        // With false the folder must still be there after closing; with true it must be gone. Both
        // runs start from a fresh window and so from a folder of their own.
        g_store->SetBoolPref("always_warn_on_close", always_warn);
        MainWindow* window = NewWindow();
        // The path is copied while the window lives; after Close and Yield the pointer must not be
        // used.
        std::string folder = window->Session().Folder();
        // A window made for a new project never asks on closing.
        EXPECT_TRUE(window->Close(false));
        // A closed frame is deleted later, from the event loop, so the folder is looked at only
        // after pending events have run.
        Yield();
        EXPECT_EQ(platform::FolderExists(folder), !always_warn) << always_warn;
    }
}

TEST_F(MainWindowTest, MovingAndSizingStoreTheGeometryOnlyAbove100Pixels) {
    MainWindow* window = NewWindow();
    window->SetSize(40, 60, 640, 480);
    Yield();
    // Compared with the position the frame reports, not with 40 and 60, because a window manager
    // may place a frame elsewhere than asked.
    EXPECT_EQ(g_store->GetIntPref("win_x"), window->GetPosition().x);
    EXPECT_EQ(g_store->GetIntPref("win_y"), window->GetPosition().y);
    // The frame's size, menu bar included: the size a frame is made with.
    EXPECT_EQ(g_store->GetIntPref("win_width"), window->GetSize().GetWidth());
    EXPECT_EQ(g_store->GetIntPref("win_height"), window->GetSize().GetHeight());
    // Laying out the projects view at other sizes leaves it as it is.
    ProjectsView* view = window->GetProjectsView();
    // If Layout stored the view's own size, win_width would read 300 below instead of the frame's
    // 640.
    view->SetSize(0, 0, 300, 250);
    view->Layout();
    EXPECT_EQ(g_store->GetIntPref("win_width"), 640);
    EXPECT_EQ(g_store->GetIntPref("win_height"), 480);
    // A second layout, now with a width under 100, must leave the same stored values alone.
    view->SetSize(0, 0, 90, 100);
    view->Layout();
    EXPECT_EQ(g_store->GetIntPref("win_width"), 640);
    EXPECT_EQ(g_store->GetIntPref("win_height"), 480);
}

TEST_F(MainWindowTest, AWindowComesBackAtTheSizeItWasLeftAt) {
    // Closing stores the size; a window made with it has the same size, at
    // every start, not one menu bar shorter each time.
    MainWindow* window = NewWindow();
    // This differs from the 800 by 700 that NewWindow asks for, so finding 620 by 540 in the
    // second window shows that the stored size was used.
    window->SetSize(10, 10, 620, 540);
    Yield();
    window->Close(true);
    Yield();
    // Made directly because NewWindow has a fixed size. The first window has been closed and its
    // events run by now, so the preferences hold its last size.
    auto* again = new MainWindow("New Project", 10, 10, g_store->GetIntPref("win_width"),
                                 g_store->GetIntPref("win_height"));
    again->Show();
    Yield();
    EXPECT_EQ(again->GetSize(), wxSize(620, 540));
    again->Close(true);
    Yield();
}

TEST_F(MainWindowTest, UndoAndEditCommandsReachThePad) {
    MainWindow* window = NewWindow();
    text_panel* pad = window->GetProjectsView()->ActivePad()->control();
    window->GetProjectsView()->ActivePad()->set_text("hello");
    window->MenuCommand(kCmdSelectAll);
    long from = 0, to = 0;
    pad->GetSelection(&from, &to);
    // "hello" has five characters, so a selection of the whole pad runs from 0 to 5.
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 5);
    // The command table and the menu bar answer separately whether a command can be used, so both
    // are asked.
    EXPECT_TRUE(IsCommandAvailable(kCmdShowTwitter));
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kCmdShowTwitter));
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kCmdNew));
}

// The free-write clock is made hidden with the window; its menu command
// shows it, or stops and hides it keeping the time left, and it goes with
// the window.
TEST_F(MainWindowTest, TheFreewriteClockCommandShowsAndHidesTheClock) {
    MainWindow* window = NewWindow();
    // A weak reference turns null when the clock is destroyed, which lets the last check ask about
    // it after the window has gone; a plain pointer would dangle there.
    wxWeakRef<FreeWriteTimer> clock = window->FreeWriteClock();
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->GetParent(), window);
    EXPECT_FALSE(clock->IsShown());
    EXPECT_TRUE(IsCommandAvailable(kCmdFreewriteClock));
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kCmdFreewriteClock));

    window->MenuCommand(kCmdFreewriteClock);
    Yield();
    EXPECT_TRUE(clock->IsShown());
    clock->ButtonPressed(FreeWriteTimer::kTenMinutes);
    // One countdown tick is delivered by hand. Ten minutes are 600 seconds, so 599 are left, and
    // the checks after hiding and showing look for that number.
    clock->TimerFired(FreeWriteTimer::kCountdownTimerId);
    ASSERT_TRUE(clock->IsCounting());

    window->MenuCommand(kCmdFreewriteClock);
    Yield();
    EXPECT_FALSE(clock->IsShown());
    EXPECT_FALSE(clock->IsCounting());
    EXPECT_EQ(clock->RemainingSeconds(), 599);

    // Showing the clock again must not resume the count: it comes back stopped, still at 599.
    window->MenuCommand(kCmdFreewriteClock);
    Yield();
    EXPECT_TRUE(clock->IsShown());
    EXPECT_FALSE(clock->IsCounting());
    EXPECT_EQ(clock->RemainingSeconds(), 599);

    window->Close(true);
    Yield();
    EXPECT_FALSE(clock) << "the clock outlived its window";
}

TEST_F(MainWindowTest, TheProjectsWindowFollowsItsCommandAndStepsAsideForCoveringDialogs) {
    // Set before the window is made, because the window decides at its start whether to show the
    // Projects window.
    g_store->SetBoolPref("show_projects_dialog", true);
    MainWindow* window = NewWindow();
    wxWeakRef<ContextWin> projects = window->ProjectsWindow();
    ASSERT_TRUE(projects);
    EXPECT_EQ(projects->GetParent(), window);
    EXPECT_TRUE(projects->IsShown()) << "shown at start, as the preference asks";
    EXPECT_EQ(projects->TitleLabel()->GetText(), window->CurrentProject()->project_title);
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kCmdToggleProjects));

    // The command is a toggle that also writes the preference, so the window and the stored value
    // are checked together after each call.
    window->MenuCommand(kCmdToggleProjects);
    EXPECT_FALSE(projects->IsShown());
    EXPECT_FALSE(g_store->GetBoolPref("show_projects_dialog"));
    window->MenuCommand(kCmdToggleProjects);
    EXPECT_TRUE(projects->IsShown());
    EXPECT_TRUE(g_store->GetBoolPref("show_projects_dialog"));
    // The display maps it in its own time: a map arriving after a hide
    // would mark it shown again.
    Yield();

    // A covering dialog puts it away while it is up and brings it back.
    bool shown_meanwhile = true;
    // AskWriter does not return until its box is answered, so the answer is queued first and runs
    // in the box's event loop. shown_meanwhile starts as true, so the check below passes only if
    // this function really saw the Projects window hidden.
    wxTheApp->CallAfter([&] {
        for (wxWindow* top : wxTopLevelWindows) {
            // The list of top-level windows also holds the main window and the Projects window;
            // the cast picks out the warning box.
            if (auto* box = dynamic_cast<WarnBox*>(top); box && box->IsShown()) {
                shown_meanwhile = projects->IsShown();
                box->ButtonPressed(1);
            }
        }
    });
    window->AskWriter("A question over the desk", {"Okay"}, 2);
    EXPECT_FALSE(shown_meanwhile);
    EXPECT_TRUE(projects->IsShown());

    // A new project's title reaches it.
    window->MenuCommand(kCmdNew);
    EXPECT_EQ(projects->TitleLabel()->GetText(), window->CurrentProject()->project_title);

    window->Close(true);
    Yield();
    // The weak reference is null once the window has taken its Projects window with it.
    EXPECT_FALSE(projects) << "the Projects window outlived its window";
}

TEST_F(MainWindowTest, NewMovesTheLockAndStartsAnEmptyProject) {
    MainWindow* window = NewWindow();
    std::string first = window->Session().Folder();
    window->GetProjectsView()->ActivePad()->set_text("first project");
    window->MenuCommand(kCmdNew);
    // The window stays the same but its session moves to another folder, so the path has to be
    // asked for again.
    std::string second = window->Session().Folder();
    EXPECT_NE(first, second);
    // The old folder must be released and the new one held. A lock left on the first would make
    // that project look in use although no window shows it.
    EXPECT_TRUE(FolderLock::IsFree(first));
    EXPECT_FALSE(FolderLock::IsFree(second));
    EXPECT_EQ(ReadFile(first + "/pad.txt"), "first project") << "saved before leaving it";
    EXPECT_EQ(window->GetProjectsView()->ActivePad()->control()->GetValue(), "");
    // The first project of a fresh home is "New Project 1", so the one made by the command gets
    // number 2.
    EXPECT_EQ(window->GetTitle(), "Penwick - New Project 2 : ");
}

TEST_F(MainWindowTest, IdentifierConflictsAreAskedInTheWarningBox) {
    MainWindow* window = NewWindow();
    ProjectInfo* open = window->CurrentProject();
    ASSERT_NE(open, nullptr);
    // Counts the boxes the queued function finds, so that the conflict is known to have been asked
    // about exactly once.
    int boxes = 0;
    // Press the first choice, "Assign New Project ID", once the box is up.
    wxTheApp->CallAfter([&boxes] {
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* box = dynamic_cast<WarnBox*>(top)) {
                ++boxes;
                EXPECT_EQ(box->ChoiceCount(), 2);
                box->ButtonPressed(1);
            }
        }
    });
    auto incoming = std::make_unique<ProjectInfo>();
    // The shared identifier is what makes the conflict; the title and file differ, so this is
    // plainly another project.
    incoming->uuid = open->uuid;
    incoming->project_title = "Opened copy";
    incoming->project_file = "/elsewhere/copy.itx";
    // Ownership passes to the project list, so from here on only the returned pointer may be used.
    // The call waits for the box, which the function queued above answers.
    ProjectInfo* added = g_store->Projects().AddProject(window, std::move(incoming), true);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added->uuid, open->uuid) << "kept under a new identifier";
    // Two entries mean that the incoming project neither replaced the open one nor was dropped.
    EXPECT_EQ(g_store->Projects().Projects().size(), 2u);
    EXPECT_EQ(boxes, 1);
}

TEST_F(MainWindowTest, ANoteAddedFromTheMenuIsSavedWithTheProjectAndComesBack) {
    MainWindow* window = NewWindow();
    window->GetProjectsView()->ActivePad()->set_text("pad text");
    window->MenuCommand(kCmdYellowNote + 1);  // blue
    MainBack* desk = window->GetProjectsView()->Desk();
    ASSERT_EQ(desk->DeskList(0).size(), 1u);
    // Adding a note also records its colour as a preference, apart from the colour saved with the
    // note itself.
    EXPECT_EQ(g_store->GetPref("sticky_colour"), "blue");
    ASSERT_TRUE(window->Session().Save());
    std::string folder = window->Session().Folder();
    EXPECT_NE(ReadFile(folder + "/space0/notes.xml").find("colour=\"blue\""), std::string::npos);
    window->Close(true);
    Yield();

    auto* again = OpenWindow(folder);
    // The note was on desk 0 and was saved under space0, so it has to come back in the same list.
    EXPECT_EQ(again->GetProjectsView()->Desk()->DeskList(0).size(), 1u);
    EXPECT_EQ(again->GetProjectsView()->ActivePad()->control()->GetValue(), "pad text");
}

TEST_F(MainWindowTest, EditCommandsActOnTheNoteBeingWrittenIn) {
    MainWindow* window = NewWindow();
    window->GetProjectsView()->ActivePad()->set_text("pad words");
    window->MenuCommand(kCmdYellowNote);
    MainBack* desk = window->GetProjectsView()->Desk();
    // A note just made becomes the desk's text target, and that is where the edit commands go
    // instead of to the pad.
    TextEntryWindow* note = desk->TextTarget();
    ASSERT_NE(note, nullptr);
    ASSERT_STREQ(note->kind_name(), "Sticky");
    note->set_text("note words");
    window->MenuCommand(kCmdSelectAll);
    long from = 0, to = 0;
    note->target()->control()->GetSelection(&from, &to);
    // "note words" has ten characters, so the whole note is selected.
    EXPECT_EQ(to - from, 10);
    // This overwrites both ends with the pad's selection. Equal ends mean that nothing is selected
    // there, though the pad holds text that Select All could have taken.
    window->GetProjectsView()->ActivePad()->control()->GetSelection(&from, &to);
    EXPECT_EQ(from, to) << "the pad keeps its own selection";
}

TEST_F(MainWindowTest, AddPictureLaysAPhotoOnTheDeskAndAsksForItsPicture) {
    MainWindow* window = NewWindow();
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kCmdAddPicture));
    MainBack* desk = window->GetProjectsView()->Desk();
    {
        penwick::test::DialogAnswers answers;  // the writer cancels the chooser
        window->MenuCommand(kCmdAddPicture);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].message, "Choose a picture to open");
        EXPECT_EQ(answers.asked[0].parent, window);
    }
    // Cancelled: no empty frame stays and nothing is recorded.
    EXPECT_TRUE(desk->DeskList(0).empty());
    // An undo entry left behind would refer to a photo that is no longer on the desk.
    EXPECT_TRUE(window->GetUndoStack()->empty());

    // The picture the writer would have chosen goes into the project.
    Poloroid* photo = desk->AddNextPhoto();
    const std::string picture = penwick::test::MakeScratchFolder("pictures") + "/sky.png";
    // A real image file is needed for the picture to open; this one is 200 by 140 black pixels.
    ASSERT_TRUE(wxImage(200, 140, true).SaveFile(wxString::FromUTF8(picture), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(photo->OpenChosenPicture(picture), PictureResult::kOpened);
    {
        // A chosen file that fails is said in the window's error boxes.
        penwick::test::DialogAnswers answers;
        // The path now ends in sky.png.txt. One failed choice gives two messages, and their order
        // is part of the check.
        EXPECT_EQ(photo->OpenChosenPicture(picture + ".txt"), PictureResult::kUnknownType);
        EXPECT_EQ(answers.Messages(),
                  (std::vector<std::string>{"Unknown picture type : unable to open picture.",
                                            "Unable to open picture."}));
        for (const auto& box : answers.asked) {
            EXPECT_EQ(box.caption, "Error");
            // The mask leaves out other style bits, so a box may carry more flags as long as these
            // two are set.
            EXPECT_EQ(box.style & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
            EXPECT_EQ(box.parent, window);
        }
    }
    const std::string folder = window->Session().Folder();
    // The failed choice in between has not displaced the first picture: the photo still names its
    // file in the project folder.
    EXPECT_EQ(photo->FolderPath(), folder + "/pic_0.pic");
    ASSERT_TRUE(window->Session().Save());
    window->Close(true);
    Yield();

    auto* again = OpenWindow(folder);
    MainBack* reopened = again->GetProjectsView()->Desk();
    ASSERT_EQ(reopened->DeskList(0).size(), 1u);
    // The cast is unchecked. The assertion on the kind below stops the test before a Poloroid
    // member is used on some other item.
    auto* back = static_cast<Poloroid*>(reopened->DeskList(0)[0].get());
    ASSERT_STREQ(back->kind_name(), "Photo");
    EXPECT_EQ(back->FolderName(), "pic_0.pic");
    EXPECT_TRUE(back->Picture().IsOk());
}

// A few commands run through their rows of the command table; one whose
// window is not part of the program yet does nothing.
TEST_F(MainWindowTest, CommandsRunTheHandlerOfTheirRow) {
    // Pairs a command with a check that is true once its handler has had its effect.
    struct Case {
        int command;
        std::function<bool(MainWindow*)> done;
    };
    // Desks count from 0, so kCmdDesk1 + 2 must lead to desk 2. The note commands follow the
    // colour order, so kCmdYellowNote + 3 gives purple.
    const Case cases[] = {
        {kCmdDesk1 + 2,
         [](MainWindow* w) { return w->GetProjectsView()->Desk()->CurrentDesk() == 2; }},
        {kCmdYellowNote + 3,
         [](MainWindow* w) {
             return w->GetProjectsView()->Desk()->DeskList(0).size() == 1 &&
                    g_store->GetPref("sticky_colour") == "purple";
         }},
        {kCmdToggleNotes,
         [](MainWindow* w) { return !w->GetProjectsView()->Desk()->DeskLayout(); }},
        {kCmdShowTwitter,
         [](MainWindow* w) { return w->TwitterFrame() && w->TwitterFrame()->IsShown(); }},
    };
    for (const Case& c : cases) {
        // A new window for each case keeps the effects apart: the count of one note, for instance,
        // holds only on a desk that started empty.
        MainWindow* window = NewWindow();
        EXPECT_EQ(FindCommand(c.command)->id, c.command);
        RunCommand(*window, c.command);
        EXPECT_TRUE(c.done(window)) << c.command;
        window->Close(true);
        Yield();
    }
}

// The pad's rich-text mode is the desk surface's alone: the pad is saved
// under the name its mode gives, whoever changed the mode.
TEST_F(MainWindowTest, ThePadIsSavedAsTheKindOfTextItShows) {
    MainWindow* window = NewWindow();
    const std::string folder = window->Session().Folder();
    // The mode is changed on the view and the session is not told, so the session has to find out
    // the pad's kind when it saves.
    window->GetProjectsView()->SetRichText(true);
    window->GetProjectsView()->ActivePad()->set_text("rich words");
    ASSERT_TRUE(window->Session().Save());
    EXPECT_EQ(window->Session().PadFile(), folder + "/pad.rtf");
    EXPECT_TRUE(platform::FileExists(folder + "/pad.rtf"));
    // A pad.txt next to it would leave the folder with two pads.
    EXPECT_FALSE(platform::FileExists(folder + "/pad.txt"));
}
