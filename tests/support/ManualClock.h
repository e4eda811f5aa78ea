#pragma once

#include <map>
#include <tuple>

#include "platform/Clock.h"

namespace testing_support {

// A clock that moves only when the test advances it. Due timers fire in order of due time,
// then of start order; a repeating timer fires once per period across a long advance.
// Installs itself as the process clock for its lifetime.
class ManualClock : public platform::Clock {
public:
    explicit ManualClock(qint64 wallStartMs = 1'767'225'600'000);  // 2026-01-01T00:00:00Z
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    qint32 getTimer() const override;
    qint64 wallClockMs() const override { return m_wallStart + m_now; }
    platform::TimerId start(int intervalMs, bool repeating, std::function<void()> callback) override;
    void cancel(platform::TimerId id) override;
    bool isActive(platform::TimerId id) const override;

    // Moves time forward by ms, firing every timer that falls due on the way.
    void advance(qint64 ms);
    // Sets the value getTimer() starts from (to test wrap-around).
    void setTimerBase(qint32 base) { m_timerBase = base; }
    qint64 now() const { return m_now; }
    size_t pendingTimers() const { return m_timers.size(); }

private:
    struct Entry {
        qint64 due = 0;
        int interval = 1;
        bool repeating = false;
        quint64 order = 0;
        std::function<void()> callback;
    };
    qint64 m_now = 0;
    qint64 m_wallStart;
    qint32 m_timerBase = 0;
    platform::TimerId m_nextId = 1;
    quint64 m_nextOrder = 0;
    std::map<platform::TimerId, Entry> m_timers;
};

}  // namespace testing_support
