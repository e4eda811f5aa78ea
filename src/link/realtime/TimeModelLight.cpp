/*
 * Extrapolates server time from an accepted estimate and the local clock; accepting one blocks
 * later estimates until the flag is cleared.
 */
#include "link/realtime/TimeModelLight.h"

#include "platform/Clock.h"

namespace link {

TimeModelLight& TimeModelLight::getInstance() {
    static TimeModelLight instance;
    return instance;
}

qint32 TimeModelLight::getServerTime() const {
    if (m_estimate == 0) return 0;
    const qint32 since = platform::Clock::elapsed(m_clockAtEstimate, platform::clock().getTimer());
    // An estimate of 5000 taken 60 ticks ago gives 5060.
    return static_cast<qint32>(static_cast<quint32>(m_estimate) + static_cast<quint32>(since));
}

void TimeModelLight::setMServerTime(qint32 estimate) {
    if (m_fixed) return;
    m_estimate = estimate;
    m_clockAtEstimate = platform::clock().getTimer();
    m_fixed = true;
}

}  // namespace link
