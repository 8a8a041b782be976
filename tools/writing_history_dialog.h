#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <string>
#include <vector>

#include "projects/writing_history.h"
#include "widgets/callback_interfaces.h"
#include "widgets/cover_dialog.h"

class ImageButton;

// The writing history over the main window: the words of the last 30 days
// as a bar chart on the veiled mood picture, the daily goal as a line when
// one is set, the days that met their goal lit in the amber of the glowing
// buttons, and the streak of days in a row that met it. Escape and the
// close button close it. Open it with ShowCovering and destroy it
// afterwards.
class WritingHistoryDialog : public CoverDialog, public IButtonUser {
  public:
    static constexpr int kDays = 30;
    enum ButtonId { kCloseButton = 0 };
    // The bar of a day that met its goal, of one that did not, and the
    // goal's line.
    static const wxColour kLitBar;
    static const wxColour kPlainBar;
    static const wxColour kGoalLine;

    // Covers the main window's client area; shows the history as it is now,
    // with the daily goal `goal` (0: none) as the line.
    WritingHistoryDialog(wxWindow* main_window, const WritingHistory& history, long goal);

    // "3 days in a row", "1 day in a row", or "No goal met in a row yet".
    static std::string StreakCaption(int days);
    const std::string& Streak() const { return m_streak; }
    // The days shown, oldest first, and where each one's bar is drawn
    // (empty for a day without words).
    const std::vector<WritingDay>& Days() const { return m_days; }
    wxRect BarRect(int day) const;
    // The goal line's height in the dialog; -1 without a goal.
    int GoalY() const { return m_goal_y; }
    ImageButton* CloseButton() const { return m_close_button; }
    // The picture the dialog paints.
    const wxBitmap& Picture() const { return m_picture; }

    // The close button.
    void ButtonPressed(int button_id) override;

  private:
    // Lays the chart and the close button out in a dialog of that size and
    // draws the picture.
    void Arrange(const wxSize& size);
    void Render(const wxSize& size);
    void OnSize(wxSizeEvent& event);
    void DrawCaption(wxDC& dc, const wxString& text, const wxRect& box, bool centred);
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);

    std::vector<WritingDay> m_days;
    std::string m_streak;
    std::string m_today;
    long m_top_words = 1;  // the words at the top of the chart
    long m_goal = 0;
    wxRect m_chart;
    int m_goal_y = -1;
    wxBitmap m_picture;
    ImageButton* m_close_button = nullptr;
};
