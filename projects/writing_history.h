#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One day of writing: the words added that day (never below 0) and the
// daily goal that was set then (0: none).
struct WritingDay {
    std::string date;  // local date, "YYYY-MM-DD"
    long words = 0;
    long goal = 0;
    bool MetGoal() const { return goal > 0 && words >= goal; }
};

// The writer's words per day across all projects, with each day's goal,
// kept in "writing_history.xml" of the data folder. Days are local days of
// the clock it is given, so that tests can move midnight. Only the last
// kKeptDays days are kept. A missing file is an empty history; a damaged one
// is kept aside and the history starts empty.
//
// Several copies of the program may write the same file, so a copy writes
// what it added, not what it knew: beside the days read, it keeps its own
// changes since its last save (per day the net words added and the goal it
// set), and a save reads the file again and lays those changes on top. What
// it shows is the days read with its own changes on top.
class WritingHistory {
  public:
    using Clock = std::function<std::time_t()>;
    static constexpr int kKeptDays = 400;

    explicit WritingHistory(Clock clock = SystemClock());
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    static Clock SystemClock();

    // The local date of the clock's time now.
    std::string Today() const;

    // Adds the net change of the words shown (negative when words went) to
    // today and records `goal` as today's goal.
    void AddWords(long change, long goal);
    // Records `goal` as today's goal once today has words.
    void SetGoal(long goal);
    long WordsToday() const { return Day(Today()).words; }
    WritingDay Day(const std::string& date) const;
    // The last `count` days ending today, oldest first; days without
    // writing have no words and no goal.
    std::vector<WritingDay> LastDays(int count) const;
    // Days in a row, back from yesterday, that met their goal, and today
    // too once today's goal is met: today still under way breaks nothing.
    int Streak() const;

    // Seconds from now to the next local midnight (at least 1).
    int SecondsToNextDay() const;

    // Replaces the history by the file's and forgets this copy's changes;
    // true when it was read or is missing, false when it was damaged (kept
    // aside, the history empty).
    bool Load(const std::string& path);
    // When this copy has changes the file does not hold, reads the file
    // again (as Load does), adds the changes to it and writes it (keeping
    // only the last kKeptDays days); the history is then the file's. True
    // when the file holds this copy's changes; a failed write keeps them for
    // the next save.
    bool Save(const std::string& path);
    bool Changed() const { return !m_pending.empty(); }

    // The date `days` days before `date` (local calendar days).
    static std::string DaysBefore(const std::string& date, int days);

  private:
    struct Entry {
        long net = 0;  // may go below 0 while words are taken away
        long goal = 0;
    };
    using Days = std::map<std::string, Entry>;
    // The day as shown: as read, with this copy's change on top.
    Entry Shown(const std::string& date) const;
    // Forgets today's change when it comes to nothing.
    void DropEmptyChange(const std::string& date);
    void DropOldDays(Days& days) const;
    // The file's days; false when it was damaged (kept aside, no days).
    static bool ReadDays(const std::string& path, Days& days);

    Clock m_clock;
    Days m_days;     // as read from the file or last written to it
    Days m_pending;  // this copy's changes since: net words and the goal set
};
