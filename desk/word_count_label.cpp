#include "desk/word_count_label.h"

#include <algorithm>

#include "desk/desk_coordinates.h"
#include "desk/i_desk_host.h"
#include "desk/main_back.h"
#include "store/app_store.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"
#include "text/word_count.h"
#include "text/word_count_worker.h"
#include "widgets/timer.h"

namespace {

constexpr int kWaitTimerId = 1;
constexpr int kMidnightTimerId = 2;
// A change is counted at most this long after it was made.
constexpr int kWaitMilliseconds = 100;
const wxColour kPlainVeil(255, 255, 255, 100);

long DailyGoal() {
    return g_store ? std::max(g_store->GetIntPref("daily_goal"), 0) : 0;
}

}  // namespace

const wxColour WordCountLabel::kGoalVeil(255, 176, 70, 170);

WordCountLabel::WordCountLabel(wxWindow* desk)
    : LabelBox(desk, "Verdana", true),
      m_wait(std::make_unique<Timer>(this, kWaitTimerId)),
      m_midnight(std::make_unique<Timer>(this, kMidnightTimerId)),
      m_wanted(Wanted()) {
    SetTextColour(*wxBLACK);
    SetDeskBackground(true);
    Hide();
    if (g_store) {
        g_store->AddPrefsUser(this);
    }
}

WordCountLabel::~WordCountLabel() {
    if (g_store) {
        g_store->RemovePrefsUser(this);
    }
    m_wait->Stop();
    m_midnight->Stop();
    // Joined before the window goes: no count comes back to a dead label.
    m_worker.reset();
    Follow(nullptr);
}

bool WordCountLabel::Wanted() {
    return g_store && g_store->GetBoolPref("word_count");
}

void WordCountLabel::Follow(base_text_view* pad) {
    if (m_pad) {
        m_pad->control()->events(TextEvent::updated).remove(this);
    }
    m_pad = pad;
    // A count of the text followed before is of no use any more.
    m_asked = 0;
    m_counted = false;
    if (m_pad) {
        m_pad->control()->events(TextEvent::updated).add(this, 0);
        callback(0);
    }
}

void WordCountLabel::Place(const PixelRect& page, bool pad_shown) {
    m_placed_shown = pad_shown;
    const int width = std::min(page.width, kMaxWidth);
    const wxRect rect(page.x + (page.width - width) / 2, page.y + page.height + kGap, width,
                      kHeight);
    if (GetRect() != rect) {
        SetSize(rect);
    }
    Show(pad_shown && Wanted());
}

bool WordCountLabel::Counting() const {
    return m_wait->IsRunning() || (m_worker && m_asked != 0);
}

void WordCountLabel::callback(int) {
    if (!m_pad || !Wanted()) {
        return;
    }
    // A text the program put in (a project opened) is counted at once:
    // nobody is typing. Edits wait for the next tenth of a second.
    if (!m_counted || m_pad->control()->replacements() != m_counted_text) {
        m_wait->Stop();
        StartCount();
    } else if (!m_wait->IsRunning()) {
        m_wait->StartOnce(kWaitMilliseconds);
    }
}

void WordCountLabel::TimerFired(int timer_id) {
    if (timer_id == kMidnightTimerId) {
        if (m_counted) {
            ShowCount();
        }
        return;
    }
    StartCount();
}

void WordCountLabel::StartCount() {
    if (!m_pad || !Wanted()) {
        return;
    }
    if (!m_worker) {
        m_worker =
            std::make_unique<WordCountWorker>([this](std::uint64_t ticket, std::size_t words) {
                CallAfter([this, ticket, words] { CountCameBack(ticket, words); });
            });
    }
    m_asked_text = m_pad->control()->replacements();
    m_asked = m_worker->Count(m_pad->text_utf8());
}

void WordCountLabel::CountCameBack(std::uint64_t ticket, std::size_t words) {
    if (ticket != m_asked) {
        return;  // a newer text is being counted
    }
    m_asked = 0;
    // The change since the count before goes to today, unless the program
    // replaced the text in between: then this count is only the new base.
    const bool base = !m_counted || m_asked_text != m_counted_text;
    if (!base && words != m_words && g_store) {
        g_store->History().AddWords(static_cast<long>(words) - static_cast<long>(m_words),
                                    DailyGoal());
    }
    m_words = words;
    m_counted = true;
    m_counted_text = m_asked_text;
    ShowCount();
}

void WordCountLabel::ShowCount() {
    const long goal = DailyGoal();
    long today = 0;
    if (g_store) {
        // Today is measured against the goal set now, whatever it was when
        // today's first words were written.
        g_store->History().SetGoal(goal);
        today = g_store->History().WordsToday();
        // "Today" is shown until the next day begins, then shown anew.
        m_midnight->StartOnce(g_store->History().SecondsToNextDay() * 1000);
    }
    m_goal_reached = goal > 0 && today >= goal;
    SetVeilColour(m_goal_reached ? kGoalVeil : kPlainVeil);
    SetText(WordCountCaption(m_words, today, goal));
    Render();
    Refresh(false);
}

void WordCountLabel::StopCounting() {
    m_wait->Stop();
    m_midnight->Stop();
    m_asked = 0;
    m_counted = false;
}

void WordCountLabel::PrefsChanged() {
    const bool wanted = Wanted();
    if (!wanted) {
        StopCounting();
    } else if (!m_counted && !Counting()) {
        callback(0);
    }
    if (wanted != m_wanted) {
        m_wanted = wanted;
        // The desk gives or takes the label's room under the pad.
        if (auto* desk = dynamic_cast<MainBack*>(GetParent()); desk && desk->Host()) {
            desk->Host()->Relayout();
        }
        Show(wanted && m_placed_shown);
    }
    if (m_counted) {
        ShowCount();
    }
}
