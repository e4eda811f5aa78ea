#pragma once

#include <functional>

#include "platform/Clock.h"

namespace bura {

// The one pending delayed step of the table: the return to the lobby 3 s after a notice, or the
// waiting-for-rival check 1 s after a join. A newer one replaces the pending one, and every
// screen switch cancels it, so a step meant for one table never fires at the next.
class DelayedReturn {
public:
    static constexpr int CLOSE_DELAY_MS = 3000;
    static constexpr int WAITING_CHECK_DELAY_MS = 1000;

    static DelayedReturn& instance();

    void start(int delayMs, std::function<void()> action) { m_timer.callLater(delayMs, std::move(action)); }
    void cancel() { m_timer.stop(); }
    bool isPending() const { return m_timer.isActive(); }

private:
    platform::ScopedTimer m_timer;
};

}  // namespace bura
