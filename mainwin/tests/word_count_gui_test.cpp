/*
 * Tests the word count label under the pad and the writing history behind it, from typing through
 * to the saved file. Text typed into the pad is counted, and the change against a base taken when
 * a project opens is added to today's total in g_store's history; the label shows both. Counting
 * finishes later than the edit, so tests wait for it before reading any number. Goal and on/off
 * changes take two steps, setting the preference and then calling NotifyPrefsUsers. The last test
 * opens the history chart, which holds the calling code until it is closed.
 */
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "desk/main_back.h"
#include "desk/word_count_label.h"
#include "mainwin/command_table.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "platform/file_system.h"
#include "projects/zip_archive.h"
#include "store/app_store.h"
#include "tests/support/temp_home.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"
#include "tools/writing_history_dialog.h"
#include "widgets/image_button.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WaitUntil;
using penwick::test::Yield;

namespace {

class WordCountTest : public penwick::test::MainWindowTestBase {
  protected:
    static WordCountLabel* Label(MainWindow* window) {
        return window->GetProjectsView()->Desk()->WordCount();
    }
    // Types at the end of the pad, as the writer's edits arrive, and waits
    // for the count to come back.
    static void Type(MainWindow* window, const std::string& text) {
        // Going to the end first keeps the new text from splitting a word already there; a leading
        // space in the text keeps it from joining the last one.
        text_panel* pad = window->GetProjectsView()->ActivePad()->control();
        pad->SetInsertionPointEnd();
        pad->WriteText(wxString::FromUTF8(text));
        WaitForCount(window);
    }
    static void WaitForCount(MainWindow* window) {
        // The first Yield lets waiting edit events be handled, since a count that has not begun
        // would look the same as one that has ended. The second lets the result reach the caption.
        // A failed assertion here leaves only this helper, and the calling test goes on.
        Yield();
        ASSERT_TRUE(WaitUntil([window] { return !Label(window)->Counting(); }));
        Yield();
    }
    static std::string Caption(MainWindow* window) {
        return Label(window)->GetText().utf8_string();
    }
    // Goes through g_store at each call, so it still works after a test has replaced the store.
    static long Today() { return g_store->History().WordsToday(); }
    // The colour in the middle of the label's left end, where no text lies.
    static wxColour LabelBackground(MainWindow* window) {
        const wxImage image = Label(window)->BackgroundPicture().ConvertToImage();
        return wxColour(image.GetRed(2, image.GetHeight() / 2),
                        image.GetGreen(2, image.GetHeight() / 2),
                        image.GetBlue(2, image.GetHeight() / 2));
    }
};

TEST_F(WordCountTest, WordsAddedTodayAddUpAcrossProjectsAndARestart) {
    MainWindow* window = NewWindow("Words the project opened with.");
    WaitForCount(window);
    // Today's total is a sum of differences: 5 words at opening count 0, and two more make 7 words
    // and 2 for today.
    EXPECT_EQ(Label(window)->Words(), 5u);
    EXPECT_EQ(Today(), 0);  // opening counts nothing
    Type(window, " Two more.");
    EXPECT_EQ(Label(window)->Words(), 7u);
    EXPECT_EQ(Today(), 2);
    // Kept as a copy, because the session moves to another folder when the new project starts.
    const std::string first = window->Session().Folder();
    ASSERT_TRUE(window->Session().Save());

    // A second project: its text is a new base.
    window->StartNewProject();
    WaitForCount(window);
    EXPECT_EQ(Label(window)->Words(), 0u);
    // Six words, as "well-known" counts as one and punctuation adds none, so today goes from 2 to
    // 8.
    Type(window, "A well-known start, three words? Six.");
    EXPECT_EQ(Today(), 8);
    // Taking words away takes them off today.
    text_panel* pad = window->GetProjectsView()->ActivePad()->control();
    // The last five characters are " Six.", exactly one word with its space and full stop, so
    // today falls from 8 to 7.
    pad->Remove(pad->GetLastPosition() - 5, pad->GetLastPosition());
    WaitForCount(window);
    EXPECT_EQ(Today(), 7);
    ASSERT_TRUE(window->Session().Save());

    // Back to the first: switching counts nothing either.
    ASSERT_TRUE(ShowWorkingFolder(*window, first));
    WaitForCount(window);
    EXPECT_EQ(Label(window)->Words(), 7u);
    EXPECT_EQ(Today(), 7);
    Type(window, " Last one");
    EXPECT_EQ(Today(), 9);

    // Closing saves the history; the next start reads it back.
    window->Close();
    Yield();
    EXPECT_NE(ReadFile(g_store->Paths().writing_history).find("words=\"9\""), std::string::npos);
    // A new store can know the total only from disk. The window is closed and its events handled
    // first, so that it is gone before the store it uses is deleted.
    delete g_store;
    g_store = new AppStore;
    g_store->LoadPreferences();
    EXPECT_EQ(Today(), 9);
    g_store->SetIntPref("daily_goal", 1000);
    window = OpenWindow(first);
    WaitForCount(window);
    // With a goal set the caption gains its second half, and the goal is written with a thousands
    // separator. The 9 words read at this opening are a base again, so today stays at 9 and does
    // not become 18.
    EXPECT_EQ(Caption(window), "9 words · today 9 of 1,000");
    EXPECT_EQ(Today(), 9);
}

TEST_F(WordCountTest, TheCaptionShowsTheGoalAndTurnsAmberWhenItIsReached) {
    MainWindow* window = NewWindow("One");
    WaitForCount(window);
    EXPECT_EQ(Caption(window), "1 word");
    // Taken while no goal is set, as the reference for the later comparisons.
    const wxColour plain = LabelBackground(window);

    g_store->SetIntPref("daily_goal", 3);
    g_store->NotifyPrefsUsers();
    Yield();
    EXPECT_EQ(Caption(window), "1 word · today 0 of 3");
    EXPECT_FALSE(Label(window)->GoalReached());
    Type(window, " two three");
    EXPECT_EQ(Caption(window), "3 words · today 2 of 3");
    EXPECT_EQ(LabelBackground(window), plain);
    // The goal counts words added today, not words in the text: at 3 words today is only 2 of 3,
    // and the fourth word makes it 3 of 3, which is enough.
    Type(window, " four");
    EXPECT_EQ(Caption(window), "4 words · today 3 of 3");
    EXPECT_TRUE(Label(window)->GoalReached());
    // The lit amber laid over the mood: warm, clearly unlike the plain veil.
    const wxColour lit = LabelBackground(window);
    // The margins describe a warm tint without fixing one colour, since the mood shows through:
    // (230, 180, 120) passes with 110 and 60, while a grey has no difference and fails.
    EXPECT_GT(lit.Red(), lit.Blue() + 60) << lit.GetAsString().utf8_string();
    EXPECT_GT(lit.Green(), lit.Blue() + 20) << lit.GetAsString().utf8_string();
    EXPECT_NE(lit, plain);

    // A goal raised later in the day is what today is measured against.
    g_store->SetIntPref("daily_goal", 10);
    g_store->NotifyPrefsUsers();
    Yield();
    EXPECT_FALSE(Label(window)->GoalReached());
    // The day's own record takes the new goal as well, so the history and the label measure today
    // against the same number.
    EXPECT_EQ(g_store->History().Day(g_store->History().Today()).goal, 10);
    EXPECT_EQ(LabelBackground(window), plain);

    // Zero means no goal: the caption falls back to the bare count and the amber goes.
    g_store->SetIntPref("daily_goal", 0);
    g_store->NotifyPrefsUsers();
    Yield();
    EXPECT_EQ(Caption(window), "4 words");
    EXPECT_EQ(LabelBackground(window), plain);
}

TEST_F(WordCountTest, TheLabelLiesUnderThePadAndFollowsIt) {
    MainWindow* window = NewWindow("Some words");
    WaitForCount(window);
    MainBack* desk = window->GetProjectsView()->Desk();
    WordCountLabel* label = Label(window);
    // The pad is read afresh at each call, because zooming and hiding move it. The label is
    // centred: under a pad at x 50 and 600 wide, a label 200 wide starts at 50 + 200 = 250.
    // GetBottom is the last row inside a wxRect, so the 1 steps to the first row below the pad
    // before the gap is added. The last condition keeps the label wholly within the desk.
    const auto under_pad = [&] {
        const wxRect pad = window->GetProjectsView()->ActivePad()->GetRect();
        const wxRect rect = label->GetRect();
        const int width = std::min(pad.width, WordCountLabel::kMaxWidth);
        return label->IsShown() && rect.width == width &&
               rect.x == pad.x + (pad.width - width) / 2 &&
               rect.y == pad.GetBottom() + 1 + WordCountLabel::kGap &&
               rect.GetBottom() < desk->GetClientSize().y;
    };
    EXPECT_TRUE(under_pad());

    RunCommand(*window, kCmdZoomIn);
    Yield();
    EXPECT_TRUE(under_pad());
    RunCommand(*window, kCmdZoom50);
    Yield();
    EXPECT_TRUE(under_pad());

    RunCommand(*window, kCmdTogglePad);
    // Hiding is gradual, so the label is looked at only once progress has reached its end value of
    // 1.0.
    ASSERT_TRUE(WaitUntil([desk] { return desk->HideProgress() == 1.0; }));
    EXPECT_FALSE(label->IsShown());
    RunCommand(*window, kCmdTogglePad);
    ASSERT_TRUE(WaitUntil([desk] { return !desk->PadHidden(); }));
    Yield();
    EXPECT_TRUE(under_pad());

    window->ShowFrameFullScreen(true, false);
    Yield(20);
    EXPECT_TRUE(under_pad());
    window->ShowFrameFullScreen(false, false);
    Yield(20);
    EXPECT_TRUE(under_pad());
}

TEST_F(WordCountTest, TurnedOffItIsHiddenAndCountsNothing) {
    MainWindow* window = NewWindow("Three words here");
    WaitForCount(window);
    g_store->SetBoolPref("word_count", false);
    g_store->NotifyPrefsUsers();
    Yield();
    EXPECT_FALSE(Label(window)->IsShown());
    text_panel* pad = window->GetProjectsView()->ActivePad()->control();
    pad->SetInsertionPointEnd();
    pad->WriteText(" and more words");
    // A plain Yield, not WaitForCount, because the point is that no count begins; the label keeps
    // its old 3 although the text now has 6 words.
    Yield();
    EXPECT_FALSE(Label(window)->Counting());
    EXPECT_EQ(Label(window)->Words(), 3u);
    EXPECT_EQ(Today(), 0);

    // Back on, the text as it is now is the base.
    g_store->SetBoolPref("word_count", true);
    g_store->NotifyPrefsUsers();
    WaitForCount(window);
    EXPECT_TRUE(Label(window)->IsShown());
    // The three words typed while counting was off appear in the total but not in today's, which
    // stays 0.
    EXPECT_EQ(Label(window)->Words(), 6u);
    EXPECT_EQ(Today(), 0);
}

TEST_F(WordCountTest, TheHistoryTravelsInNoteBooks) {
    g_store->SetIntPref("daily_goal", 50);
    MainWindow* window = NewWindow("Before the note book");
    WaitForCount(window);
    Type(window, " two words");
    EXPECT_EQ(Today(), 2);
    const std::string notebook = g_store->Paths().projects_folder + "/history.pwkb";
    // Saved while today stands at 2; the three words typed afterwards exist only outside the note
    // book.
    ASSERT_TRUE(SaveNotebookTo(*window, notebook));
    const std::string unpacked = MakeScratchFolder("unpacked");
    ASSERT_TRUE(UnpackArchive(notebook, unpacked).Clean());
    EXPECT_NE(ReadFile(unpacked + "/writing_history.xml").find("words=\"2\" goal=\"50\""),
              std::string::npos);

    Type(window, " and three more");
    EXPECT_EQ(Today(), 5);
    ASSERT_TRUE(window->Session().Save());
    OpenNotebook(*window, false, notebook);
    WaitForCount(window);
    // The note book's own history, and its pad is a base, not words written.
    EXPECT_EQ(Today(), 2);
    EXPECT_EQ(Caption(window), "6 words · today 2 of 50");
    // The words written before the restore were saved then, and are not
    // added to the note book's history once more.
    ASSERT_TRUE(g_store->SaveHistory());
    EXPECT_NE(ReadFile(g_store->Paths().writing_history).find("words=\"2\" goal=\"50\""),
              std::string::npos);
}

// At local midnight the caption turns to the new day without a keystroke.
TEST_F(WordCountTest, TheCaptionTurnsToTheNewDayAtMidnight) {
    g_store->SetIntPref("daily_goal", 50);
    // Builds 23:59:59 of the current local day. The -1 for tm_isdst lets mktime work out whether
    // summer time applies at that hour, which may differ from now on the day the clocks change.
    std::time_t real = std::time(nullptr);
    std::tm evening{};
    localtime_r(&real, &evening);
    evening.tm_hour = 23;
    evening.tm_min = 59;
    evening.tm_sec = 59;
    evening.tm_isdst = -1;
    std::time_t now = std::mktime(&evening);
    // The clock reads the local variable by reference, so the test can move time by changing it.
    // It is set before the window opens, so that the typed words fall on the evening's day.
    g_store->History().SetClock([&now] { return now; });

    MainWindow* window = NewWindow("Late at night");
    WaitForCount(window);
    Type(window, " two more");
    EXPECT_EQ(Caption(window), "5 words · today 2 of 50");
    // One second takes 23:59:59 to midnight. The text keeps its 5 words, and only today's part
    // starts again from 0.
    now += 1;
    EXPECT_TRUE(WaitUntil([window] { return Caption(window) == "5 words · today 0 of 50"; }, 5))
        << Caption(window);
    // The clock must be put back before `now` goes out of scope, as it would otherwise read a dead
    // variable. The checks above are EXPECT and not ASSERT, so a failure there still reaches this
    // line.
    g_store->History().SetClock(WritingHistory::SystemClock());
}

}  // namespace
namespace {

// The command from the Edit menu covers the window with the chart, its close
// button in the top right corner, until that button is pressed.
TEST_F(WordCountTest, WritingHistoryCoversTheWindowUntilClosed) {
    MainWindow* window = NewWindow("Some words");
    bool seen = false;
    wxTimer timer;
    // Runs inside the MenuCommand call below while the chart is open, so the captured locals are
    // still alive.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* chart = dynamic_cast<WritingHistoryDialog*>(top);
            if (!chart) {
                continue;
            }
            seen = true;
            EXPECT_EQ(chart->GetScreenRect(), CoverDialog::ClientAreaOnScreen(window));
            const wxSize size = chart->GetClientSize();
            EXPECT_EQ(chart->Picture().GetSize(), size);
            ImageButton* close = chart->CloseButton();
            // Placed from the right edge: in a client area 1000 wide the button starts at x 914.
            EXPECT_EQ(close->GetPosition(), wxPoint(size.x - 86, 5));
            // What the display shows is the chart's picture.
            const wxImage shown = penwick::test::CaptureWindow(chart);
            const wxImage picture = chart->Picture().ConvertToImage();
            const wxPoint title(size.x / 2, 30);
            // One pixel of the captured window is compared with the same pixel of the picture, to
            // show that the picture really was painted.
            EXPECT_EQ(wxColour(shown.GetRed(title.x, title.y), shown.GetGreen(title.x, title.y),
                               shown.GetBlue(title.x, title.y)),
                      wxColour(picture.GetRed(title.x, title.y), picture.GetGreen(title.x, title.y),
                               picture.GetBlue(title.x, title.y)));
            // Press and release together make the click that closes the chart and lets MenuCommand
            // return.
            penwick::test::SendMouse(close, wxEVT_LEFT_DOWN, 10, 10);
            penwick::test::SendMouse(close, wxEVT_LEFT_UP, 10, 10);
        }
    });
    // Started before the command, because nothing after MenuCommand runs until the chart has
    // closed.
    timer.StartOnce(800);
    window->MenuCommand(kCmdWritingHistory);
    // The checks above sit in the timer's handler; without this one the test would pass even if no
    // chart had been found.
    EXPECT_TRUE(seen);
}

}  // namespace
