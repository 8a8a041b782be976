#include "tools/writing_history_dialog.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <ctime>

#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/host_frame.h"
#include "widgets/image_button.h"

using penwick::test::HostFrame;
using penwick::test::SaveScreenshot;
using penwick::test::WaitUntil;
using penwick::test::Yield;

namespace {

// 2027-01-04 at noon, UTC, moved by whole days.
std::time_t Noon(int day_offset) {
    return 1799020800 + 12 * 3600 + day_offset * 86400;
}

class WritingHistoryDialogTest : public penwick::test::AppStoreTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        setenv("TZ", "UTC0", 1);
        tzset();
        host = new HostFrame;
        host->Show();
        Yield();
    }
    // Words (and the goal) written `back` days before today, today last.
    void Write(int back, long words, long goal) {
        m_now = Noon(-back);
        history.AddWords(words, goal);
        m_now = Noon(0);
    }
    static wxColour At(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    std::time_t m_now = Noon(0);
    WritingHistory history{[this] { return m_now; }};
    HostFrame* host = nullptr;
};

TEST_F(WritingHistoryDialogTest, ShowsTheBarsTheGoalAndTheStreak) {
    // Six days back to yesterday: met, met, missed, met, met, met; today
    // under way. 40 days back lies outside the chart.
    Write(40, 5000, 500);
    const long words[] = {600, 500, 100, 700, 520, 1000};
    for (int back = 6; back >= 1; --back) {
        Write(back, words[6 - back], 500);
    }
    Write(0, 250, 500);
    auto* chart = new WritingHistoryDialog(host, history, 500);
    chart->Show();
    Yield();

    EXPECT_EQ(chart->Streak(), "3 days in a row");
    ASSERT_EQ(chart->Days().size(), 30u);
    EXPECT_EQ(chart->Days().back().words, 250);
    const wxImage picture = chart->Picture().ConvertToImage();
    // Every bar stands on one baseline, its height in proportion to its words.
    const wxRect yesterday = chart->BarRect(28);
    const wxRect today = chart->BarRect(29);
    ASSERT_FALSE(yesterday.IsEmpty());
    EXPECT_EQ(today.GetBottom(), yesterday.GetBottom());
    EXPECT_NEAR(today.height * 4.0, yesterday.height, 4.0);
    EXPECT_TRUE(chart->BarRect(22).IsEmpty());  // no words that day
    // Days that met the goal are lit; the others are not.
    const auto centre = [&](int day) {
        const wxRect bar = chart->BarRect(day);
        return At(picture, bar.x + bar.width / 2, bar.GetBottom() - 1);
    };
    EXPECT_EQ(centre(28), WritingHistoryDialog::kLitBar);
    EXPECT_EQ(centre(24), WritingHistoryDialog::kLitBar);
    EXPECT_EQ(centre(25), WritingHistoryDialog::kPlainBar);
    EXPECT_EQ(centre(29), WritingHistoryDialog::kPlainBar);
    // The goal's line at 500 words: half way up yesterday's bar.
    ASSERT_GE(chart->GoalY(), 0);
    EXPECT_NEAR(chart->GoalY(), yesterday.GetBottom() - yesterday.height / 2, 2);
    EXPECT_EQ(At(picture, chart->BarRect(29).x - 2, chart->GoalY()),
              WritingHistoryDialog::kGoalLine);
    SaveScreenshot(picture, "writing_history.png");

    // Today's goal met: the streak takes today in.
    chart->Destroy();
    Write(0, 250, 500);
    chart = new WritingHistoryDialog(host, history, 500);
    EXPECT_EQ(chart->Streak(), "4 days in a row");
    EXPECT_EQ(chart->Days().back().words, 500);
    chart->Destroy();
    Yield();
}

TEST_F(WritingHistoryDialogTest, WithoutAGoalThereIsNoLineAndNoStreak) {
    Write(1, 300, 0);
    WritingHistoryDialog chart(host, history, 0);
    EXPECT_EQ(chart.GoalY(), -1);
    EXPECT_EQ(chart.Streak(), "No goal met in a row yet");
    EXPECT_EQ(WritingHistoryDialog::StreakCaption(1), "1 day in a row");
    EXPECT_FALSE(chart.BarRect(28).IsEmpty());
    EXPECT_TRUE(chart.BarRect(29).IsEmpty());
}

TEST_F(WritingHistoryDialogTest, EscapeAndTheCloseButtonCloseIt) {
    for (const bool escape : {true, false}) {
        WritingHistoryDialog chart(host, history, 0);
        wxTimer closer;
        closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxUIActionSimulator sim;
            if (escape) {
                chart.SetFocus();
                Yield(2);
                sim.Char(WXK_ESCAPE);
            } else {
                const wxRect box = chart.CloseButton()->GetScreenRect();
                sim.MouseMove(box.x + box.width / 2, box.y + box.height / 2);
                Yield(2);
                sim.MouseClick();
            }
        });
        closer.StartOnce(300);
        chart.ShowCovering();
        EXPECT_FALSE(chart.IsShown()) << escape;
    }
}

}  // namespace
