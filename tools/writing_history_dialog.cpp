/*
 * Draws a bar chart of daily word counts into an off-screen bitmap once per size and copies that
 * bitmap to the screen on each paint. The constructor takes its figures from the history, fixes
 * the vertical scale and makes the first layout. Arrange then places the chart, the goal line and
 * the close button before Render paints them, and a resize repeats both steps. BarRect and the
 * goal line share the scale in m_top_words, so bars and goal can be compared by eye.
 */
#include "tools/writing_history_dialog.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "platform/tile_picture.h"
#include "store/app_store.h"
#include "text/ruled_text_page.h"
#include "text/word_count.h"
#include "widgets/image_button.h"

namespace {

// Room around the chart for the title, the streak and the dates.
constexpr int kSideRoom = 40;
constexpr int kTopRoom = 90;
constexpr int kBottomRoom = 60;
// The widest column for one day: the chart stops growing at 30 * 28 = 840 pixels.
constexpr int kMaxBarStep = 28;
constexpr int kCaptionHeight = 22;

}  // namespace

const wxColour WritingHistoryDialog::kLitBar(255, 176, 70);
const wxColour WritingHistoryDialog::kPlainBar(80, 86, 100);
const wxColour WritingHistoryDialog::kGoalLine(190, 60, 40);

WritingHistoryDialog::WritingHistoryDialog(wxWindow* main_window, const WritingHistory& history,
                                           long goal)
    : CoverDialog(main_window, ClientAreaOnScreen(main_window).GetPosition(),
                  ClientAreaOnScreen(main_window).GetSize()),
      m_days(history.LastDays(kDays)),
      m_streak(StreakCaption(history.Streak())) {
    // OnPaint covers the client area with the picture, so the toolkit need not erase the
    // background first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Needs at least one day in the list, the last being today.
    const WritingDay today = m_days.back();
    m_today = "Today " + GroupThousands(today.words) +
              (goal > 0 ? " of " + GroupThousands(goal) : std::string()) + " words";

    // The chart's top lies a tenth above the most words or the highest goal.
    long highest = goal;
    for (const WritingDay& day : m_days) {
        highest = std::max({highest, day.words, day.goal});
    }
    // The floor of 10 keeps the divisor in Arrange and BarRect above zero when there are no words
    // and no goal. A highest value of 500 gives 550.
    m_top_words = std::max(highest + highest / 10, 10L);
    m_goal = goal;

    // Must exist before Arrange, which moves it to its place at the right.
    m_close_button = new ImageButton(this, this, "close", kCloseButton, wxID_ANY, wxPoint(0, 5));
    m_close_button->SetPaintBackground(true);
    // The toolkit gives the dialog its size later: the area it covers is
    // what the chart is laid out in until then.
    Arrange(ClientAreaOnScreen(main_window).GetSize());
    Bind(wxEVT_PAINT, &WritingHistoryDialog::OnPaint, this);
    Bind(wxEVT_SIZE, &WritingHistoryDialog::OnSize, this);
    Bind(wxEVT_CHAR_HOOK, &WritingHistoryDialog::OnCharHook, this);
}

void WritingHistoryDialog::Arrange(const wxSize& size) {
    // As wide as 30 bars allow, centred.
    const int step = std::clamp((size.x - 2 * kSideRoom) / kDays, 4, kMaxBarStep);
    // A whole multiple of kDays, so BarRect and Render get the exact step back by dividing. A
    // width of 1000 gives 920 / 30 = 30, cut to 28, hence a chart 840 wide starting at x = 80.
    const int width = step * kDays;
    m_chart = wxRect((size.x - width) / 2, kTopRoom, width,
                     std::max(size.y - kTopRoom - kBottomRoom, 40));
    m_goal_y = -1;
    if (m_goal > 0) {
        m_goal_y = m_chart.GetBottom() - static_cast<int>(m_goal * m_chart.height / m_top_words);
    }
    m_close_button->Move(size.x - 86, 5);
    Render(size);
}

void WritingHistoryDialog::OnSize(wxSizeEvent&) {
    // Not skipped: the toolkit would stretch the one child, the close
    // button, over the whole dialog.
    const wxSize size = GetClientSize();
    // Skips the costly redraw when the picture already has this size.
    if (size.x > 0 && size.y > 0 && size != m_picture.GetSize()) {
        Arrange(size);
        Refresh(false);
    }
}

std::string WritingHistoryDialog::StreakCaption(int days) {
    if (days <= 0) {
        return "No goal met in a row yet";
    }
    return GroupThousands(days) + (days == 1 ? " day in a row" : " days in a row");
}

wxRect WritingHistoryDialog::BarRect(int day) const {
    if (day < 0 || day >= static_cast<int>(m_days.size()) || m_days[day].words <= 0) {
        return wxRect();
    }
    const int step = m_chart.width / kDays;
    // Even a single word shows as one pixel.
    const int height =
        std::max(static_cast<int>(m_days[day].words * m_chart.height / m_top_words), 1);
    // A step of 28 leaves 4 pixels free, then a bar 19 wide, then 5 free.
    return wxRect(m_chart.x + day * step + step / 6, m_chart.GetBottom() + 1 - height,
                  step - step / 3, height);
}

void WritingHistoryDialog::DrawCaption(wxDC& dc, const wxString& text, const wxRect& box,
                                       bool centred) {
    RuledTextPage page(nullptr, "Verdana", 1, box.width, box.height);
    page.SetRuled(false);
    page.SetPaperColour(255, 255, 255, 0);
    page.SetParagraphColour(255, 255, 255, 0);
    page.SetCentred(centred);
    page.SetTextColour(0, 0, 0);
    page.SetText(text);
    page.SetOrigin(box.x, box.y);
    page.DrawFirstPage(dc);
}

void WritingHistoryDialog::Render(const wxSize& size) {
    // A bitmap without width or height could not be drawn into.
    m_picture = wxBitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    wxMemoryDC dc(m_picture);

    // The desk's mood, veiled as the desk's labels are.
    const platform::TilePicture* mood = g_store ? g_store->MoodPicture() : nullptr;
    if (mood && mood->IsOk()) {
        mood->Fill(dc, wxRect(size));
    } else {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    dc.SetPen(wxPen(wxColour(255, 255, 255, 150)));
    dc.SetBrush(wxBrush(wxColour(255, 255, 255, 150)));
    dc.DrawRectangle(m_chart.x - 20, 10, m_chart.width + 40, size.y - 20);

    DrawCaption(dc, "Writing History", wxRect(m_chart.x, 18, m_chart.width, 28), true);
    DrawCaption(dc, wxString::FromUTF8(m_today + "  \u00b7  " + m_streak),
                wxRect(m_chart.x, 52, m_chart.width, kCaptionHeight), true);

    // The bars, the baseline and the goal.
    for (int day = 0; day < static_cast<int>(m_days.size()); ++day) {
        const wxRect bar = BarRect(day);
        if (bar.IsEmpty()) {
            continue;
        }
        const wxColour& colour = m_days[day].MetGoal() ? kLitBar : kPlainBar;
        dc.SetPen(wxPen(colour));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(bar);
    }
    dc.SetPen(wxPen(kPlainBar));
    dc.DrawLine(m_chart.x, m_chart.GetBottom() + 1, m_chart.GetRight() + 1,
                m_chart.GetBottom() + 1);
    // Drawn after the bars so that they do not hide it.
    if (m_goal_y >= 0) {
        dc.SetPen(wxPen(kGoalLine, 2, wxPENSTYLE_SHORT_DASH));
        dc.DrawLine(m_chart.x, m_goal_y, m_chart.GetRight() + 1, m_goal_y);
    }

    // The dates of the first day, every seventh back from today and today.
    const int step = m_chart.width / kDays;
    for (int day = static_cast<int>(m_days.size()) - 1; day >= 0; day -= 7) {
        const std::string& date = m_days[day].date;
        // Drops the first five characters; a shorter date would make substr throw.
        const wxString label = wxString::FromUTF8(date.substr(5));
        DrawCaption(dc, label,
                    wxRect(m_chart.x + day * step + step / 2 - 30, m_chart.GetBottom() + 8, 60, 18),
                    true);
    }
}

void WritingHistoryDialog::ButtonPressed(int) {
    CloseCovering();
}

void WritingHistoryDialog::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.DrawBitmap(m_picture, 0, 0);
}

void WritingHistoryDialog::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        CloseCovering();
        return;
    }
    // Passes other keys on, or the dialog would swallow them.
    event.Skip();
}
