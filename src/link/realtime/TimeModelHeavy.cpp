/*
 * Tracks server time as a pair, the latest estimate and the local clock read with it, and
 * extrapolates from both.
 */
#include "link/realtime/TimeModelHeavy.h"

#include "platform/Clock.h"

namespace link {

TimeModelHeavy::TimeModelHeavy() : m_localClock(platform::clock().getTimer()) {}

TimeModelHeavy& TimeModelHeavy::getInstance() {
    static TimeModelHeavy instance;
    return instance;
}

qint32 TimeModelHeavy::getServerTime() const {
    if (m_estimate == 0) return 0;
    const qint32 since = platform::Clock::elapsed(m_localClock, platform::clock().getTimer());
    // Adding as unsigned makes a sum past the qint32 range wrap, where signed overflow would be
    // undefined.
    return static_cast<qint32>(static_cast<quint32>(m_estimate) + static_cast<quint32>(since));
}

void TimeModelHeavy::setMServerTime(qint32 estimate) {
    m_estimate = estimate;
    m_localClock = platform::clock().getTimer();
}

void TimeModelHeavy::reset() {
    m_localClock = platform::clock().getTimer();
}

}  // namespace link
