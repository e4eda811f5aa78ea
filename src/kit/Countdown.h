#pragma once

#include <functional>

#include "platform/Clock.h"

namespace kit {

// How a module's countdown steps. The backgammon table shows T, T - 1, ... 0 and acts on the
// tick that shows 0; the domino table shows T down to 1 and acts one tick later without showing 0.
// The domino table's move clocks count a second off before showing it: a start at T shows T - 1
// at once and 0 after T - 1 seconds, and the tick after that ends the counting, showing nothing.
struct CountdownSettings {
    bool showsZero = true;
    int tickMs = 1000;
    bool countsBeforeShowing = false;
};

// Seconds counting down once a second on the process clock, from a start against a full time.
// The first tick comes at once, inside start(). A start at or below 0 reaches zero on that first
// tick, so a countdown never runs on below zero; a full time of 0 or less gives ratio 0.
class Countdown {
public:
    // Each shown step: the seconds shown and the bar's fraction (0..1).
    using ShowStep = std::function<void(int seconds, double ratio)>;
    using Zero = std::function<void()>;

    explicit Countdown(CountdownSettings settings = {}) : m_settings(settings) {}
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    void setOnShow(ShowStep show) { m_show = std::move(show); }
    void setOnZero(Zero zero) { m_zero = std::move(zero); }

    // Restarts from timeAmount of maxTimeAmount seconds.
    void start(int timeAmount, int maxTimeAmount);
    // Ends the counting: nothing more is shown, zero never comes. The seconds stay.
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    int timeAmount() const { return m_time; }
    int maxTimeAmount() const { return m_max; }
    // The seconds the next tick counts from, without a restart (a clock set from the server).
    void setTimeAmount(int seconds) { m_time = seconds; }

    // seconds / full, clamped to 0..1; 0 for a full time of 0 or less.
    static double ratioOf(int seconds, int full);

private:
    void tick();

    CountdownSettings m_settings;
    ShowStep m_show;
    Zero m_zero;
    int m_time = 0;
    int m_max = 0;
    platform::ScopedTimer m_timer;
};

}  // namespace kit
