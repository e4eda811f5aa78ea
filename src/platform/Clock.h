#pragma once

#include <QtGlobal>

#include <functional>

namespace platform {

using TimerId = quint64;

// The one source of time. Milliseconds since start are a signed 32-bit value that wraps; take
// differences with elapsed(), never with a plain subtraction of wider types.
// Timer callbacks run on the event loop; an exception they throw is caught and traced.
class Clock {
public:
    virtual ~Clock() = default;

    virtual qint32 getTimer() const = 0;
    virtual qint64 wallClockMs() const = 0;

    // Starts a timer and returns its id (never 0). An interval below 1 ms counts as 1 ms.
    virtual TimerId start(int intervalMs, bool repeating, std::function<void()> callback) = 0;
    // Cancelling an unknown or finished id does nothing.
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;

    TimerId callLater(int delayMs, std::function<void()> callback) {
        return start(delayMs, false, std::move(callback));
    }

    static qint32 elapsed(qint32 from, qint32 to) {
        return static_cast<qint32>(static_cast<quint32>(to) - static_cast<quint32>(from));
    }
};

// The process's clock: the real one unless a test installed another.
Clock& clock();
// Installs a clock (tests); nullptr restores the real one. The caller keeps ownership.
void setClock(Clock* clock);

// Owns one timer and cancels it when destroyed or restarted, so a callback can never outlive
// the object that scheduled it.
class ScopedTimer {
public:
    ScopedTimer() = default;
    ~ScopedTimer() { stop(); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    void start(int intervalMs, bool repeating, std::function<void()> callback);
    void callLater(int delayMs, std::function<void()> callback) { start(delayMs, false, std::move(callback)); }
    void stop();
    bool isActive() const;

private:
    TimerId m_id = 0;
};

}  // namespace platform
