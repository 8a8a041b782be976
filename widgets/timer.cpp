/*
 * Forwards wxTimer expiries to a user; a null user silences them.
 */
#include "widgets/timer.h"

#include "widgets/callback_interfaces.h"

Timer::Timer(ITimerUser* user, int timer_id) : m_user(user), m_timer_id(timer_id) {}

void Timer::Notify() {
    if (m_user) {
        m_user->TimerFired(m_timer_id);
    }
}
