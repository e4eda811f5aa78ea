#pragma once

#include <QtGlobal>

#include <functional>
#include <map>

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
    quint64 frameCount() const { return m_frames; }
    bool isRunning() const { return m_timer != 0; }

private:
    FrameClock() = default;
    void ensureRunning();
    void scheduleNext();
    void tick();

    struct Entry {
        Phase phase;
        std::function<void()> callback;
    };
    std::map<SubscriptionId, Entry> m_subscribers;
    SubscriptionId m_nextId = 1;
    quint64 m_timer = 0;
    Clock* m_clock = nullptr;
    qint32 m_start = 0;
    quint64 m_scheduled = 0;  // frames since m_start
    quint64 m_frames = 0;
};

}  // namespace platform
