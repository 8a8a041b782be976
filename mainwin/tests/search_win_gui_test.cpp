// The find window of a main window: the "Find" command, its five buttons
// acting on the pad, its close box and its face over the mood.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <string>

#include "desk/main_back.h"
#include "desk/search_win.h"
#include "mainwin/command_table.h"
#include "mainwin/desk_commands.h"
#include "mainwin/tests/main_window_test.h"
#include "store/app_store.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"

namespace {

using penwick::test::CaptureWindow;
using penwick::test::SaveScreenshot;
using penwick::test::Yield;

// UTF-8 source for the pad; the offsets below count characters, not bytes. Line two starts at 13
// and line three at 32; the accented letters and the emoji (at 25) each count as one, so the three
// foxes stand at 4..7, 21..24 and 34..37, and "sat" at 27..30.
const char* const kText = "The fox ran.\nThe \xC3\x89t\xC3\xA9 fox \xF0\x9F\xA6\x8A sat.\nA FOX.";

class SearchWinTest : public penwick::test::MainWindowTestBase {
  protected:
    // The store has to be set up before a window is made on it. Both pointers are borrowed: `desk`
    // belongs to the window's projects view and is of use only while `window` lives.
    void SetUp() override {
        AppStoreTest::SetUp();
        window = NewWindow(wxString::FromUTF8(kText));
        desk = window->GetProjectsView()->Desk();
    }

    // Goes through the menu command, so a test gets the window the way the writer does; a second
    // call gives back the same window, shown again.
    SearchWin* ShowFind() {
        window->MenuCommand(kCmdFind);
        Yield();
        return window->SearchWindow();
    }
    void Fill(SearchWin* search, const char* find, const char* replacement, bool ignore_case) {
        search->FindField()->SetValue(wxString::FromUTF8(find));
        search->ReplaceField()->SetValue(wxString::FromUTF8(replacement));
        search->IgnoreCaseBox()->SetValue(ignore_case);
    }
    // Sends the click straight to the button's handler, which runs before this returns, so a test
    // can look at the pad at once without simulating the mouse.
    static void Press(SearchWin* search, SearchWin::ButtonId id) {
        wxButton* button = search->Button(id);
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    }
    base_text_view& Pad() { return *desk->PadView(); }
    std::string PadText() { return Pad().control()->GetValue().utf8_string(); }
    // Packs the selection into a point, x the start and y the end, so that one comparison checks
    // both; equal values mean a bare caret.
    wxPoint Selection() {
        long from = 0, to = 0;
        Pad().get_selection(&from, &to);
        return wxPoint(from, to);
    }
    // Yields between sleeps so the program's own events can run while the picture is pending. It
    // gives up silently after 400 rounds (about two seconds); the last Yield lets the repaint that
    // follows happen.
    static void WaitForMoodPicture() {
        for (int i = 0; i < 400 && g_store->MoodPicturePending(); ++i) {
            wxMilliSleep(5);
            Yield(1);
        }
        Yield();
    }

    MainWindow* window = nullptr;
    MainBack* desk = nullptr;
};

TEST_F(SearchWinTest, FindMakesThePadTheTargetShowsItAndTheWindow) {
    EXPECT_EQ(window->SearchWindow(), nullptr) << "made when first asked for";
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(kCmdFind));
    // The note takes over as text target and the pad is then hidden, so Find has two things to
    // undo before its buttons can act on the pad.
    AddNote(*window, 0);
    EXPECT_NE(desk->TextTarget(), desk);
    ToggleShowingPad(*window);
    ASSERT_TRUE(desk->PadHiding());

    SearchWin* search = ShowFind();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->IsShown());
    EXPECT_EQ(desk->TextTarget(), desk);
    EXPECT_FALSE(desk->PadHiding()) << "the pad comes back";
    EXPECT_EQ(search->GetClientSize(), wxSize(SearchWin::kWidth, SearchWin::kHeight));
    EXPECT_EQ(search->GetTitle(), "Find...");
    EXPECT_EQ(search->Button(SearchWin::kReplaceAndFind)->GetLabelText(), "Replace & Find");
    EXPECT_EQ(search->Button(SearchWin::kNext)->GetPosition(), wxPoint(385, 65));
    EXPECT_EQ(search->FindField()->GetPosition(), wxPoint(125, 5));
    EXPECT_FALSE(search->IgnoreCaseBox()->GetValue());
}

// One press of one button. The selections are character offsets into the pad's text, before and
// after the press.
struct ButtonCase {
    const char* name;
    SearchWin::ButtonId button;
    const char* find;
    const char* replacement;
    bool ignore_case;
    long from, to;           // the pad's selection before
    const char* text_after;  // null: unchanged
    long from_after, to_after;
};

// Next looks past the selection and Previous before it: from 21..24, Previous finds the fox at
// 4..7. Replace leaves the caret after the new text (4 + 3 = 7), while Replace & Find moves on to
// 21..24. Replace All matches the capital accented letter when case is ignored, and its caret ends
// after the ten characters put in at 17, at 27. With an empty find text all but plain Replace
// leave text and selection alone.
const ButtonCase kButtonCases[] = {
    {"NextSelectsAfterTheEmojiAndAccents", SearchWin::kNext, "sat", "", false, 13, 13, nullptr, 27,
     30},
    {"NextWithCaseIgnoredOnTheLastLine", SearchWin::kNext, "fox", "", true, 25, 25, nullptr, 34,
     37},
    {"PreviousSelectsBeforeTheSelection", SearchWin::kPrevious, "fox", "", false, 21, 24, nullptr,
     4, 7},
    {"ReplaceTakesTheSelectionWhateverTheFindText", SearchWin::kReplace, "", "cat", false, 4, 7,
     "The cat ran.\nThe \xC3\x89t\xC3\xA9 fox \xF0\x9F\xA6\x8A sat.\nA FOX.", 7, 7},
    {"ReplaceAndFind", SearchWin::kReplaceAndFind, "fox", "cat", false, 4, 7,
     "The cat ran.\nThe \xC3\x89t\xC3\xA9 fox \xF0\x9F\xA6\x8A sat.\nA FOX.", 21, 24},
    {"ReplaceAllIgnoringCase", SearchWin::kReplaceAll, "\xC3\xA9t\xC3\xA9 FOX", "summer fox", true,
     0, 0, "The fox ran.\nThe summer fox \xF0\x9F\xA6\x8A sat.\nA FOX.", 27, 27},
    {"EmptyFindNextDoesNothing", SearchWin::kNext, "", "", false, 2, 2, nullptr, 2, 2},
    {"EmptyFindPreviousDoesNothing", SearchWin::kPrevious, "", "", false, 9, 9, nullptr, 9, 9},
    {"EmptyFindReplaceAndFindDoesNothing", SearchWin::kReplaceAndFind, "", "x", false, 4, 7,
     nullptr, 4, 7},
    {"EmptyFindReplaceAllDoesNothing", SearchWin::kReplaceAll, "", "x", false, 4, 7, nullptr, 4, 7},
};

class SearchButtonsTest : public SearchWinTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(SearchButtonsTest, ActOnThePadFromItsSelection) {
    const ButtonCase& c = GetParam();
    SearchWin* search = ShowFind();
    Fill(search, c.find, c.replacement, c.ignore_case);
    // Set last, just before the press, so the button starts from exactly this selection.
    Pad().set_selection(c.from, c.to);
    Press(search, c.button);
    EXPECT_EQ(PadText(), c.text_after ? c.text_after : kText);
    EXPECT_EQ(Selection(), wxPoint(c.from_after, c.to_after));
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(SearchWin, SearchButtonsTest, testing::ValuesIn(kButtonCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Three words are replaced by one press, and a single Undo must bring all of them back.
TEST_F(SearchWinTest, UndoCommandBringsBackTheTextBeforeReplaceAll) {
    SearchWin* search = ShowFind();
    Fill(search, "fox", "cat", true);
    Press(search, SearchWin::kReplaceAll);
    EXPECT_EQ(PadText(), "The cat ran.\nThe \xC3\x89t\xC3\xA9 cat \xF0\x9F\xA6\x8A sat.\nA cat.");
    window->MenuCommand(kCmdUndo);
    EXPECT_EQ(PadText(), kText);
}

TEST_F(SearchWinTest, TheCloseBoxHidesTheWindowWithItsTexts) {
    SearchWin* search = ShowFind();
    Fill(search, "fox", "cat", true);
    search->Close();
    Yield();
    EXPECT_FALSE(search->IsShown());
    EXPECT_EQ(window->SearchWindow(), search) << "only hidden";

    // The same object has to come back, since its fields are what keep the texts and the check
    // box.
    EXPECT_EQ(ShowFind(), search);
    EXPECT_TRUE(search->IsShown());
    EXPECT_EQ(search->FindField()->GetValue(), "fox");
    EXPECT_EQ(search->ReplaceField()->GetValue(), "cat");
    EXPECT_TRUE(search->IgnoreCaseBox()->GetValue());
}

TEST_F(SearchWinTest, AMoodChangeRepaintsTheFaceAndTheShotShowsAFoundWord) {
    SearchWin* search = ShowFind();
    // Converted to an image of its own here, so the mood change below cannot alter it.
    const wxImage before = search->Background().ConvertToImage();
    // A built-in mood other than the one shown.
    int other = 0;
    // Counts up to the first mood that is not the current one: 0, or 1 when the first is in use.
    // The menu's mood commands follow the same order, so the count is also the offset from the
    // first command.
    for (const auto& [file, mood] : g_store->BuiltInMoods()) {
        if (file != g_store->GetPref("mood-paper")) {
            break;
        }
        ++other;
    }
    window->MenuCommand(kCmdFirstMood + other);
    WaitForMoodPicture();
    const wxImage after = search->Background().ConvertToImage();
    ASSERT_TRUE(after.IsOk());
    // Outside the veil the mood's own picture shows; inside it is lighter.
    EXPECT_NE(wxColour(after.GetRed(1, 1), after.GetGreen(1, 1), after.GetBlue(1, 1)),
              wxColour(before.GetRed(1, 1), before.GetGreen(1, 1), before.GetBlue(1, 1)));
    // The sum of the three channels stands for brightness; (200, 60) lies inside the veil and (1,
    // 1) outside it.
    EXPECT_GE(after.GetRed(200, 60) + after.GetGreen(200, 60) + after.GetBlue(200, 60),
              after.GetRed(1, 1) + after.GetGreen(1, 1) + after.GetBlue(1, 1));
    // The window shows its new face.
    const wxImage shown = CaptureWindow(search);
    // The capture includes the window's frame, so the client area's corner has to be found within
    // it before pixels can be compared with the background.
    const wxPoint corner = search->ClientToScreen(wxPoint(0, 0)) - search->GetScreenPosition();
    EXPECT_EQ(wxColour(shown.GetRed(corner.x + 1, corner.y + 1),
                       shown.GetGreen(corner.x + 1, corner.y + 1),
                       shown.GetBlue(corner.x + 1, corner.y + 1)),
              wxColour(after.GetRed(1, 1), after.GetGreen(1, 1), after.GetBlue(1, 1)));

    Fill(search, "sat", "", false);
    Press(search, SearchWin::kNext);
    EXPECT_EQ(Selection(), wxPoint(27, 30));
    // The main window and the find window together, as the screen shows them.
    Yield();
    const wxImage main_shot = CaptureWindow(window);
    const wxPoint origin = window->GetScreenPosition();
    const wxPoint at = search->GetScreenPosition() - origin;
    // Large enough for both even where the find window sticks out: a main window 800 wide with a
    // 500 wide one at x = 600 needs 1100.
    wxImage both(std::max(main_shot.GetWidth(), at.x + shown.GetWidth()),
                 std::max(main_shot.GetHeight(), at.y + shown.GetHeight()));
    both.Paste(main_shot, 0, 0);
    // Captured afresh, because `shown` was taken before the fields were filled.
    both.Paste(CaptureWindow(search), at.x, at.y);
    EXPECT_TRUE(SaveScreenshot(both, "find_window_over_mood.png"));
}

}  // namespace
