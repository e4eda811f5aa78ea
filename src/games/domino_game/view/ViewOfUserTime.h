#pragma once

#include <memory>

#include "kit/Countdown.h"
#include "platform/display/Sprite.h"

namespace kit {
class ViewOfTimeBox;
}

namespace dom {

// One player's two clock bars: the move time on the left, the time bank right-aligned to the
// width. At most one of them counts at a time, a second off before each showing; starting
// either replaces the other, and reaching 0 does nothing more than stop. Ratios shown are
// clamped to 0..1, and 0 for a maximum of 0 or less.
class ViewOfUserTime : public platform::Sprite {
public:
    // tweenOwner groups the bars' tweens with the module's (may be null). No maxima are taken
    // here: every start brings its own, and nothing counts before a start.
    explicit ViewOfUserTime(double width, const void* tweenOwner = nullptr);
    ~ViewOfUserTime() override;

    void startActionTime(int actionTime, int actionTimeMax);
    void startTimeBank(int timeBank, int timeBankMax);
    // Both the same: nothing counts any more; the bars keep what they show.
    void stopActionTime();
    void stopTimeBank() { stopActionTime(); }
    // Sets a bar and its current seconds directly; the reset flag changes nothing.
    void updateActionTime(double ratio, int time, bool isReset = false);
    void updateTimeBank(double ratio, int time, bool isReset = false);

    bool actionTimeRunning() const { return m_action.isRunning(); }
    bool timeBankRunning() const { return m_bank.isRunning(); }
    int actionTime() const { return m_action.timeAmount(); }
    int timeBank() const { return m_bank.timeAmount(); }
    kit::ViewOfTimeBox* actionBar() const { return m_actionBar.get(); }
    kit::ViewOfTimeBox* bankBar() const { return m_bankBar.get(); }

    // A ratio given from outside, clamped to 0..1 (0 for one that is not a number).
    static double clampRatio(double ratio);

private:
    std::shared_ptr<kit::ViewOfTimeBox> m_actionBar;
    std::shared_ptr<kit::ViewOfTimeBox> m_bankBar;
    kit::Countdown m_action;
    kit::Countdown m_bank;
};

}  // namespace dom
