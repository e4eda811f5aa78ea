#pragma once

#include <functional>

#include "platform/Clock.h"

namespace bg {

// The count of the countdown popups: seconds left, counted down once a second against a full
// time. The popup draws each tick and acts at zero; the count itself is logic, kept here.
// A start at or below 0 is at zero at once; a full time of 0 or below draws an empty bar.
class CountdownClock {
public:
    static constexpr int TICK_MS = 1000;

    // (seconds left, their part of the full time 0..1)
    using Tick = std::function<void(int secondsLeft, double ratio)>;

    // Draws the start at once, then each second one less; at zero it draws 0, stops and calls
    // onZero. A running count is replaced.
    void start(int timeAmount, int maxTimeAmount, Tick onTick, std::function<void()> onZero);
    // Stops without reaching zero; onZero is not called.
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    int secondsLeft() const { return m_left; }

    // left / full, within 0..1; 0 for a full time of 0 or below.
    static double ratio(int left, int full);

private:
    void tick();
    void reachZero();

    platform::ScopedTimer m_timer;
    int m_left = 0;
    int m_full = 0;
    Tick m_onTick;
    std::function<void()> m_onZero;
};

}  // namespace bg
