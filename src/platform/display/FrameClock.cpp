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
    wake();
    return id;
}

void FrameClock::unsubscribe(SubscriptionId id) {
    m_subscribers.erase(id);
    if (m_subscribers.empty() && !m_ticket.expired()) {
        if (m_clock == &clock()) clock().cancel(m_timer);
        m_ticket.reset();
        m_timer = 0;
    }
}

void FrameClock::wake() {
    if (m_subscribers.empty()) return;
    if (!m_ticket.expired() && m_clock == &clock()) return;
    // A frame pending on another clock (still alive) fires later and is ignored by its ticket.
    m_clock = &clock();
    m_start = clock().getTimer();
    m_scheduled = 0;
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
    auto ticket = std::make_shared<Ticket>();
    m_ticket = ticket;
    m_timer = clock().callLater(delay, [this, ticket] { tick(ticket); });
}

void FrameClock::tick(const std::shared_ptr<Ticket>& ticket) {
    if (ticket != m_ticket.lock()) return;  // a frame of a clock that was replaced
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
    // Unless the frame's callbacks stopped the pulse or moved it to a new clock, schedule the next.
    if (ticket == m_ticket.lock() && !m_subscribers.empty()) {
        if (m_clock == &clock())
            scheduleNext();
        else
            wake();
    }
}

}  // namespace platform
