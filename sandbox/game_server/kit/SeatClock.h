#pragma once

#include <functional>

#include "platform/Clock.h"

namespace sandbox::kit {

// The clocks of one seat: the action time of a turn, then the seat's time bank, which lasts
// across turns. Counts whole seconds on the process clock; pausing keeps what is left.
class SeatClock {
public:
    std::function<void()> onActionTimeOut;  // the action time ran out; the bank starts
    std::function<void()> onBankTimeOut;    // the bank ran out too

    void setBank(int seconds) { m_bank = seconds; }
    void startTurn(int actionSeconds);
    void pause();
    void resume();
    void stop();

    int actionLeft() const { return m_action; }
    int bankLeft() const { return m_bank; }
    bool inBank() const { return m_inBank; }
    bool running() const { return m_timer.isActive(); }
    // A turn started and not stopped: running, or paused while a link is down.
    bool counting() const { return m_counting; }

private:
    void tick();

    platform::ScopedTimer m_timer;
    int m_action = 0;
    int m_bank = 0;
    bool m_inBank = false;
    bool m_counting = false;
};

}  // namespace sandbox::kit
