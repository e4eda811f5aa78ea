#pragma once

#include "platform/Clock.h"

namespace fuzz_support {

// Keeps timers without ever firing them: one input is one moment.
class StillClock : public platform::Clock {
public:
    qint32 getTimer() const override { return 0; }
    qint64 wallClockMs() const override { return 0; }
    platform::TimerId start(int, bool, std::function<void()>) override { return ++m_next; }
    void cancel(platform::TimerId) override {}
    bool isActive(platform::TimerId) const override { return false; }

private:
    platform::TimerId m_next = 0;
};

}  // namespace fuzz_support
