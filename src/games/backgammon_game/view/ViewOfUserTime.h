#pragma once

#include <memory>

#include "platform/Clock.h"
#include "platform/display/Sprite.h"

namespace kit {
class ViewOfTimeBox;
}

namespace bg {

// A player's two clock bars: the move clock on the left, the time bank right-aligned to the
// width. Each update also steps the bar's colour index (red from a quarter, orange from a half,
// a second later and once each, green again at a full bar), which the bars draw alike.
class ViewOfUserTime : public platform::Sprite {
public:
    explicit ViewOfUserTime(double width);
    ~ViewOfUserTime() override;

    void updateActionTime(double ratio, int time, bool isReset);
    void updateTimeBank(double ratio, int time, bool isReset);

    kit::ViewOfTimeBox* actionTime() const { return m_actionTime.get(); }
    kit::ViewOfTimeBox* timeBank() const { return m_timeBank.get(); }

private:
    void update(kit::ViewOfTimeBox& bar, double ratio, int time, bool isReset);

    std::shared_ptr<kit::ViewOfTimeBox> m_actionTime;
    std::shared_ptr<kit::ViewOfTimeBox> m_timeBank;
    bool m_redRequested = false;
    bool m_orangeRequested = false;
    platform::ScopedTimer m_redSwap;
    platform::ScopedTimer m_orangeSwap;
};

}  // namespace bg
