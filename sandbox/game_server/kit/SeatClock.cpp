/*
 * Counts a turn down in one-second ticks, first the action seconds, then the bank, with a callback
 * as each runs out.
 */
#include "kit/SeatClock.h"

namespace sandbox::kit {

void SeatClock::startTurn(int actionSeconds) {
    m_action = actionSeconds;
    m_inBank = false;
    m_counting = true;
    resume();
}

void SeatClock::pause() {
    m_timer.stop();
}

void SeatClock::resume() {
    if (!m_counting) return;
    m_timer.start(1000, true, [this] { tick(); });
}

void SeatClock::stop() {
    m_counting = false;
    m_inBank = false;
    m_timer.stop();
}

void SeatClock::tick() {
    if (!m_inBank) {
        if (m_action > 0) --m_action;
        if (m_action > 0) return;
        m_inBank = true;
        if (onActionTimeOut) onActionTimeOut();
        return;
    }
    if (m_bank > 0) --m_bank;
    if (m_bank > 0) return;
    // Stopped before the callback, so that a turn started from inside it is not cancelled here.
    stop();
    if (onBankTimeOut) onBankTimeOut();
}

}  // namespace sandbox::kit
