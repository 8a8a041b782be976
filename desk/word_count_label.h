#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "settings/i_prefs_user.h"
#include "text/event_callback_list.h"
#include "widgets/callback_interfaces.h"
#include "widgets/label_box.h"

class Timer;
class WordCountWorker;
class base_text_view;
struct PixelRect;

// The count of the pad's words, drawn small on the desk just under the pad
// in the look of the desk's labels, with the words written today against
// the daily goal when one is set; it takes the lit amber of the glowing
// buttons once the goal is reached. It never costs a keystroke: an edit
// starts a tenth of a second's wait, after which the text is copied and
// counted on a worker thread (a text the program put in is copied at once),
// and the caption follows when the count comes back (a count overtaken by a
// newer one is dropped). Each count's change
// from the one before goes to the writing history; the first count of a text
// the program put into the pad (a project opened or switched to, a note book
// restored) is only the base of the next. At local midnight the caption
// turns to the new day. The "word_count" preference hides it and stops the
// counting.
class WordCountLabel : public LabelBox,
                       public i_event_callback,
                       public ITimerUser,
                       public IPrefsUser {
  public:
    // The lit amber of the program's glowing buttons, laid over the mood
    // once the day's goal is reached.
    static const wxColour kGoalVeil;
    // The label's height on the desk, the gap above it and its widest.
    static constexpr int kHeight = 18;
    static constexpr int kMaxWidth = 300;
    static constexpr int kGap = 3;

    explicit WordCountLabel(wxWindow* desk);
    ~WordCountLabel() override;

    // Counts the words of that pad view from now on (null: none); its first
    // count is a base.
    void Follow(base_text_view* pad);
    // Lays the label in the middle under the pad's page, or hides it
    // (while the pad is folded away or fills the surface, or counting is
    // off).
    void Place(const PixelRect& page, bool pad_shown);
    static bool Wanted();

    // The last count that came back, and whether one has.
    std::size_t Words() const { return m_words; }
    bool Counted() const { return m_counted; }
    // A text is waiting to be copied or being counted.
    bool Counting() const;
    bool GoalReached() const { return m_goal_reached; }

    // The pad's text changed.
    void callback(int id) override;
    // ITimerUser: the wait after a change is over, or a new day began.
    void TimerFired(int timer_id) override;
    // IPrefsUser: the goal or "word_count" may have changed.
    void PrefsChanged() override;

  private:
    // Copies the pad's text and hands it to the worker.
    void StartCount();
    void CountCameBack(std::uint64_t ticket, std::size_t words);
    // The caption and colour from the count, the goal and the history.
    void ShowCount();
    void StopCounting();

    base_text_view* m_pad = nullptr;
    std::unique_ptr<Timer> m_wait;
    std::unique_ptr<Timer> m_midnight;  // fires once, at the next day
    std::unique_ptr<WordCountWorker> m_worker;
    std::uint64_t m_asked = 0;         // the ticket of the latest count asked for
    unsigned long m_asked_text = 0;    // the pad's replacements when it was asked
    unsigned long m_counted_text = 0;  // the same for the count shown
    std::size_t m_words = 0;
    bool m_counted = false;
    bool m_goal_reached = false;
    bool m_placed_shown = false;  // what Place last said
    bool m_wanted;                // "word_count" as last seen
};
