/*
 * Checks the grid of paper sheets and the picker that covers the main window with it, by sending
 * them mouse events at computed points. The grid tests put a box in a frame of its own and read
 * back its hover, scroll and selection state, with a recording user standing where the picker
 * would be. The picker tests run inside the picker's modal loop and then look at what reached the
 * stored preferences, the window's paper and the project's copy. Their cases share one main window
 * and one store, so those that choose a paper first put back a known plain one.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statline.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "mainwin/main_window.h"
#include "mainwin/paper_box.h"
#include "mainwin/paper_picker.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/temp_home.h"
#include "text/paper_info.h"
#include "widgets/image_button.h"

using penwick::test::CaptureWindow;
using penwick::test::ModalWatchdog;
using penwick::test::SendMouse;
using penwick::test::Yield;

namespace {

using Cell = PaperBox::Cell;

std::string PaperRoot() {
    // The result ends in a slash, and callers append "int_paper/..." to it directly. The box
    // reports its folder with that closing slash too, so the strings can be compared as they are.
    return g_store->Paths().resource_folder + "paper/";
}

void MoveTo(wxWindow* window, int x, int y) {
    SendMouse(window, wxEVT_MOTION, x, y);
}

void Click(wxWindow* window, int x, int y) {
    // The motion comes first, as with a real mouse, so the box already has the cell under the
    // pointer when the press arrives.
    MoveTo(window, x, y);
    SendMouse(window, wxEVT_LEFT_DOWN, x, y);
    SendMouse(window, wxEVT_LEFT_UP, x, y);
}

// A point in the middle of a cell's sheet, with the grid not scrolled.
wxPoint CellCentre(int row, int column) {
    // Row 1, column 2 gives (400, 230) with cells of 150 pixels. The sheet of a cell begins 25
    // pixels in, so the point is well clear of its edges.
    return wxPoint(column * PaperBox::kCellSize + 100, row * PaperBox::kCellSize + 80);
}

void ClickCell(PaperBox* box, int row, int column) {
    const wxPoint at = CellCentre(row, column);
    Click(box, at.x, at.y);
}

// Records what a box reports.
class RecordingUser : public IPaperBoxUser {
  public:
    // The path is copied into a string, so the record does not depend on how long the box keeps
    // its buffer.
    void PaperChosen(const char* paper_path) override { chosen.push_back(paper_path); }
    std::vector<std::string> chosen;
};

// Holds what both kinds of test need: a lone box that reports to m_user, and a way to act on a
// picker while its modal loop runs.
class PaperPickerTest : public penwick::test::MainWindowTestBase {
  protected:
    // A box 500 x 300 in a frame of its own: three rows need scrolling.
    PaperBox* NewBox(const std::string& folder) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "box", wxPoint(0, 0), wxSize(600, 400));
        // A frame stretches a lone child over its client area: the panel
        // takes that, the box keeps its size.
        auto* panel = new wxPanel(frame);
        auto* box = new PaperBox(panel, &m_user, wxID_ANY, wxPoint(0, 0), wxSize(500, 300));
        frame->Show();
        // Lets the frame be shown and laid out before the folder is loaded, as the grid's picture
        // depends on the box's size.
        Yield();
        box->LoadFolder(folder);
        return box;
    }

    // Gives the window a paper other than the ones the tests choose, and
    // makes it the stored one.
    void StartWithPlainA4(MainWindow* window) {
        // The window's paper and the stored preferences are set separately, so the later checks
        // can tell which of the two a picker changed. Thirty lines is a count that none of the
        // lined papers chosen in these tests has.
        window->Session().ApplyPaper(PaperRoot() + "int_paper/plain/plain_a4.xml");
        window->Relayout();
        g_store->SetPref("paper", "paper/int_paper/plain/plain_a4.xml");
        g_store->SetIntPref("lines", 30);
        ASSERT_EQ(window->GetPaper()->lines, 30);
    }

    // Shows the picker modally and runs `action` inside its modal loop;
    // returns ShowCovering's result.
    int ShowCoveringWhile(PaperPicker* picker, std::function<void()> action) {
        ModalWatchdog watchdog(picker);
        // Queued before ShowCovering, because that call blocks; the modal loop then picks the
        // action up. The first Yield lets the picker settle before it is clicked. The action has
        // to end with the picker closing, or ShowCovering would not return. Its captured
        // references stay valid since the caller is still waiting here.
        wxTheApp->CallAfter([action] {
            Yield();
            action();
        });
        return picker->ShowCovering();
    }

    // Shared by the boxes a test creates, so a test that runs several cases clears the record
    // itself.
    RecordingUser m_user;
};

TEST_F(PaperPickerTest, SevenPapersShowThreeRowsAndTheEmptyCellsHighlightNothing) {
    PaperBox* box = NewBox(PaperRoot() + "int_paper/lined/");
    ASSERT_EQ(box->Entries().size(), 7u);
    EXPECT_EQ(box->RowCount(), 3);
    // Seven papers in three columns fill rows of 3, 3 and 1. The picture is therefore 3 * 150 + 50
    // = 500 pixels high, and in a box of 300 that leaves 200 to scroll.
    EXPECT_EQ(box->BackgroundPicture().GetSize(), wxSize(500, 3 * 150 + 50));
    EXPECT_FALSE(box->GlowShown()) << "nothing glows before the pointer moves";
    EXPECT_EQ(box->MaxScroll(), 200);

    struct Case {
        int scroll, x, y;
        Cell cell;  // row -1: nothing highlighted
    };
    // The scroll is added to y first; a cell then covers 25 to 174, 175 to 324 and so on in both
    // directions. At scroll 200, y 150 becomes 350, which is row 2: column 0 holds the seventh
    // paper, while columns 1 and 2 are empty. The points at 24 and 20 fall in the margin before
    // the first cell, and 480 lies past the third column.
    const Case cases[] = {
        {0, 100, 100, {0, 0}},   {0, 250, 100, {0, 1}},  {0, 400, 250, {1, 2}},
        {0, 25, 25, {0, 0}},     {0, 174, 174, {0, 0}},  {0, 175, 175, {1, 1}},
        {200, 100, 150, {2, 0}}, {200, 250, 150, {-1}},  {200, 400, 150, {-1}},
        {200, 400, 50, {1, 2}},  {0, 24, 100, {-1}},     {0, 480, 100, {-1}},
        {0, 100, 20, {-1}},      {100, 100, 20, {0, 0}},
    };
    for (const Case& c : cases) {
        box->SetScroll(c.scroll);
        ASSERT_EQ(box->Scroll(), c.scroll);
        // Start from a glowing cell, so that "nothing" really takes it away.
        MoveTo(box, 100, 120);
        // This point is on a filled cell at each scroll in the table: y 120 becomes 120, 220 or
        // 320, which is row 0, 1 or 1.
        ASSERT_TRUE(box->GlowShown());
        MoveTo(box, c.x, c.y);
        const std::string where = "scroll " + std::to_string(c.scroll) + " at " +
                                  std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(box->HoveredCell(), c.cell) << where;
        EXPECT_EQ(box->GlowShown(), !c.cell.IsNone()) << where;
        if (!c.cell.IsNone()) {
            // The glow is larger than the sheet and starts 9 pixels left of it, at 16 instead of
            // 25. For row 1, column 2 at scroll 200 it is at (316, -51), partly above the box.
            EXPECT_EQ(box->GlowPosition(),
                      wxPoint(c.cell.column * 150 + 16, c.cell.row * 150 - c.scroll - 1))
                << where;
        }
    }
    // Pressing an empty cell and releasing there does nothing.
    box->SetScroll(200);
    SendMouse(box, wxEVT_LEFT_DOWN, 250, 150);
    SendMouse(box, wxEVT_LEFT_UP, 250, 150);
    EXPECT_TRUE(m_user.chosen.empty());
    EXPECT_EQ(box->SelectedPaper(), "");
}

TEST_F(PaperPickerTest, TheGlowScrollsWithTheGridAndLeavingTheBoxPutsItOut) {
    PaperBox* box = NewBox(PaperRoot() + "int_paper/lined/");
    MoveTo(box, 250, 200);
    // The pointer stays at y 200 throughout. Scrolling by 60 puts it at 260 in the picture, still
    // row 1, so the same cell keeps the glow and only its position changes.
    ASSERT_EQ(box->HoveredCell(), (Cell{1, 1}));
    box->SetScroll(60);
    EXPECT_EQ(box->Offset(), wxPoint(0, 60)) << "the picture moves up";
    EXPECT_EQ(box->GlowPosition(), wxPoint(166, 150 - 60 - 1));
    SendMouse(box, wxEVT_LEAVE_WINDOW, 250, -5);
    EXPECT_FALSE(box->GlowShown());
    EXPECT_TRUE(box->HoveredCell().IsNone());
}

TEST_F(PaperPickerTest, ThePointerNearAnEdgeScrollsTheGrid) {
    PaperBox* box = NewBox(PaperRoot() + "int_paper/lined/");
    // Near the top with nothing above: no scrolling.
    MoveTo(box, 100, 5);
    EXPECT_FALSE(box->EdgeScrolling());
    // Near the bottom: 3 pixels a tick, the glow following the cell that
    // comes under the still pointer, until the last row is in view.
    MoveTo(box, 100, 295);
    ASSERT_TRUE(box->EdgeScrolling());
    EXPECT_EQ(box->HoveredCell(), (Cell{1, 0}));
    // Ticks are fired by hand, so the distance scrolled is exact and does not depend on the
    // machine's speed.
    box->TimerFired(0);
    box->TimerFired(0);
    EXPECT_EQ(box->Scroll(), 6);
    for (int tick = 2; tick < 10; ++tick) {
        box->TimerFired(0);
    }
    // Ten ticks in all. The pointer at y 295 is then over 325 in the picture, the very first line
    // of row 2, so the hovered cell changes on this last tick.
    EXPECT_EQ(box->Scroll(), 30);
    EXPECT_EQ(box->HoveredCell(), (Cell{2, 0}));
    EXPECT_EQ(box->GlowPosition(), wxPoint(16, 300 - 30 - 1));
    // The remaining 170 pixels take 57 ticks, the last one cut short at the limit of 200. The
    // bound of 100 turns scrolling that does not stop into a failed check instead of a hang.
    for (int tick = 0; tick < 100 && box->EdgeScrolling(); ++tick) {
        box->TimerFired(0);
    }
    EXPECT_EQ(box->Scroll(), 200);
    EXPECT_FALSE(box->EdgeScrolling()) << "stops at the end";
    // The pointer now rests on the room below the last row.
    EXPECT_TRUE(box->HoveredCell().IsNone());
    EXPECT_FALSE(box->GlowShown());
    // Near the top it goes back up; in the middle it stops.
    MoveTo(box, 100, 9);
    ASSERT_TRUE(box->EdgeScrolling());
    box->TimerFired(0);
    EXPECT_EQ(box->Scroll(), 197);
    MoveTo(box, 100, 150);
    EXPECT_FALSE(box->EdgeScrolling());
    // The toolkit's timer drives it by itself.
    MoveTo(box, 100, 2);
    // No tick is fired by hand here; the loop only lets events run, for at most 50 rounds, until
    // the box's own timer has moved the grid.
    for (int i = 0; i < 50 && box->Scroll() == 197; ++i) {
        Yield(1);
    }
    EXPECT_LT(box->Scroll(), 197);
    // Back to the middle, so that the timer is not left scrolling when the test ends.
    MoveTo(box, 100, 150);
}

// Goes down two levels, from the root through "int_paper" to "lined", by clicking the first cell
// each time. Opening a folder stays inside the box; only a paper is reported to its user.
TEST_F(PaperPickerTest, ReleasingOnAFolderOpensItAndOnAPaperReportsIt) {
    PaperBox* box = NewBox(PaperRoot());
    ASSERT_EQ(box->Entries().size(), 2u);
    ClickCell(box, 0, 0);
    EXPECT_EQ(box->Folder(), PaperRoot() + "int_paper/");
    EXPECT_FALSE(box->GlowShown()) << "a freshly opened folder glows nowhere";
    ClickCell(box, 0, 0);
    EXPECT_EQ(box->Folder(), PaperRoot() + "int_paper/lined/");
    EXPECT_EQ(box->RowCount(), 3);
    EXPECT_TRUE(m_user.chosen.empty());

    ClickCell(box, 0, 1);
    EXPECT_EQ(m_user.chosen,
              std::vector<std::string>{PaperRoot() + "int_paper/lined/lined_a5_15.xml"});
    EXPECT_EQ(box->SelectedPaper(), PaperRoot() + "int_paper/lined/lined_a5_15.xml");
}

TEST_F(PaperPickerTest, APressReportsOnlyWhenReleasedOverTheSameCell) {
    PaperBox* box = NewBox(PaperRoot() + "int_paper/lined/");
    struct Case {
        wxPoint release;
        bool reported;
    };
    // Every case presses at (370, 50), in the third sheet but away from its centre. What counts at
    // release is the cell, not the exact point.
    const Case cases[] = {
        {CellCentre(0, 2), true},   // the pressed cell, elsewhere in it
        {CellCentre(0, 1), false},  // a neighbour
        {wxPoint(490, 80), false},  // beside the grid
        {wxPoint(-40, 80), false},  // outside the box, the pointer held
    };
    for (const Case& c : cases) {
        m_user.chosen.clear();
        const wxPoint press = CellCentre(0, 2) - wxPoint(30, 30);
        MoveTo(box, press.x, press.y);
        SendMouse(box, wxEVT_LEFT_DOWN, press.x, press.y);
        // The pressed cell is held from press to release, whatever the pointer passes over, and is
        // cleared by the release even if nothing is reported.
        EXPECT_EQ(box->PressedCell(), (Cell{0, 2}));
        MoveTo(box, c.release.x, c.release.y);
        SendMouse(box, wxEVT_LEFT_UP, c.release.x, c.release.y);
        EXPECT_EQ(m_user.chosen.size(), c.reported ? 1u : 0u) << c.release.x;
        EXPECT_TRUE(box->PressedCell().IsNone());
        // Either way the pressed paper stays selected.
        EXPECT_EQ(box->SelectedPaper(), PaperRoot() + "int_paper/lined/lined_a5_25.xml");
    }
}

TEST_F(PaperPickerTest, ADoubleClickChoosesOnceAndNeverFallsIntoTheFolderItOpened) {
    PaperBox* box = NewBox(PaperRoot() + "int_paper/");
    const wxPoint at = CellCentre(0, 0);
    // Sends one full double click at the same spot. It contains two releases, and each of them
    // alone would look like the end of a click.
    auto double_click = [&] {
        MoveTo(box, at.x, at.y);
        // The toolkit's order: the second press comes as the double click.
        for (wxEventType type :
             {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP}) {
            SendMouse(box, type, at.x, at.y);
        }
    };
    // The first release opens "lined", whose first paper now lies under the pointer. The rest of
    // the double click must not choose that paper.
    double_click();
    EXPECT_EQ(box->Folder(), PaperRoot() + "int_paper/lined/");
    EXPECT_TRUE(m_user.chosen.empty());
    // On a paper the first release reports it, and the second half of the double click must not
    // report it again.
    double_click();
    EXPECT_EQ(m_user.chosen,
              std::vector<std::string>{PaperRoot() + "int_paper/lined/lined_a5_20.xml"});

    // A paper pressed but released elsewhere is chosen by the double click.
    m_user.chosen.clear();
    const wxPoint other = CellCentre(1, 0);
    SendMouse(box, wxEVT_LEFT_DOWN, other.x, other.y);
    SendMouse(box, wxEVT_LEFT_UP, 490, other.y);
    EXPECT_TRUE(m_user.chosen.empty());
    // The double click comes at x 490, beside the grid, so the paper can only come from the
    // selection that the earlier press left behind.
    SendMouse(box, wxEVT_LEFT_DCLICK, 490, other.y);
    EXPECT_EQ(m_user.chosen,
              std::vector<std::string>{PaperRoot() + "int_paper/lined/lined_a4_25.xml"});
}

TEST_F(PaperPickerTest, AFolderWithoutAListShowsAnEmptyGrid) {
    const std::string folder = penwick::test::MakeScratchFolder("no_papers") + "/";
    penwick::test::WriteFile(folder + "other.xml", "<folders/>");
    // The first round has no "folders.xml" at all, the second one that breaks off in the middle of
    // an element. Both must give the same empty grid.
    for (const std::string& file : {std::string(), std::string("<folders><folder><name>x")}) {
        if (!file.empty()) {
            penwick::test::WriteFile(folder + "folders.xml", file);
        }
        PaperBox* box = NewBox(folder);
        EXPECT_EQ(box->RowCount(), 0);
        // With no rows the usual sum of rows and margins would be only 50 pixels, so the height of
        // the box takes over and there is nothing to scroll.
        EXPECT_EQ(box->BackgroundPicture().GetSize(), wxSize(500, 300)) << "as high as the box";
        EXPECT_EQ(box->MaxScroll(), 0);
        // In a filled grid this point would be on the first cell.
        Click(box, 100, 100);
        EXPECT_FALSE(box->GlowShown());
        EXPECT_EQ(box->Folder(), folder);
        EXPECT_TRUE(m_user.chosen.empty());
    }
}

TEST_F(PaperPickerTest, ThePickerLaysOutTheGridTheRulesAndTheButtons) {
    MainWindow* window = NewWindow();
    auto* picker = new PaperPicker(window);
    const wxSize area = window->GetClientSize();
    EXPECT_EQ(picker->GetSize(), area);
    const wxRect box = picker->Box()->GetRect();
    EXPECT_EQ(box.width, 500);
    // The grid leaves 120 pixels for what surrounds it and stops growing at 500: a client height
    // of 600 gives 480, one of 700 gives 500.
    EXPECT_EQ(box.height, std::min(area.y - 120, 500));
    EXPECT_EQ(box.x, (area.x - 500) / 2);
    EXPECT_EQ(picker->UpperLine()->GetPosition(), wxPoint(box.x, box.y - 5));
    EXPECT_EQ(picker->LowerLine()->GetPosition(), wxPoint(box.x, box.GetBottom() + 6));
    const wxRect done = picker->DoneButton()->GetRect();
    // One pixel of tolerance, because halving odd widths rounds down.
    EXPECT_NEAR(done.x + done.width / 2, area.x / 2, 1);
    EXPECT_EQ(done.y, box.GetBottom() + 16);
    EXPECT_EQ(picker->CloseButton()->GetPosition(), wxPoint(area.x - 86, 5));
    EXPECT_EQ(picker->Box()->Folder(), PaperRoot());
    picker->Destroy();
}

TEST_F(PaperPickerTest, ChoosingAPaperAppliesItAndStoresThePaperAndItsLines) {
    struct Case {
        Cell cell;
        std::string preference;
        int lines;
    };
    const Case cases[] = {
        {{0, 0}, "paper/int_paper/lined/lined_a5_20.xml", 20},
        {{1, 2}, "paper/int_paper/lined/lined_a4_35.xml", 35},
    };
    MainWindow* window = NewWindow();
    for (const Case& c : cases) {
        // Without this reset the second case would start from the paper the first one chose.
        StartWithPlainA4(window);
        auto* picker = new PaperPicker(window);
        // The two clicks at (0, 0) open folders and leave the picker up; the third, on a paper,
        // applies it and ends the modal loop.
        const int result = ShowCoveringWhile(picker, [&] {
            ClickCell(picker->Box(), 0, 0);  // "International"
            ClickCell(picker->Box(), 0, 0);  // "Lined"
            ClickCell(picker->Box(), c.cell.row, c.cell.column);
        });
        // The result is wxID_CANCEL even when a paper was chosen, so it does not tell a choice
        // from a plain close. The preferences and the window's paper do.
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_FALSE(picker->IsShown()) << "the picker closes itself";
        // Closing only hides the picker; it was made with new and has to be destroyed by whoever
        // made it.
        picker->Destroy();
        EXPECT_EQ(g_store->GetPref("paper"), c.preference);
        EXPECT_EQ(g_store->GetIntPref("lines"), c.lines);
        EXPECT_EQ(window->GetPaper()->lines, c.lines);
        EXPECT_TRUE(window->GetPaper()->visible_lines);
        PaperInfo kept;
        ASSERT_TRUE(kept.read_paper(window->Session().Folder() + "/paper.xml"));
        EXPECT_EQ(kept.lines, c.lines) << "the project keeps its copy";
    }
}

TEST_F(PaperPickerTest, DoneAppliesTheSelectionWithoutTheLinesAndCloseChangesNothing) {
    struct Case {
        int button;
        bool select;
        std::string preference;
        int paper_lines;
    };
    // Done applies whatever is selected and does nothing when no paper is. Close ignores even a
    // selected paper.
    const Case cases[] = {
        {PaperPicker::kDoneButton, true, "paper/int_paper/lined/lined_a4_35.xml", 35},
        {PaperPicker::kDoneButton, false, "paper/int_paper/plain/plain_a4.xml", 30},
        {PaperPicker::kCloseButton, true, "paper/int_paper/plain/plain_a4.xml", 30},
    };
    MainWindow* window = NewWindow();
    for (const Case& c : cases) {
        StartWithPlainA4(window);
        auto* picker = new PaperPicker(window);
        ImageButton* button =
            c.button == PaperPicker::kDoneButton ? picker->DoneButton() : picker->CloseButton();
        ShowCoveringWhile(picker, [&] {
            PaperBox* box = picker->Box();
            ClickCell(box, 0, 0);
            ClickCell(box, 0, 0);
            if (c.select) {
                // Pressed on "A4, 35 lines" and released beside the grid.
                const wxPoint at = CellCentre(1, 2);
                // The press selects the paper, and the release away from it keeps the box from
                // reporting it. A normal click would apply the paper and close the picker before
                // either button could be tried.
                SendMouse(box, wxEVT_LEFT_DOWN, at.x, at.y);
                SendMouse(box, wxEVT_LEFT_UP, 490, at.y);
            }
            // The point is in the button's own coordinates, not the picker's.
            Click(button, 10, 10);
        });
        EXPECT_FALSE(picker->IsShown()) << c.button;
        picker->Destroy();
        EXPECT_EQ(g_store->GetPref("paper"), c.preference) << c.button << c.select;
        // Here the window's paper may have 35 lines while the stored count stays at 30. Choosing a
        // paper by clicking it stores its line count as well.
        EXPECT_EQ(g_store->GetIntPref("lines"), 30) << "never changed here";
        EXPECT_EQ(window->GetPaper()->lines, c.paper_lines);
    }
}

TEST_F(PaperPickerTest, APaperThatCannotBeReadChangesNothing) {
    MainWindow* window = NewWindow();
    StartWithPlainA4(window);
    const std::string broken = penwick::test::MakeScratchFolder("broken") + "/broken.xml";
    // Well-formed XML, but with no paper in it, so reading fails on the contents and not on a
    // missing file.
    penwick::test::WriteFile(broken, "<folders></folders>");
    for (const std::string& path : {PaperRoot() + "int_paper/lined/missing.xml", broken}) {
        auto* picker = new PaperPicker(window);
        // PaperChosen is called directly because the grid has no cell for these paths. The picker
        // must still close, or the modal loop would go on.
        ShowCoveringWhile(picker, [&] { picker->PaperChosen(path.c_str()); });
        EXPECT_FALSE(picker->IsShown());
        picker->Destroy();
        EXPECT_EQ(g_store->GetPref("paper"), "paper/int_paper/plain/plain_a4.xml") << path;
        EXPECT_EQ(g_store->GetIntPref("lines"), 30);
        EXPECT_EQ(window->GetPaper()->lines, 30);
    }
}

TEST_F(PaperPickerTest, ThePaperPreferenceIsResourceRelativeWithForwardSlashes) {
    const std::string root = g_store->Paths().resource_folder;
    // The resource folder is cut from the front and backslashes become forward slashes, so the
    // stored value does not depend on where the program is installed. A path outside that folder
    // is kept whole.
    const std::pair<std::string, std::string> cases[] = {
        {root + "paper/int_paper/lined/lined_a5_20.xml", "paper/int_paper/lined/lined_a5_20.xml"},
        {root + "paper\\us_paper\\plain\\plain_legal.xml", "paper/us_paper/plain/plain_legal.xml"},
        {"/elsewhere/mine.xml", "/elsewhere/mine.xml"},
    };
    for (const auto& [path, preference] : cases) {
        EXPECT_EQ(PaperPicker::PaperPreference(path), preference);
    }
}

TEST_F(PaperPickerTest, ScreenshotOfThePickerOverTheMainWindow) {
    MainWindow* window = NewWindow();
    auto* picker = new PaperPicker(window);
    wxImage shot;
    ShowCoveringWhile(picker, [&] {
        PaperBox* box = picker->Box();
        ClickCell(box, 0, 0);
        ClickCell(box, 0, 0);
        MoveTo(box, CellCentre(0, 1).x, CellCentre(0, 1).y);
        Yield(10);
        // Taken inside the modal loop, while the picker still covers the window and the hovered
        // cell glows. The image is kept outside the action, to be checked once the loop has ended.
        shot = CaptureWindow(window);
        EXPECT_EQ(picker->GetScreenRect(), CoverDialog::ClientAreaOnScreen(window));
        picker->ButtonPressed(PaperPicker::kCloseButton);
    });
    picker->Destroy();
    // An action that did not run would leave the image empty, and the test stops here before
    // trying to save it.
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(penwick::test::SaveScreenshot(shot, "paper_picker.png"));
}

}  // namespace
