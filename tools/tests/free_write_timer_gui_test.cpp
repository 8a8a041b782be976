// The free-write clock: its window and buttons, the countdown driven tick by
// tick, the buttons' effect on a running clock, the help page opened after
// the press, the close box, and the digits it draws, checked on the pixels
// of the real window.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/gui_test_support.h"
#include "tests/support/widget_environment_fake.h"
#include "tools/free_write_timer.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"

namespace {

using penwick::test::CaptureWindow;
using penwick::test::SendMouse;
using penwick::test::Yield;

class FreeWriteTimerTest : public testing::Test {
  protected:
    // The clock is a child of the main frame and is never deleted by itself: destroying the frame
    // in TearDown takes the clock along, and the Yield there lets the delayed deletion finish
    // before the next test.
    void SetUp() override {
        m_main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(600, 400));
        m_main->Show();
        m_clock = new FreeWriteTimer(m_main);
        m_clock->Show();
        Yield();
    }
    void TearDown() override {
        m_main->Destroy();
        Yield();
    }

    // Looks through the clock's direct children and gives null when none is an image button with
    // this id, so callers should assert the result before using it.
    ImageButton* Button(int id) const {
        for (wxWindow* child : m_clock->GetChildren()) {
            if (auto* button = dynamic_cast<ImageButton*>(child);
                button && button->ButtonId() == id) {
                return button;
            }
        }
        return nullptr;
    }
    // Calls the timer handler directly, so minutes pass at once. The real timer runs too while the
    // clock counts, so a test that handles events between a press and its check could see an extra
    // second gone; stop the clock first.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            m_clock->TimerFired(FreeWriteTimer::kCountdownTimerId);
        }
    }
    // The clock's client area as the display shows it.
    wxImage CaptureClient() const {
        const wxImage shot = CaptureWindow(m_clock);
        // The capture covers the whole window with its title bar and borders. This is the distance
        // from the window's corner to the client area's, so positions in the cut-out picture match
        // those the clock draws at.
        const wxPoint origin =
            m_clock->ClientToScreen(wxPoint(0, 0)) - m_clock->GetScreenPosition();
        return shot.GetSubImage(wxRect(origin, m_clock->GetClientSize()));
    }

    // As a member it exists before SetUp makes the clock and until after TearDown has destroyed
    // it, so the windows have their environment throughout.
    penwick::test::FakeWidgetEnvironment m_environment;
    wxFrame* m_main = nullptr;
    FreeWriteTimer* m_clock = nullptr;
};

// How many pixels of the picture's area at `at` differ from the picture
// (beyond the display's rounding).
int PixelsDiffering(const wxImage& shown, const wxImage& picture, wxPoint at) {
    int differing = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const int distance =
                std::max({std::abs(shown.GetRed(at.x + x, at.y + y) - picture.GetRed(x, y)),
                          std::abs(shown.GetGreen(at.x + x, at.y + y) - picture.GetGreen(x, y)),
                          std::abs(shown.GetBlue(at.x + x, at.y + y) - picture.GetBlue(x, y))});
            if (distance > 3) {
                ++differing;
            }
        }
    }
    return differing;
}

TEST_F(FreeWriteTimerTest, IsAFixedToolWindowOverItsParentWithSevenButtons) {
    EXPECT_EQ(m_clock->GetTitle(), "FreeWrite Timer");
    EXPECT_EQ(m_clock->GetParent(), m_main);
    EXPECT_EQ(m_clock->GetClientSize(), wxSize(149, 77));
    const long style = m_clock->GetWindowStyleFlag();
    EXPECT_TRUE(style & wxFRAME_TOOL_WINDOW);
    EXPECT_TRUE(style & wxFRAME_NO_TASKBAR);
    EXPECT_TRUE(style & wxFRAME_FLOAT_ON_PARENT);
    EXPECT_TRUE(style & wxCLOSE_BOX);
    EXPECT_FALSE(style & wxRESIZE_BORDER);
    EXPECT_FALSE(style & wxMAXIMIZE_BOX);

    struct Expected {
        int id;
        wxPoint position;
        const char* tooltip;
        bool black;
    };
    const Expected buttons[] = {
        {FreeWriteTimer::kFiveMinutes, {2, 2}, "5 Minutes", false},
        {FreeWriteTimer::kTenMinutes, {49, 2}, "10 Minutes", false},
        {FreeWriteTimer::kFifteenMinutes, {98, 2}, "15 Minutes", false},
        {FreeWriteTimer::kRewind, {2, 60}, "Rewind Timer", true},
        {FreeWriteTimer::kPlay, {36, 60}, "Start Free Writing", true},
        {FreeWriteTimer::kPause, {53, 60}, "Pause Timer", true},
        {FreeWriteTimer::kHelp, {132, 60}, "Help", true},
    };
    // The count is exact, so the clock has no child windows besides the buttons: the digits are
    // painted on the clock itself and have to be checked by pixels, as the last test does.
    EXPECT_EQ(m_clock->GetChildren().size(), std::size(buttons));
    for (const Expected& expected : buttons) {
        SCOPED_TRACE(expected.tooltip);
        ImageButton* button = Button(expected.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetPosition(), expected.position);
        EXPECT_TRUE(button->NormalImage().IsOk());
        EXPECT_EQ(button->GetSize(), button->NormalImage().GetSize());
        ASSERT_NE(button->GetToolTip(), nullptr);
        EXPECT_EQ(button->GetToolTip()->GetTip(), expected.tooltip);
        // Only the lower row of four buttons is held to a black background; nothing is checked for
        // the three duration buttons.
        if (expected.black) {
            EXPECT_EQ(button->GetBackgroundColour(), *wxBLACK);
        }
    }
}

TEST_F(FreeWriteTimerTest, StartsStoppedAtFiveMinutes) {
    EXPECT_EQ(m_clock->TotalSeconds(), 300);
    EXPECT_EQ(m_clock->RemainingSeconds(), 300);
    EXPECT_FALSE(m_clock->IsCounting());
}

TEST_F(FreeWriteTimerTest, DurationButtonsSetTheTimeAndStartCounting) {
    const std::pair<int, int> cases[] = {{FreeWriteTimer::kFiveMinutes, 300},
                                         {FreeWriteTimer::kTenMinutes, 600},
                                         {FreeWriteTimer::kFifteenMinutes, 900}};
    for (const auto& [id, seconds] : cases) {
        SCOPED_TRACE(seconds);
        // Stops the count left running by the case before, so that IsCounting below is true only
        // through this press.
        m_clock->ButtonPressed(FreeWriteTimer::kPause);
        m_clock->ButtonPressed(id);
        EXPECT_EQ(m_clock->TotalSeconds(), seconds);
        EXPECT_EQ(m_clock->RemainingSeconds(), seconds);
        EXPECT_TRUE(m_clock->IsCounting());
        Tick();
        EXPECT_EQ(m_clock->RemainingSeconds(), seconds - 1);
    }
}

TEST_F(FreeWriteTimerTest, CountsDownToZeroAndStopsOnTheNextTick) {
    m_clock->ButtonPressed(FreeWriteTimer::kFiveMinutes);
    // 300 - 299 leaves 1. The tick that reaches zero keeps the clock running, and only the one
    // after it stops it, so a full five minutes take 301 ticks.
    Tick(299);
    EXPECT_EQ(m_clock->RemainingSeconds(), 1);
    Tick();
    EXPECT_EQ(m_clock->RemainingSeconds(), 0);
    EXPECT_TRUE(m_clock->IsCounting()) << "00:00 shows for a whole second";
    Tick();
    EXPECT_EQ(m_clock->RemainingSeconds(), 0);
    EXPECT_FALSE(m_clock->IsCounting());
}

TEST_F(FreeWriteTimerTest, PlayAtZeroStopsOnTheFirstTickWithoutGoingNegative) {
    m_clock->ButtonPressed(FreeWriteTimer::kFiveMinutes);
    Tick(301);
    ASSERT_FALSE(m_clock->IsCounting());
    // Play does not wind the clock back, even at zero: it starts counting, and the first tick
    // finds nothing left and stops without subtracting.
    m_clock->ButtonPressed(FreeWriteTimer::kPlay);
    EXPECT_TRUE(m_clock->IsCounting());
    Tick();
    EXPECT_EQ(m_clock->RemainingSeconds(), 0);
    EXPECT_FALSE(m_clock->IsCounting());
}

TEST_F(FreeWriteTimerTest, TenMinutesWhileRunningRestartsAtTenMinutes) {
    m_clock->ButtonPressed(FreeWriteTimer::kFiveMinutes);
    // 258 seconds are left at this point. The new duration replaces them and is not added, and no
    // pause is needed before the press.
    Tick(42);
    m_clock->ButtonPressed(FreeWriteTimer::kTenMinutes);
    EXPECT_EQ(m_clock->RemainingSeconds(), 600);
    EXPECT_EQ(m_clock->TotalSeconds(), 600);
    EXPECT_TRUE(m_clock->IsCounting());
    Tick();
    EXPECT_EQ(m_clock->RemainingSeconds(), 599);
}

TEST_F(FreeWriteTimerTest, RewindWhileRunningStopsAtTheLastChosenDuration) {
    // No duration chosen yet: play counts the first five minutes down.
    m_clock->ButtonPressed(FreeWriteTimer::kPlay);
    // Rewind goes back to the total, which is 300 from the start even though no duration button
    // has been pressed.
    Tick(10);
    m_clock->ButtonPressed(FreeWriteTimer::kRewind);
    EXPECT_EQ(m_clock->RemainingSeconds(), 300);
    EXPECT_FALSE(m_clock->IsCounting());

    m_clock->ButtonPressed(FreeWriteTimer::kFifteenMinutes);
    // 825 seconds are left here. Rewinding to 900 and not to 300 shows that the duration button
    // changed the total as well as the time left.
    Tick(75);
    m_clock->ButtonPressed(FreeWriteTimer::kRewind);
    EXPECT_EQ(m_clock->RemainingSeconds(), 900);
    EXPECT_FALSE(m_clock->IsCounting());
}

TEST_F(FreeWriteTimerTest, PauseKeepsTheTimeAndPlayContinuesFromIt) {
    m_clock->ButtonPressed(FreeWriteTimer::kTenMinutes);
    Tick(5);
    m_clock->ButtonPressed(FreeWriteTimer::kPause);
    EXPECT_FALSE(m_clock->IsCounting());
    EXPECT_EQ(m_clock->RemainingSeconds(), 595);
    // Play goes on from 595 and does not reload the total, which stays at 600 for a later rewind.
    m_clock->ButtonPressed(FreeWriteTimer::kPlay);
    EXPECT_TRUE(m_clock->IsCounting());
    Tick();
    EXPECT_EQ(m_clock->RemainingSeconds(), 594);
    EXPECT_EQ(m_clock->TotalSeconds(), 600);
}

TEST_F(FreeWriteTimerTest, HelpOpensItsPageOnceOnTheNextIdleNotDuringThePress) {
    ImageButton* help = Button(FreeWriteTimer::kHelp);
    ASSERT_NE(help, nullptr);
    // Real mouse events are sent so that the press runs through the button itself. No events are
    // handled between these lines and the first check, so a page opened by then could only come
    // from the press.
    SendMouse(help, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(help, wxEVT_LEFT_UP, 5, 5);
    EXPECT_TRUE(m_environment.opened_pages.empty()) << "opened during the press";
    Yield();
    EXPECT_EQ(m_environment.opened_pages, std::vector<std::string>{"/docs/freewrite.html"});
    // A second round of idle handling must find no request left over, or the page would open again
    // each time the program falls idle.
    Yield();
    EXPECT_EQ(m_environment.opened_pages.size(), 1u);
}

TEST_F(FreeWriteTimerTest, CloseBoxHidesAndStopsButKeepsTheTimeLeft) {
    m_clock->ButtonPressed(FreeWriteTimer::kFifteenMinutes);
    Tick(20);
    // Close returns false when the handler vetoes it. The window is only hidden, so the main frame
    // still owns it and it can be shown again with its 900 - 20 = 880 seconds.
    EXPECT_FALSE(m_clock->Close());  // vetoed
    Yield();
    EXPECT_FALSE(m_clock->IsShown());
    EXPECT_FALSE(m_clock->IsCounting());
    EXPECT_EQ(m_clock->RemainingSeconds(), 880);
    ASSERT_EQ(m_main->GetChildren().size(), 1u) << "the clock is still there";

    m_clock->Show();
    // Showing the clock again does not start it; play has to be pressed and goes on from 880.
    m_clock->ButtonPressed(FreeWriteTimer::kPlay);
    Tick();
    EXPECT_EQ(m_clock->RemainingSeconds(), 879);
}

TEST_F(FreeWriteTimerTest, HideAndStopKeepsTheTimeLeft) {
    m_clock->ButtonPressed(FreeWriteTimer::kFiveMinutes);
    Tick(3);
    m_clock->HideAndStop();
    EXPECT_FALSE(m_clock->IsShown());
    EXPECT_FALSE(m_clock->IsCounting());
    EXPECT_EQ(m_clock->RemainingSeconds(), 297);
}

// The four digits of mm:ss and the colon are drawn at their places on
// black; 15:00 has a tens-of-minutes digit of 1.
TEST_F(FreeWriteTimerTest, DrawsTheTimeInDigitPictures) {
    // The digits run from left to right. One tick from five minutes leaves 299 seconds, 4 * 60 +
    // 59, so the second case shows 04:59 and changes all the digits but the first to values the
    // first case lacks or has elsewhere.
    struct Case {
        int button;
        int ticks;
        const char* digits[4];
        const char* screenshot;
    };
    const Case cases[] = {
        {FreeWriteTimer::kFifteenMinutes,
         0,
         {"one.png", "five.png", "zero.png", "zero.png"},
         "free_write_clock_15_00.png"},
        {FreeWriteTimer::kFiveMinutes,
         1,
         {"zero.png", "four.png", "five.png", "nine.png"},
         "free_write_clock_04_59.png"},
    };
    // The upper left corners of the digits in the client area. Each pair is 23 apart, and the
    // wider step from 48 to 79 leaves room for the colon at 71.
    const wxPoint places[4] = {{25, 24}, {48, 24}, {79, 24}, {102, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenshot);
        m_clock->ButtonPressed(c.button);
        Tick(c.ticks);
        // Stopped, so no real second passes while the window is read back.
        m_clock->ButtonPressed(FreeWriteTimer::kPause);
        // Paints at once what the presses and ticks have marked as outdated; without it the
        // capture could still show the time before.
        m_clock->Update();
        const wxImage shown = CaptureClient();
        ASSERT_TRUE(shown.IsOk());
        // Saved ahead of the comparisons, so a picture is there to look at when one of them fails.
        EXPECT_TRUE(penwick::test::SaveScreenshot(CaptureWindow(m_clock), c.screenshot));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(c.digits[i]);
            const wxImage digit = PictureBox::SharedTexture(c.digits[i]).ConvertToImage();
            ASSERT_TRUE(digit.IsOk());
            EXPECT_EQ(PixelsDiffering(shown, digit, places[i]), 0);
        }
        const wxImage colon = PictureBox::SharedTexture("dots.png").ConvertToImage();
        EXPECT_EQ(PixelsDiffering(shown, colon, {71, 34}), 0);
        // Black between the pictures.
        for (const wxPoint& p : {wxPoint(10, 40), wxPoint(46, 40), wxPoint(75, 28)}) {
            // The points lie left of the first digit, between the first two digits, and above the
            // colon, which starts only at y 34. A sum of 0 means pure black, with no tolerance
            // here.
            EXPECT_EQ(shown.GetRed(p.x, p.y) + shown.GetGreen(p.x, p.y) + shown.GetBlue(p.x, p.y),
                      0)
                << p.x << "," << p.y;
        }
    }
}

}  // namespace
