/*
 * Steps a number of seconds down on a repeating timer and reports through two callbacks, one per
 * shown step and one for the end; either can run before start() returns.
 */
#include "kit/Countdown.h"

#include <algorithm>

namespace kit {

double Countdown::ratioOf(int seconds, int full) {
    if (full <= 0) return 0;
    return std::clamp(static_cast<double>(seconds) / full, 0.0, 1.0);
}

void Countdown::start(int timeAmount, int maxTimeAmount) {
    m_time = std::max(0, timeAmount);
    m_max = maxTimeAmount;
    // Started before the first tick, because a start at 0 stops the timer in that tick; the other
    // way round it would run on.
    m_timer.start(m_settings.tickMs, true, [this] { tick(); });
    tick();
}

void Countdown::stop() {
    m_timer.stop();
}

void Countdown::tick() {
    if (m_settings.countsBeforeShowing && m_time > 0) {
        --m_time;
        if (m_show) m_show(m_time, ratioOf(m_time, m_max));
        return;
    }
    const bool atZero = m_time <= 0;
    if (!atZero || (m_settings.showsZero && !m_settings.countsBeforeShowing)) {
        if (m_show) m_show(m_time, ratioOf(m_time, m_max));
    }
    if (atZero) {
        m_timer.stop();
        // Last, so that the handler may destroy this countdown.
        if (m_zero) m_zero();
        return;
    }
    --m_time;
}

}  // namespace kit
