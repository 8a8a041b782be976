#include "projects/writing_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/file_system.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_home.h"

namespace {

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

// A clock the test moves, on local days of a fixed time zone.
class WritingHistoryTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        tzset();
        m_folder = MakeScratchFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // 2027-01-04 at hh:mm:ss.
    static std::time_t At(int day_offset, int hh, int mm, int ss = 0) {
        return 1799020800 + day_offset * 86400 + hh * 3600 + mm * 60 + ss;
    }
    WritingHistory::Clock Clock() {
        return [this] { return m_now; };
    }
    std::string File() const { return m_folder + "/writing_history.xml"; }

    std::time_t m_now = At(0, 12, 0);
    std::string m_folder;
};

TEST_F(WritingHistoryTest, TheDayRollsOverAtLocalMidnight) {
    WritingHistory history(Clock());
    EXPECT_EQ(history.Today(), "2027-01-04");
    m_now = At(0, 23, 59, 59);
    history.AddWords(300, 500);
    EXPECT_EQ(history.WordsToday(), 300);
    m_now = At(1, 0, 0, 0);
    EXPECT_EQ(history.Today(), "2027-01-05");
    EXPECT_EQ(history.WordsToday(), 0);
    history.AddWords(40, 500);
    EXPECT_EQ(history.WordsToday(), 40);
    EXPECT_EQ(history.Day("2027-01-04").words, 300);
    EXPECT_EQ(history.Day("2027-01-04").goal, 500);
}

TEST_F(WritingHistoryTest, TakingWordsAwayNeverGoesBelowNothing) {
    WritingHistory history(Clock());
    history.AddWords(100, 0);
    history.AddWords(-250, 0);
    EXPECT_EQ(history.WordsToday(), 0);
    // The net change stands: the words put back first make up for those taken.
    history.AddWords(200, 0);
    EXPECT_EQ(history.WordsToday(), 50);
}

TEST_F(WritingHistoryTest, ItSurvivesTheFileAndKeepsAboutAYear) {
    WritingHistory history(Clock());
    m_now = At(-500, 12, 0);
    history.AddWords(11, 0);
    m_now = At(-399, 12, 0);
    history.AddWords(22, 10);
    m_now = At(0, 9, 0);
    history.AddWords(812, 1000);
    ASSERT_TRUE(history.Save(File()));

    WritingHistory again(Clock());
    ASSERT_TRUE(again.Load(File()));
    EXPECT_EQ(again.WordsToday(), 812);
    EXPECT_EQ(again.Day(again.Today()).goal, 1000);
    EXPECT_EQ(again.Day(WritingHistory::DaysBefore(again.Today(), 399)).words, 22);
    EXPECT_EQ(again.Day(WritingHistory::DaysBefore(again.Today(), 500)).words, 0);
    EXPECT_EQ(ReadFile(File()).find("words=\"11\""), std::string::npos);
}

TEST_F(WritingHistoryTest, AMissingOrDamagedFileStartsAtZero) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
        bool read;
        bool kept_aside;
    };
    const Case cases[] = {
        {"missing", nullptr, true, false},
        {"cut short", "<?xml version=\"1.0\"?><writing_history><day date=\"2027-01-04\" wo", false,
         true},
        {"not XML", "\x01\x02 garbage \xff", false, true},
        {"another file", "<?xml version=\"1.0\"?><conf/>", false, true},
        {"bad days left out",
         "<?xml version=\"1.0\"?><writing_history><day date=\"yesterday\" words=\"5\"/>"
         "<day date=\"2027-01-04\" words=\"many\"/><day date=\"2027-01-03\" words=\"7\" "
         "goal=\"x\"/></writing_history>",
         true, false},
    };
    for (const Case& c : cases) {
        platform::DeleteFolderTree(m_folder);
        m_folder = MakeScratchFolder(std::string("damaged ") + c.name);
        if (c.bytes) {
            WriteFile(File(), c.bytes);
        }
        WritingHistory history(Clock());
        history.AddWords(99, 0);
        EXPECT_EQ(history.Load(File()), c.read) << c.name;
        EXPECT_EQ(history.WordsToday(), 0) << c.name;
        EXPECT_EQ(platform::FileExists(File() + "_bad.xml"), c.kept_aside) << c.name;
        history.AddWords(5, 0);
        EXPECT_TRUE(history.Save(File())) << c.name;
        WritingHistory again(Clock());
        EXPECT_TRUE(again.Load(File())) << c.name;
        EXPECT_EQ(again.WordsToday(), 5) << c.name;
    }
    WritingHistory history(Clock());
    ASSERT_TRUE(history.Load(File()));
    EXPECT_EQ(history.Day("2027-01-03").words, 7);
    EXPECT_EQ(history.Day("2027-01-03").goal, 0);
}

// Days 6 to 1 back: met, met, missed, met, met, met; today is under way.
TEST_F(WritingHistoryTest, TheStreakCountsTodayOnlyOnceItsGoalIsMet) {
    WritingHistory history(Clock());
    const long words[] = {600, 500, 100, 700, 520, 999};
    for (int back = 6; back >= 1; --back) {
        m_now = At(-back, 15, 0);
        history.AddWords(words[6 - back], 500);
    }
    m_now = At(0, 10, 0);
    EXPECT_EQ(history.Streak(), 3);
    history.AddWords(200, 500);
    EXPECT_EQ(history.Streak(), 3);
    history.AddWords(300, 500);
    EXPECT_EQ(history.Streak(), 4);
    // A day without a goal met nothing.
    m_now = At(2, 10, 0);
    EXPECT_EQ(history.Streak(), 0);

    const std::vector<WritingDay> days = history.LastDays(30);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.back().date, "2027-01-06");
    EXPECT_EQ(days[28].words, 0);
    EXPECT_EQ(days[27].words, 500);
    EXPECT_TRUE(days[27].MetGoal());
    EXPECT_EQ(days[26].words, 999);
    EXPECT_FALSE(days[23].MetGoal());
    EXPECT_EQ(days[23].words, 100);
    EXPECT_EQ(days[23].goal, 500);
}

// Two copies of the program on one data folder, each writing on the same day
// and on days of its own and saving in turn: every copy's words stand.
TEST_F(WritingHistoryTest, TwoCopiesOnOneFileAddUp) {
    {
        WritingHistory before(Clock());
        m_now = At(-1, 12, 0);
        before.AddWords(100, 500);
        ASSERT_TRUE(before.Save(File()));
        m_now = At(0, 12, 0);
    }
    WritingHistory first(Clock());
    WritingHistory second(Clock());
    ASSERT_TRUE(first.Load(File()));
    ASSERT_TRUE(second.Load(File()));
    first.AddWords(300, 500);
    second.AddWords(250, 500);
    second.AddWords(-50, 500);
    // Each shows what it read and what it added itself.
    EXPECT_EQ(first.WordsToday(), 300);
    EXPECT_EQ(second.WordsToday(), 200);
    ASSERT_TRUE(first.Save(File()));
    ASSERT_TRUE(second.Save(File()));
    // Having saved, a copy shows the other's words too.
    EXPECT_EQ(second.WordsToday(), 500);
    EXPECT_EQ(first.WordsToday(), 300);

    m_now = At(1, 9, 0);
    second.AddWords(70, 600);
    first.AddWords(30, 700);
    m_now = At(2, 9, 0);
    first.AddWords(12, 700);
    ASSERT_TRUE(second.Save(File()));
    ASSERT_TRUE(first.Save(File()));
    EXPECT_EQ(first.Day("2027-01-04").words, 500);

    WritingHistory third(Clock());
    ASSERT_TRUE(third.Load(File()));
    EXPECT_EQ(third.Day("2027-01-03").words, 100);
    EXPECT_EQ(third.Day("2027-01-04").words, 500);
    EXPECT_EQ(third.Day("2027-01-04").goal, 500);
    EXPECT_EQ(third.Day("2027-01-05").words, 100);
    // The goal set by the copy that saved last stands.
    EXPECT_EQ(third.Day("2027-01-05").goal, 700);
    EXPECT_EQ(third.WordsToday(), 12);
}

// A save that fails keeps the words for the next one, which writes them once
// on top of what another copy wrote in between.
TEST_F(WritingHistoryTest, AFailedSaveKeepsItsWordsForTheNextSave) {
    WritingHistory first(Clock());
    WritingHistory second(Clock());
    ASSERT_TRUE(first.Load(File()));
    ASSERT_TRUE(second.Load(File()));
    first.AddWords(100, 0);
    {
        penwick::test::FileSizeLimit full_disk(16);
        EXPECT_FALSE(first.Save(File()));
    }
    EXPECT_FALSE(platform::FileExists(File()));
    EXPECT_EQ(first.WordsToday(), 100);
    second.AddWords(50, 0);
    ASSERT_TRUE(second.Save(File()));
    ASSERT_TRUE(first.Save(File()));
    first.AddWords(20, 0);
    ASSERT_TRUE(first.Save(File()));
    ASSERT_TRUE(first.Save(File()));

    WritingHistory third(Clock());
    ASSERT_TRUE(third.Load(File()));
    EXPECT_EQ(third.WordsToday(), 170);
    EXPECT_EQ(first.WordsToday(), 170);
}

// A copy that added nothing since it read the file leaves the file alone,
// whatever another copy wrote there since.
TEST_F(WritingHistoryTest, ASaveWithNothingPendingWritesNothing) {
    struct Case {
        const char* name;
        long words;     // what the file held before both copies read it (-1: no file)
        long added[2];  // what the copy added since
        long goal;
    };
    const Case cases[] = {
        {"no file, nothing added", -1, {0, 0}, 0},
        {"no file, words added and taken away", -1, {5, -5}, 0},
        {"nothing added", 300, {0, 0}, 500},
        {"words added and taken away", 300, {40, -40}, 500},
    };
    for (const Case& c : cases) {
        platform::DeleteFolderTree(m_folder);
        m_folder = MakeScratchFolder(std::string("nothing pending ") + c.name);
        if (c.words >= 0) {
            WritingHistory before(Clock());
            before.AddWords(c.words, c.goal);
            ASSERT_TRUE(before.Save(File())) << c.name;
        }
        WritingHistory idle(Clock());
        WritingHistory other(Clock());
        ASSERT_TRUE(idle.Load(File())) << c.name;
        ASSERT_TRUE(other.Load(File())) << c.name;
        for (long added : c.added) {
            if (added != 0) {
                idle.AddWords(added, c.goal);
            }
        }
        idle.SetGoal(c.goal);
        if (c.words >= 0) {
            other.AddWords(200, c.goal);
            ASSERT_TRUE(other.Save(File())) << c.name;
        }
        const std::string bytes = platform::FileExists(File()) ? ReadFile(File()) : "";

        EXPECT_FALSE(idle.Changed()) << c.name;
        EXPECT_TRUE(idle.Save(File())) << c.name;
        EXPECT_EQ(platform::FileExists(File()), c.words >= 0) << c.name;
        if (c.words >= 0) {
            EXPECT_EQ(ReadFile(File()), bytes) << c.name;
        }
    }
}

// A file another copy or version left damaged since it was read is kept
// aside at the next save, which then holds this copy's words.
TEST_F(WritingHistoryTest, AFileDamagedSinceItWasReadIsKeptAsideAtTheSave) {
    WritingHistory history(Clock());
    history.AddWords(40, 0);
    ASSERT_TRUE(history.Save(File()));
    WriteFile(File(), "<?xml version=\"1.0\"?><writing_history><day date=");
    history.AddWords(5, 0);
    ASSERT_TRUE(history.Save(File()));
    EXPECT_TRUE(platform::FileExists(File() + "_bad.xml"));
    WritingHistory again(Clock());
    ASSERT_TRUE(again.Load(File()));
    EXPECT_EQ(again.WordsToday(), 5);
    EXPECT_EQ(history.WordsToday(), 5);
}

TEST_F(WritingHistoryTest, TheNextDayIsCountedDownToLocalMidnight) {
    struct Case {
        const char* zone;
        std::time_t now;
        int seconds;
    };
    const Case cases[] = {
        {"UTC0", At(0, 12, 0), 12 * 3600},
        {"UTC0", At(0, 23, 59, 59), 1},
        {"UTC0", At(0, 0, 0, 0), 24 * 3600},
        // Midnight in a zone two hours behind.
        {"<-02>2", At(0, 1, 30), 30 * 60},
        // The night the clocks go back in central Europe is 25 hours long.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1792879200, 25 * 3600},
    };
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        m_now = c.now;
        WritingHistory history(Clock());
        EXPECT_EQ(history.SecondsToNextDay(), c.seconds) << c.zone << " " << c.now;
    }
}

}  // namespace
