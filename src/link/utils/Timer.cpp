/*
 * Finds ticks by comparing the number of whole intervals since start() with the number seen at the
 * last poll. Because each poll measures from the fixed origin, late polls do not add up to drift.
 */
#include "link/utils/Timer.h"

#include <algorithm>
#include <cmath>

namespace link {

Timer::Timer(double delay, int repeatCount) : m_delay(delay), m_repeatCount(repeatCount) {}

Timer::~Timer() {
    *m_alive = false;
}

int Timer::pollPeriodMs() const {
    // A delay of 1000 is polled every 333 ms; a delay of 1 yields 0, which is raised to 1.
    return std::max(1, static_cast<int>(m_delay / 3.0));
}

qint32 Timer::intervalsSinceOrigin() const {
    // The negated test also catches NaN; the index then stays 0 and no poll ticks.
    if (!(m_delay > 0)) return 0;
    const qint32 elapsed = platform::Clock::elapsed(m_origin, platform::clock().getTimer());
    return static_cast<qint32>(std::floor(static_cast<double>(elapsed) / m_delay));
}

void Timer::start() {
    if (m_isStarted) return;
    m_isStarted = true;
    m_origin = platform::clock().getTimer();
    m_poll.start(pollPeriodMs(), true, [this] { poll(); });
    m_lastIntervalIndex = intervalsSinceOrigin();
}

void Timer::stop() {
    m_isStarted = false;
    m_poll.stop();
}

void Timer::reset() {
    m_currentCount = 0;
    stop();
}

void Timer::poll() {
    const qint32 index = intervalsSinceOrigin();
    if (index <= m_lastIntervalIndex) return;
    m_lastIntervalIndex = index;
    ++m_currentCount;
    // This copy keeps the flag readable after a listener has destroyed the timer, when members can
    // no longer be touched.
    const std::shared_ptr<bool> alive = m_alive;
    dispatchEvent(TIMER);
    if (!*alive) return;
    if (m_repeatCount > 0 && m_currentCount == m_repeatCount) {
        stop();
        dispatchEvent(TIMER_COMPLETE);
        if (!*alive) return;
        m_currentCount = 0;
    }
}

}  // namespace link
