#include "platform/display/FrameClock.h"

#include <exception>
#include <vector>

#include "platform/Clock.h"
#include "platform/Trace.h"

namespace platform {

FrameClock& FrameClock::instance() {
    static FrameClock clock;
    return clock;
}

FrameClock::SubscriptionId FrameClock::subscribe(Phase phase, std::function<void()> callback) {
    const SubscriptionId id = m_nextId++;
    m_subscribers[id] = Entry{phase, std::move(callback)};
    ensureRunning();
    return id;
}

void FrameClock::unsubscribe(SubscriptionId id) {
    m_subscribers.erase(id);
    if (m_subscribers.empty() && m_timer != 0) {
        if (m_clock == &clock()) clock().cancel(m_timer);
        m_timer = 0;
    }
}

void FrameClock::ensureRunning() {
    // A test may have swapped the process clock since the last frame: start again on the new one.
    if (m_timer != 0 && m_clock == &clock() && clock().isActive(m_timer)) return;
    if (m_timer != 0 && m_clock == &clock()) clock().cancel(m_timer);
    m_clock = &clock();
    m_start = clock().getTimer();
    m_scheduled = 0;
    m_timer = 0;
    scheduleNext();
}

void FrameClock::scheduleNext() {
    // Frames fall due at start + n * 1000 / 60 ms, so 60 of them take exactly one second.
    ++m_scheduled;
    qint64 due = static_cast<qint64>(m_scheduled) * 1000 / framesPerSecond;
    const qint64 elapsed = Clock::elapsed(m_start, clock().getTimer());
    if (elapsed > due + 1000 / framesPerSecond) {
        // Fell behind (a slow frame or a stopped process): skip the missed frames, don't burst.
        m_scheduled = static_cast<quint64>(elapsed * framesPerSecond / 1000) + 1;
        due = static_cast<qint64>(m_scheduled) * 1000 / framesPerSecond;
    }
    const int delay = static_cast<int>(std::max<qint64>(1, due - elapsed));
    m_timer = clock().callLater(delay, [this] { tick(); });
}

void FrameClock::tick() {
    m_timer = 0;
    ++m_frames;
    for (int phase = 0; phase <= static_cast<int>(Phase::Render); ++phase) {
        std::vector<SubscriptionId> ids;
        for (const auto& [id, entry] : m_subscribers)
            if (static_cast<int>(entry.phase) == phase) ids.push_back(id);
        for (SubscriptionId id : ids) {
            auto it = m_subscribers.find(id);
            if (it == m_subscribers.end()) continue;
            auto callback = it->second.callback;
            try {
                callback();
            } catch (const std::exception& e) {
                trace("display",
                      QStringLiteral("frame callback failed: %1").arg(QString::fromUtf8(e.what())));
            }
        }
    }
    if (!m_subscribers.empty() && m_timer == 0) {
        if (m_clock != &clock()) {
            ensureRunning();
        } else {
            scheduleNext();
        }
    }
}

}  // namespace platform
