#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>

#include <array>
#include <memory>

#include "widgets/callback_interfaces.h"

class Timer;

// The free-write clock: a small floating window that counts 5, 10 or 15
// minutes down once a second in large digit pictures and stops at zero. It
// is only a clock: it touches neither the pad nor any preference, and the
// chosen time starts at five minutes at every start. Its close box hides
// it; it goes with the window it floats on.
class FreeWriteTimer : public wxFrame, public IButtonUser, public ITimerUser {
  public:
    // The ids its buttons report, in the order they are laid out.
    enum ButtonId {
        kFiveMinutes = 0,
        kTenMinutes = 1,
        kFifteenMinutes = 2,
        kRewind = 3,
        kPlay = 4,
        kPause = 5,
        kHelp = 6,
    };
    static constexpr int kCountdownTimerId = 0;

    explicit FreeWriteTimer(wxWindow* parent);
    ~FreeWriteTimer() override;

    // Stops the countdown and hides the window; the time left stays.
    void HideAndStop();

    int TotalSeconds() const { return m_total_seconds; }
    int RemainingSeconds() const { return m_remaining_seconds; }
    bool IsCounting() const;

    // IButtonUser
    void ButtonPressed(int button_id) override;
    // ITimerUser: one second of the countdown.
    void TimerFired(int timer_id) override;

  private:
    void ChooseDuration(int seconds);
    void StartCounting();
    void OnPaint(wxPaintEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);

    int m_total_seconds = 300;
    int m_remaining_seconds = 300;
    std::unique_ptr<Timer> m_countdown;
    std::array<wxBitmap, 10> m_digits;
    wxBitmap m_colon;
    // Set by the help button; the page opens on the next idle event, once
    // the button has finished with the press.
    bool m_help_requested = false;
};
