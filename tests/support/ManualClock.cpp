/*
 * Keeps timers in a map and runs them only inside advance(), on the caller's stack. Time jumps
 * from one due timer to the next, so a callback sees the moment it was due and not the end of the
 * advance.
 */
#include "support/ManualClock.h"

#include <algorithm>
#include <exception>

#include "platform/Trace.h"

namespace testing_support {

ManualClock::ManualClock(qint64 wallStartMs) : m_wallStart(wallStartMs) { platform::setClock(this); }

ManualClock::~ManualClock() { platform::setClock(nullptr); }

qint32 ManualClock::getTimer() const {
    // Unsigned arithmetic makes the sum wrap: with base 2147483647, one millisecond later gives
    // -2147483648.
    return static_cast<qint32>(static_cast<quint32>(m_timerBase) + static_cast<quint32>(m_now));
}

platform::TimerId ManualClock::start(int intervalMs, bool repeating, std::function<void()> callback) {
    // At least 1 ms, so a timer restarted by its own callback cannot hold advance() at the same
    // moment for good.
    const int interval = std::max(1, intervalMs);
    const platform::TimerId id = m_nextId++;
    m_timers[id] = Entry{m_now + interval, interval, repeating, m_nextOrder++, std::move(callback)};
    return id;
}

void ManualClock::cancel(platform::TimerId id) { m_timers.erase(id); }

bool ManualClock::isActive(platform::TimerId id) const { return m_timers.count(id) != 0; }

void ManualClock::advance(qint64 ms) {
    const qint64 end = m_now + ms;
    // Searches afresh each round, because a callback may start or cancel timers. A repeating 40 ms
    // timer started at 0 fires at 40 and 80 in advance(100).
    for (;;) {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due > end) continue;
            if (next == m_timers.end() ||
                std::tie(it->second.due, it->second.order) < std::tie(next->second.due, next->second.order))
                next = it;
        }
        if (next == m_timers.end()) break;
        m_now = next->second.due;
        const platform::TimerId id = next->first;
        // A copy, since the entry may be erased below or by a cancel() from the callback itself.
        std::function<void()> callback = next->second.callback;
        if (next->second.repeating) {
            next->second.due += next->second.interval;
            // A new order puts the timer behind those already waiting for the same moment.
            next->second.order = m_nextOrder++;
        } else {
            m_timers.erase(next);
        }
        try {
            callback();
        } catch (const std::exception& e) {
            platform::trace("clock", QStringLiteral("timer callback failed: %1").arg(QString::fromUtf8(e.what())));
        }
        (void)id;
    }
    m_now = end;
}

}  // namespace testing_support
