#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>

namespace platform {

class Clock;

// The display's frame pulse: 60 frames per second on the process clock (so a test's manual clock
// drives it). It runs only while something subscribes. Each frame calls the subscribers phase by
// phase: tweens first, then timelines and "enterFrame" listeners, then screens that repaint.
class FrameClock {
public:
    static constexpr int framesPerSecond = 60;
    enum class Phase { Tweens = 0, Scripts = 1, Render = 2 };
    using SubscriptionId = quint64;

    static FrameClock& instance();

    SubscriptionId subscribe(Phase phase, std::function<void()> callback);
    // Unknown ids are ignored; safe to call from inside a frame.
    void unsubscribe(SubscriptionId id);
    // Makes sure the next frame is scheduled on the process clock as it is now. Subscribers call it
    // when they get new work: a test may have replaced the clock (and the pending frame with it).
    void wake();
    quint64 frameCount() const { return m_frames; }
    bool isRunning() const { return !m_ticket.expired(); }

private:
    // Each scheduled frame holds a ticket; the ticket dies with the timer's callback, so a clock
    // destroyed with a frame pending shows as an expired ticket.
    struct Ticket {};

    FrameClock() = default;
    void scheduleNext();
    void tick(const std::shared_ptr<Ticket>& ticket);

    struct Entry {
        Phase phase;
        std::function<void()> callback;
    };
    std::map<SubscriptionId, Entry> m_subscribers;
    SubscriptionId m_nextId = 1;
    quint64 m_timer = 0;
    std::weak_ptr<Ticket> m_ticket;
    Clock* m_clock = nullptr;
    qint32 m_start = 0;
    quint64 m_scheduled = 0;  // frames since m_start
    quint64 m_frames = 0;
};

}  // namespace platform
