// The main window's desk commands: Desk 1-4 and the desks overview with
// their undo record, the notes of each desk kept in its own folder, folding
// the pad away and letting the pad fill the window.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "desk/desks_view.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/notes_dialog.h"
#include "desk/notes_file.h"
#include "desk/notes_view.h"
#include "mainwin/desk_commands.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "mainwin/undo_change_desk.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/temp_home.h"
#include "text/note_view.h"
#include "text/page_view.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"

using penwick::test::CaptureWindow;
using penwick::test::ModalWatchdog;
using penwick::test::ReadFile;
using penwick::test::SendMouse;
using penwick::test::Yield;

namespace {

// The timer id handed to TimerFired, so that the tests can move the fold along without waiting for
// real time.
constexpr int kHideTimer = 2;

// Helpers for reaching the desk and its undo record, and for working inside the two overviews,
// whose menu commands return after the overview has closed.
class DeskCommandsTest : public penwick::test::MainWindowTestBase {
  protected:
    static MainBack* Desk(MainWindow* window) { return window->GetProjectsView()->Desk(); }

    // The record Undo would perform, when it is a desk change.
    static const undo_change_desk* DeskRecord(MainWindow* window) {
        // A record of another kind gives null, so callers assert on the result before reading it.
        return dynamic_cast<const undo_change_desk*>(window->GetUndoStack()->top());
    }

    // Opens the desks overview with command 69 and runs `action` on it while
    // it is shown.
    static void WithDesksView(MainWindow* window, std::function<void(DesksView*)> action) {
        ModalWatchdog watchdog;
        // Queued before the command is sent, because MenuCommand does not come back until the
        // overview is done; the queued call then runs while it is open. The action has to close
        // the overview, or the test hangs until the watchdog steps in.
        wxTheApp->CallAfter([window, action] {
            Yield();
            for (wxWindow* child : window->GetChildren()) {
                if (auto* view = dynamic_cast<DesksView*>(child); view && view->IsShown()) {
                    action(view);
                    // Returns at once, as the action may have closed the view and so changed the
                    // child list being walked.
                    return;
                }
            }
            ADD_FAILURE() << "no desks overview shown";
        });
        window->MenuCommand(kCmdShowDesks);
    }

    // Opens the notes overview with command 23 and runs `action` on its
    // view while it is shown.
    static void WithNotesView(MainWindow* window, std::function<void(NotesView*)> action) {
        ModalWatchdog watchdog;
        // The same order as in WithDesksView: the call must be waiting before the command opens
        // the dialog. The action gets the dialog's view, not the dialog.
        wxTheApp->CallAfter([window, action] {
            Yield();
            for (wxWindow* child : window->GetChildren()) {
                if (auto* dialog = dynamic_cast<NotesDialog*>(child); dialog && dialog->IsShown()) {
                    action(dialog->View());
                    return;
                }
            }
            ADD_FAILURE() << "no notes overview shown";
        });
        window->MenuCommand(kCmdArrangeNotes);
    }

    static void Steps(MainBack* desk, int count) {
        // Each call stands for one tick of the fold. Ten ticks are enough to take it from one end
        // to the other, as the pad test checks with a progress of 1.
        for (int i = 0; i < count; ++i) {
            desk->TimerFired(kHideTimer);
        }
    }
};

TEST_F(DeskCommandsTest, TheDeskAndViewCommandsAreOffered) {
    MainWindow* window = NewWindow();
    // A command must pass both checks: the command table offers it, and its menu entry is enabled.
    for (int command :
         std::initializer_list<int>{kCmdTogglePad, kCmdToggleNotes, kCmdShowDesks, kCmdDesk1,
                                    kCmdDesk1 + 1, kCmdDesk1 + 2, kCmdDesk4}) {
        EXPECT_TRUE(IsCommandAvailable(command)) << command;
        EXPECT_TRUE(window->GetMenuBar()->IsEnabled(command)) << command;
    }
}

TEST_F(DeskCommandsTest, EachDeskCommandChangesTheDeskWithOneUndoRecord) {
    struct Case {
        int from, command, to;
        bool recorded;
    };
    // Desks are counted from 0 here, so {1, kCmdDesk1 + 2, 2, true} starts on the second desk,
    // asks for the third and expects a record from 1 to 2. The last two rows ask for the desk
    // already shown, which must leave no record.
    const Case cases[] = {
        {0, kCmdDesk1 + 1, 1, true}, {1, kCmdDesk1 + 2, 2, true}, {2, kCmdDesk4, 3, true},
        {3, kCmdDesk1, 0, true},     {0, kCmdDesk1, 0, false},    {2, kCmdDesk1 + 2, 2, false},
    };
    MainWindow* window = NewWindow();
    const std::string folder = window->Session().Folder();
    for (const Case& c : cases) {
        ChangeDesk(*window, c.from, false);
        // Clears whatever the setup left, so that the stack afterwards holds just what the menu
        // command recorded.
        window->GetUndoStack()->clear();
        window->MenuCommand(c.command);
        const std::string where = std::to_string(c.from) + " -> " + std::to_string(c.command);
        EXPECT_EQ(Desk(window)->CurrentDesk(), c.to) << where;
        // Checked before the rows without a record leave the loop, so the folder must exist even
        // when the desk did not change.
        EXPECT_TRUE(platform::FolderExists(DeskFolder(folder, c.to))) << where;
        if (!c.recorded) {
            EXPECT_TRUE(window->GetUndoStack()->empty()) << where;
            continue;
        }
        const undo_change_desk* record = DeskRecord(window);
        // Ends the whole test on failure, since the lines below read through the pointer.
        ASSERT_NE(record, nullptr) << where;
        EXPECT_EQ(record->OldDesk(), c.from);
        EXPECT_EQ(record->NewDesk(), c.to);
        EXPECT_EQ(record->kind(), UndoKind::kChangeDesk);
        EXPECT_EQ(record->undo_text(), "Undo Change Desk");
        EXPECT_EQ(record->redo_text(), "Redo Change Desk");
    }
}

TEST_F(DeskCommandsTest, UndoGoesBackAndTheNotesOfBothDesksSurviveTheirFiles) {
    MainWindow* window = NewWindow();
    const std::string folder = window->Session().Folder();
    MainBack* desk = Desk(window);
    // Put on the desk with index 0, where a new window starts; its text is looked for in that
    // desk's file after the change.
    desk->AddNoteAt(-1.2, -0.5, "green")->set_text("on the first desk");

    window->MenuCommand(kCmdDesk1 + 1);
    ASSERT_EQ(Desk(window)->CurrentDesk(), 1);
    // Leaving a desk writes its notes.
    EXPECT_NE(ReadFile(NotesFilePath(DeskFolder(folder, 0))).find("on the first desk"),
              std::string::npos);
    EXPECT_TRUE(desk->DeskList(1).empty());
    // Written straight into the editor: set_text would clear the undo stack.
    desk->AddNoteAt(1.2, 0.5, "pink")->Editor()->control()->ChangeValue("on the second desk");

    window->MenuCommand(kCmdUndo);
    EXPECT_EQ(desk->CurrentDesk(), 0);
    EXPECT_TRUE(window->GetUndoStack()->empty()) << "undoing records nothing new";
    // Undo leaves the second desk just as a command would, so its notes must reach their file here
    // as well.
    EXPECT_NE(ReadFile(NotesFilePath(DeskFolder(folder, 1))).find("on the second desk"),
              std::string::npos);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(desk->DeskList(0).size(), 1u);
    EXPECT_EQ(desk->DeskList(0)[0]->Text(), "on the first desk");

    // Both desks come back with the project.
    auto* again = Reopen(window);
    MainBack* reopened = Desk(again);
    // These lists come from the reopened window, so the texts have been through the files of both
    // desks.
    ASSERT_EQ(reopened->DeskList(0).size(), 1u);
    ASSERT_EQ(reopened->DeskList(1).size(), 1u);
    EXPECT_EQ(reopened->DeskList(0)[0]->Text(), "on the first desk");
    EXPECT_EQ(reopened->DeskList(1)[0]->Text(), "on the second desk");
}

TEST_F(DeskCommandsTest, ANoteMovedToADeskNotShownIsSavedWithTheProject) {
    MainWindow* window = NewWindow();
    const std::string folder = window->Session().Folder();
    MainBack* desk = Desk(window);
    NoteWindow* note = desk->AddNoteAt(-1.2, -0.5, "blue");
    note->set_text("for desk four");
    // Saved before the move, so the note is already in the first desk's file. The move must then
    // take it out of there as well as add it to the other desk, or it would come back twice or in
    // the wrong place.
    ASSERT_TRUE(window->Session().Save());
    // From index 0 to index 3 while 0 is shown. No save is asked for after this, so reopening the
    // project has to keep the change.
    desk->MoveItemToDesk(note, 0, 3, true);

    auto* again = Reopen(window);
    MainBack* reopened = Desk(again);
    EXPECT_TRUE(reopened->DeskList(0).empty());
    ASSERT_EQ(reopened->DeskList(3).size(), 1u);
    EXPECT_EQ(reopened->DeskList(3)[0]->Text(), "for desk four");
}

TEST_F(DeskCommandsTest, TheOverviewChangesToTheDeskClickedAndDoneChangesNothing) {
    MainWindow* window = NewWindow();
    MainBack* desk = Desk(window);
    // Something on each desk, so that the pictures differ.
    const char* colours[] = {"yellow", "blue", "green", "pink"};
    for (int d = 0; d < 4; ++d) {
        ChangeDesk(*window, d, false);
        // Desk d gets d + 1 notes in its own colour and one "To do" note in the next. For d = 2
        // that is three green notes at (-1.3, -0.6), (-1.2, -0.25) and (-1.1, 0.1), and a pink "To
        // do"; for d = 3 the remainder brings the "To do" back to yellow.
        for (int n = 0; n <= d; ++n) {
            desk->AddNoteAt(-1.3 + 0.1 * n, -0.6 + 0.35 * n, colours[d])
                ->set_text(wxString::Format("Desk %d, note %d", d + 1, n + 1));
        }
        desk->AddNoteAt(1.25, 0.2, colours[(d + 1) % 4])->set_text("To do");
    }
    ChangeDesk(*window, 0, false);
    // Adding the notes and changing desks may have left records; the checks below need a stack
    // that shows what the overview itself did.
    window->GetUndoStack()->clear();

    // Pointing at desk 3, then "Done".
    wxImage shot;
    WithDesksView(window, [&](DesksView* view) {
        // Index 2 is desk 3. The motion comes without a click, so it may change the picture's look
        // but not the desk.
        SendMouse(view->DeskPicture(2), wxEVT_MOTION, 50, 50);
        Yield(10);
        shot = CaptureWindow(window);
        EXPECT_EQ(view->GetScreenRect(), CoverDialog::ClientAreaOnScreen(window));
        // The button needs a press and a release, and it closes the overview so that the helper
        // can return.
        SendMouse(view->DoneButton(), wxEVT_LEFT_DOWN, 10, 10);
        SendMouse(view->DoneButton(), wxEVT_LEFT_UP, 10, 10);
    });
    ASSERT_TRUE(shot.IsOk());
    penwick::test::SaveScreenshot(shot, "desks_view.png");
    EXPECT_EQ(Desk(window)->CurrentDesk(), 0);
    EXPECT_TRUE(window->GetUndoStack()->empty());

    // A click on desk 2's picture.
    WithDesksView(window, [&](DesksView* view) {
        // A press alone picks the desk and closes the overview: no release is sent, and the desk
        // has changed when the helper returns.
        SendMouse(view->DeskPicture(1), wxEVT_LEFT_DOWN, 100, 100);
    });
    EXPECT_EQ(desk->CurrentDesk(), 1);
    const undo_change_desk* record = DeskRecord(window);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->OldDesk(), 0);
    EXPECT_EQ(record->NewDesk(), 1);
    window->MenuCommand(kCmdUndo);
    EXPECT_EQ(Desk(window)->CurrentDesk(), 0);
}

TEST_F(DeskCommandsTest, TheNotesOverviewMovesNotesForGoodAndItsCrossCanBeUndone) {
    // Run with the menu floating and docked, because a docked menu shifts the desk to the right
    // and the view has to follow it.
    for (bool docked : {false, true}) {
        MainWindow* window = NewWindow();
        window->MenuCommand(docked ? kCmdLeftMenu : kCmdFloatMenu);
        Yield();
        // Makes sure the command took effect, or both passes would test the same arrangement.
        ASSERT_EQ(g_store->GetBoolPref("show_left_menu"), docked);
        const std::string folder = window->Session().Folder();
        MainBack* desk = Desk(window);
        NoteWindow* moved = desk->AddNoteAt(-1.3, -0.5, "yellow");
        NoteWindow* crossed = desk->AddNoteAt(1.3, 0.5, "blue");
        moved->set_text("moved");
        crossed->set_text("crossed out");
        // The note about to be crossed out starts as the text target, so the later checks that the
        // desk is the target show that it was let go.
        desk->SetTextTarget(crossed);
        window->GetUndoStack()->clear();
        // The note's corner follows the pointer from where it lay.
        const wxPoint start = moved->PixelPosition();
        // Worked out before the drag with the desk's own geometry, from the corner moved 30 right
        // and 100 down.
        const DeskPosition to = PixelsToDesk(start.x + 30, start.y + 100, desk->Geometry());

        WithNotesView(window, [&](NotesView* view) {
            // The view lies exactly over the desk, beside a docked menu too,
            // and the desk behind it shows no items.
            EXPECT_EQ(view->GetScreenPosition(), desk->GetScreenPosition()) << docked;
            EXPECT_FALSE(desk->NotesDrawn());
            EXPECT_EQ(desk->TextTarget(), desk);
            // Grabs the note 70 pixels in from its corner. With the corner at (200, 100) the press
            // is at (270, 170) and the release at (300, 270), which puts the corner at (230, 200):
            // the grip's offset drops out.
            const wxPoint body = start + wxPoint(70, 70);
            SendMouse(view, wxEVT_LEFT_DOWN, body.x, body.y);
            SendMouse(view, wxEVT_MOTION, body.x + 30, body.y + 100);
            SendMouse(view, wxEVT_LEFT_UP, body.x + 30, body.y + 100);
            // Five pixels in from the note's top left corner lies its cross, which takes the note
            // off the desk.
            const wxPoint cross = crossed->PixelPosition() + wxPoint(5, 5);
            SendMouse(view, wxEVT_LEFT_DOWN, cross.x, cross.y);
            SendMouse(view, wxEVT_LEFT_UP, cross.x, cross.y);
            SendMouse(view->DoneButton(), wxEVT_LEFT_DOWN, 10, 10);
            SendMouse(view->DoneButton(), wxEVT_LEFT_UP, 10, 10);
        });
        EXPECT_TRUE(desk->NotesDrawn());
        EXPECT_EQ(desk->TextTarget(), desk);
        const double u = moved->U();
        const double v = moved->V();
        // Compared exactly, which holds as long as the view converts pixels with the same function
        // and geometry as the expected value above.
        EXPECT_EQ(u, to.u);
        EXPECT_EQ(v, to.v);
        // Guards against a drag that did nothing: the note started at -0.5, and moving down makes
        // V larger.
        EXPECT_GT(v, -0.5);
        ASSERT_EQ(desk->DeskList(0).size(), 1u);

        // The place stays through a layout and is what the notes file keeps.
        window->Relayout();
        EXPECT_EQ(moved->U(), u);
        ASSERT_TRUE(window->Session().Save());
        // Read straight from the file, so the check does not depend on what the window holds in
        // memory.
        DeskItems saved = ReadNotesFile(NotesFilePath(DeskFolder(folder, 0)));
        ASSERT_EQ(saved.size(), 1u);
        // The saved items can be of several kinds; this gives null when the item is not a note.
        const auto* record = std::get_if<NoteRecord>(&saved[0]);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->text, "moved");
        // The file keeps six significant digits.
        EXPECT_NEAR(record->x, u, 1e-5);
        EXPECT_NEAR(record->y, v, 1e-5);

        // The Edit menu's Undo brings the crossed-out note back, beneath the
        // note raised by its drag as it lay before.
        window->MenuCommand(kCmdUndo);
        ASSERT_EQ(desk->DeskList(0).size(), 2u);
        // The list runs from the bottom item to the top one, so index 0 is the lower note. The
        // pointer is compared because undo has to bring back the same window, not a new one with
        // the same text.
        EXPECT_EQ(desk->DeskList(0)[0].get(), crossed);
        EXPECT_EQ(crossed->Text(), "crossed out");
        // Closes this pass's window and lets the events run before the next pass opens its own.
        window->Close(true);
        Yield();
    }
}

TEST_F(DeskCommandsTest, ToggleShowingPadFoldsThePadAwayAndBringsItBack) {
    MainWindow* window = NewWindow();
    MainBack* desk = Desk(window);
    AddNote(*window, 1);
    AddNote(*window, 2);
    AddNote(*window, 0);
    // The note added last is the text target, which is how the test gets hold of it.
    auto* note = dynamic_cast<NoteWindow*>(desk->TextTarget());
    ASSERT_NE(note, nullptr);
    note->set_text("Folded away");
    // The page, the note's place and a picture are kept from before the fold, to compare with
    // after it and after the way back.
    const wxRect page = desk->PadView()->GetRect();
    const wxPoint note_before = note->PixelPosition();
    const wxImage before = CaptureWindow(desk);

    window->MenuCommand(kCmdTogglePad);
    // Holds straight after the command, before a single tick: the typing must not stay with a pad
    // or note while the fold runs.
    EXPECT_EQ(desk->TextTarget(), desk) << "the pad is the text target";
    EXPECT_TRUE(desk->PadHidden());
    Steps(desk, 10);
    EXPECT_DOUBLE_EQ(desk->HideProgress(), 1);
    EXPECT_FALSE(desk->PadView()->IsShown());
    // The note keeps its U and V, but the geometry is different with the pad away, so the same
    // position gives other pixels.
    const PixelPoint placed = DeskToPixels(note->U(), note->V(), 140, desk->Geometry());
    EXPECT_EQ(note->PixelPosition(), wxPoint(placed.x, placed.y));
    EXPECT_NE(note->PixelPosition(), note_before);

    desk->Refresh();
    const wxImage hidden = CaptureWindow(desk);
    ASSERT_TRUE(hidden.IsOk());
    penwick::test::SaveScreenshot(CaptureWindow(window), "pad_hidden.png");
    // Where the white page lay, the desk shows through.
    const wxPoint in_page(page.x + page.width / 4, page.y + page.height / 2);
    auto brightness = [](const wxImage& image, wxPoint at) {
        // The sum runs from 0 to 765, with pure white at 765, so 700 separates the page from the
        // desk.
        return image.GetRed(at.x, at.y) + image.GetGreen(at.x, at.y) + image.GetBlue(at.x, at.y);
    };
    // Shows that the sample point really was on the white page; without it the darker reading
    // below would prove nothing.
    EXPECT_GT(brightness(before, in_page), 700);
    EXPECT_LT(brightness(hidden, in_page), 700);

    window->MenuCommand(kCmdTogglePad);
    // The direction turns round at the command, while the pad itself comes back with the ticks
    // that follow.
    EXPECT_FALSE(desk->PadHiding());
    Steps(desk, 10);
    EXPECT_FALSE(desk->PadHidden());
    EXPECT_TRUE(desk->PadView()->IsShown());
    // Compared exactly, so that folding away and back leaves no drift in the page or the note.
    EXPECT_EQ(desk->PadView()->GetRect(), page);
    EXPECT_EQ(note->PixelPosition(), note_before);
}

TEST_F(DeskCommandsTest, ToggleShowingNotesLetsThePadFillTheWindowAndRemembersIt) {
    MainWindow* window = NewWindow();
    MainBack* desk = Desk(window);
    const wxRect page = desk->PadView()->GetRect();
    window->MenuCommand(kCmdTogglePad);  // folding away when the notes go

    window->MenuCommand(kCmdToggleNotes);
    // DeskLayout is false while the pad fills the window, and the preference goes the opposite way
    // so that later windows start alike.
    EXPECT_FALSE(desk->DeskLayout());
    EXPECT_TRUE(g_store->GetBoolPref("full_page"));
    EXPECT_FALSE(desk->PadHiding()) << "the pad comes back";
    Steps(desk, 10);
    const wxSize area = window->GetProjectsView()->Area()->GetClientSize();
    EXPECT_EQ(desk->GetSize(), area);
    // The pad covers the whole scrolling area from its corner, which also shows that no scroll bar
    // takes room from it.
    EXPECT_EQ(desk->PadView()->GetRect(), wxRect(wxPoint(0, 0), area));
    EXPECT_TRUE(desk->PadView()->IsShown());

    window->MenuCommand(kCmdToggleNotes);
    EXPECT_TRUE(desk->DeskLayout());
    EXPECT_FALSE(g_store->GetBoolPref("full_page"));
    EXPECT_EQ(desk->PadView()->GetRect(), page);

    // Going to another desk brings the notes out.
    window->MenuCommand(kCmdToggleNotes);
    window->MenuCommand(kCmdDesk1 + 3);
    EXPECT_TRUE(desk->DeskLayout());
    EXPECT_EQ(desk->PadView()->GetRect().GetSize(), page.GetSize());
}

// Where an item lies fully in sight: on the desk surface and off the pad.
bool InSight(MainBack* desk, const WeeWin& item) {
    // The item must lie wholly on the desk and not overlap the pad. On a 600 by 400 desk with the
    // pad over x 100 to 299, an 80 by 80 item at (350, 50) is in sight; at (290, 50) it overlaps
    // the pad, and at (550, 50) it runs off the desk.
    const wxRect rect(item.PixelPosition(), item.HitSize());
    return desk->IsShown() && wxRect(desk->GetClientSize()).Contains(rect) &&
           !desk->PadView()->GetRect().Intersects(rect);
}

// The window just after a note or photo was added: whether the notes are
// shown and the newest item of the desk lies in sight.
struct Added {
    bool notes_shown = false;
    bool in_sight = false;
};

Added Look(MainWindow* window) {
    MainBack* desk = window->GetProjectsView()->Desk();
    const auto& items = desk->DeskList(desk->CurrentDesk());
    // The empty check comes first because back() needs an item; new items go to the end of the
    // list.
    return {window->NotesShown(), !items.empty() && InSight(desk, *items.back())};
}

// The writer cancels the picture chooser; how the window looked while it
// was asked is recorded first.
class LookWhenAsked : public penwick::test::DialogAnswers {
  public:
    explicit LookWhenAsked(MainWindow* window) : m_window(window) {}
    // Stays false in both fields when no dialog is asked, so a chooser that never opens fails the
    // test.
    Added seen;

  protected:
    int Enter(wxDialog* dialog) override {
        // Recorded before the base class answers, because the cancelled photo is gone once the
        // dialog has closed.
        seen = Look(m_window);
        return DialogAnswers::Enter(dialog);
    }

  private:
    MainWindow* m_window;
};

TEST_F(DeskCommandsTest, AddingWhileThePadFillsTheWindowShowsTheNotesFirst) {
    for (int command : std::initializer_list<int>{kCmdYellowNote + 2, kCmdAddPicture}) {
        SCOPED_TRACE(command);
        // Set before the window is made, as a window takes its layout from the preference at the
        // start. It is needed in each pass, since the command in the one before turned it off.
        g_store->SetBoolPref("full_page", true);
        MainWindow* window = NewWindow();
        MainBack* desk = Desk(window);
        ASSERT_FALSE(desk->DeskLayout());

        // In place before the command runs, because the picture chooser is answered from inside
        // it.
        LookWhenAsked answers(window);
        window->MenuCommand(command);
        // A note is looked at once added; a photo while its picture is
        // asked, as it goes again when the chooser is cancelled.
        const Added added = command == kCmdAddPicture ? answers.seen : Look(window);
        EXPECT_TRUE(added.notes_shown);
        EXPECT_TRUE(added.in_sight);
        EXPECT_TRUE(desk->DeskLayout());
        EXPECT_FALSE(g_store->GetBoolPref("full_page")) << "as the command to show them does";
        window->Close(true);
        Yield();
    }
}

TEST_F(DeskCommandsTest, HidingTheNotesWhileWritingInOneGivesThePadTheKeys) {
    MainWindow* window = NewWindow();
    MainBack* desk = Desk(window);
    window->MenuCommand(kCmdYellowNote);
    // Without a note being written in, the keys would have no need to move and the last check
    // would say little.
    ASSERT_NE(desk->TargetItem(), nullptr) << "the new note is being written in";
    window->MenuCommand(kCmdToggleNotes);
    Yield();
    // The keys go to the pad's text view (the window itself is not active
    // on the test display, so the toolkit's own focus is asked).
    EXPECT_TRUE(gtk_widget_is_focus(desk->PadView()->control()->GetConnectWidget()));
}

TEST_F(DeskCommandsTest, AWindowStartsWithThePadFillingItWhenItWasLeftSo) {
    g_store->SetBoolPref("full_page", true);
    MainWindow* window = NewWindow();
    EXPECT_FALSE(Desk(window)->DeskLayout());
    // Starting in this layout must leave the preference as it was, or the next window would open
    // differently.
    EXPECT_TRUE(g_store->GetBoolPref("full_page"));
    EXPECT_EQ(Desk(window)->PadView()->GetPosition(), wxPoint(0, 0));
}

}  // namespace
