/*
 * Counts whole seconds down on one repeating timer, reporting each value through the tick callback
 * and ending in reachZero, which a start at zero also uses.
 */
#include "games/backgammon_game/controller/CountdownClock.h"

#include <algorithm>

namespace bg {

double CountdownClock::ratio(int left, int full) {
    if (full <= 0) return 0.0;
    return std::clamp(static_cast<double>(left) / full, 0.0, 1.0);
}

void CountdownClock::start(int timeAmount, int maxTimeAmount, Tick onTick, std::function<void()> onZero) {
    m_timer.stop();
    m_full = maxTimeAmount;
    m_left = std::max(timeAmount, 0);
    m_onTick = std::move(onTick);
    m_onZero = std::move(onZero);
    if (m_onTick) m_onTick(m_left, ratio(m_left, m_full));
    if (m_left == 0) {
        reachZero();
        return;
    }
    m_timer.start(TICK_MS, true, [this] { tick(); });
}

void CountdownClock::stop() {
    m_timer.stop();
}

void CountdownClock::tick() {
    --m_left;
    if (m_onTick) m_onTick(m_left, ratio(m_left, m_full));
    if (m_left <= 0) reachZero();
}

void CountdownClock::reachZero() {
    // Stopped before the callback, so a count started inside it survives. The callback is copied
    // because such a start replaces m_onZero while it runs.
    m_timer.stop();
    // Called last: the popup may start another count or go away from inside it.
    if (const auto onZero = m_onZero) onZero();
}

}  // namespace bg
