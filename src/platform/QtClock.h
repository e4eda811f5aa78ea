#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <map>

#include "platform/Clock.h"

class QTimer;

namespace platform {

// The real clock on QElapsedTimer and QTimer.
class QtClock : public Clock {
public:
    QtClock();
    ~QtClock() override;

    qint32 getTimer() const override;
    qint64 wallClockMs() const override;
    TimerId start(int intervalMs, bool repeating, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    // Timers started and neither cancelled nor (one-shot) fired: read by checks that a module
    // leaves no timer behind.
    size_t activeCount() const { return m_timers.size(); }

private:
    void fire(TimerId id);

    QElapsedTimer m_sinceStart;
    TimerId m_nextId = 1;
    struct Entry {
        QTimer* timer = nullptr;
        bool repeating = false;
        std::function<void()> callback;
    };
    std::map<TimerId, Entry> m_timers;
};

}  // namespace platform
