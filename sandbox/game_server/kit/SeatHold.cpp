/*
 * Pairs a timer with its end time on the process clock, so the whole seconds left can be read
 * while the hold runs.
 */
#include "kit/SeatHold.h"

namespace sandbox::kit {

void SeatHold::start(int seconds) {
    m_endsAt = platform::clock().getTimer() + seconds * 1000;
    m_timer.callLater(seconds * 1000, [this] {
        if (onExpired) onExpired();
    });
}

void SeatHold::release() {
    m_timer.stop();
}

int SeatHold::secondsLeft() const {
    if (!active()) return 0;
    const qint32 left = platform::Clock::elapsed(platform::clock().getTimer(), m_endsAt);
    // 1 ms left still gives (1 + 999) / 1000 = 1.
    return left <= 0 ? 0 : (left + 999) / 1000;
}

}  // namespace sandbox::kit
