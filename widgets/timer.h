#pragma once

#include <wx/timer.h>

class ITimerUser;

// A toolkit timer that reports each expiry to its owner as
// TimerFired(timer_id). Started and stopped with wxTimer's Start and Stop.
class Timer : public wxTimer {
  public:
    Timer(ITimerUser* user, int timer_id);

    int TimerId() const { return m_timer_id; }
    void Notify() override;

  private:
    ITimerUser* m_user;
    int m_timer_id;
};
