#pragma once

#include <QString>

#include <memory>

#include "platform/Clock.h"
#include "platform/EventDispatcher.h"

namespace link {

// A ticking timer measured against the clock's milliseconds and polled at a third of its
// interval. A poll gives at most one tick: intervals skipped while the app stalled are lost, not
// caught up. Dispatches TIMER at each tick and TIMER_COMPLETE when the repeat count is reached.
class Timer : public platform::EventDispatcher {
public:
    inline static const QString TIMER = QStringLiteral("timer");
    inline static const QString TIMER_COMPLETE = QStringLiteral("timerComplete");

    // repeatCount 0 means the timer never completes.
    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;

    void start();
    // Stops polling; currentCount stays.
    void stop();
    // Sets currentCount to 0, then stops.
    void reset();

    int currentCount() const { return m_currentCount; }
    double delay() const { return m_delay; }
    bool isStarted() const { return m_isStarted; }
    int repeatCount() const { return m_repeatCount; }

    // The period asked of the clock: a third of the interval, at least what the clock grants.
    int pollPeriodMs() const;

private:
    void poll();
    qint32 intervalsSinceOrigin() const;

    qint32 m_origin = 0;
    double m_delay = 0;
    platform::ScopedTimer m_poll;
    qint32 m_lastIntervalIndex = 0;
    int m_repeatCount = 0;
    int m_currentCount = 0;
    bool m_isStarted = false;
    // A "timer" listener may destroy this timer; poll() checks this after dispatching.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace link
