#pragma once

#include <functional>
#include <memory>

namespace bg {

class ModelOfGame;

// The move clock and the two time banks of the side whose turn it is: one tick a second on the
// game model's timers, each drawn through the player boxes. Only that side's clocks count down;
// the user's last seconds sound the timer-end warning.
class ControllerOfUserTime {
    struct Token {};

public:
    explicit ControllerOfUserTime(Token) {}
    static ControllerOfUserTime& instance();
    ControllerOfUserTime(const ControllerOfUserTime&) = delete;
    ControllerOfUserTime& operator=(const ControllerOfUserTime&) = delete;

    // Resets and starts the move clock, unless a restored clock runs.
    void startInitTime();
    // Goes on from the stored seconds without a reset; a later startInitTime does nothing until
    // the clock is stopped or reset.
    void startRestoredTime();
    void stopInitTime();
    // Stops the move clock and redraws it full (for the other side too, unless a double offer
    // is under way); clears the offer flag.
    void resetInitTime();
    // Stops the move clock and starts the time bank of the side whose clocks run.
    void startTimeBank();
    void stopTimeBank();

    bool isRestored() const { return m_restored; }
    // What plays the timer-end warning; by default the module's sound channel.
    void setTimerEndSound(std::function<void()> play) { m_timerEndSound = std::move(play); }

private:
    // The game model on the bus, with the tick listeners on its timers; null without one.
    std::shared_ptr<ModelOfGame> game();
    void moveClockTick();
    void timeBankTick();
    void playTimerEnd();

    bool m_restored = false;
    std::weak_ptr<ModelOfGame> m_attached;
    std::function<void()> m_timerEndSound;
};

}  // namespace bg
