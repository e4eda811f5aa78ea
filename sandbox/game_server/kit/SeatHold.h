#pragma once

#include <functional>

#include "platform/Clock.h"

namespace sandbox::kit {

// A seat kept for a player whose link dropped: it stays theirs for the hold time; when that
// runs out first, onExpired decides what becomes of the table.
class SeatHold {
public:
    std::function<void()> onExpired;

    void start(int seconds);
    void release();
    bool active() const { return m_timer.isActive(); }
    // Seconds left, rounded up; 0 when no hold runs.
    int secondsLeft() const;

private:
    platform::ScopedTimer m_timer;
    qint32 m_endsAt = 0;
};

}  // namespace sandbox::kit
