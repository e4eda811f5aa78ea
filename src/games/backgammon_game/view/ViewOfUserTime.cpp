/*
 * Keeps the two clock bars of one player in step with the remaining time. Both public updates go
 * through one private method, which passes the values to the bar and then decides whether its
 * colour must change. The colour flags and timers belong to the object, not to a bar, so both bars
 * work on the same ones.
 */
#include "games/backgammon_game/view/ViewOfUserTime.h"

#include "games/backgammon_game/model/Config.h"
#include "kit/ViewOfTimeBox.h"

namespace bg {

namespace {
constexpr int kColourDelayMs = 1000;
}

ViewOfUserTime::ViewOfUserTime(double width)
    : m_actionTime(std::make_shared<kit::ViewOfTimeBox>(kit::ViewOfTimeBox::GREEN, Config::instance().main)),
      m_timeBank(std::make_shared<kit::ViewOfTimeBox>(kit::ViewOfTimeBox::GREEN, Config::instance().main)) {
    addChild(m_actionTime);
    addChild(m_timeBank);
    // The bar's own width is taken off: a width of 200 and a bar of 80 put it at 120.
    m_timeBank->setX(width - m_timeBank->width());
}

ViewOfUserTime::~ViewOfUserTime() = default;

void ViewOfUserTime::updateActionTime(double ratio, int time, bool isReset) {
    update(*m_actionTime, ratio, time, isReset);
}

void ViewOfUserTime::updateTimeBank(double ratio, int time, bool isReset) {
    update(*m_timeBank, ratio, time, isReset);
}

// A ratio of 0.4 asks for orange and a later 0.2 for red. The flags stop repeated updates in the
// same range from asking again, until a ratio of exactly 1 clears them.
void ViewOfUserTime::update(kit::ViewOfTimeBox& bar, double ratio, int time, bool isReset) {
    bar.updateTime(ratio, time, isReset);
    kit::ViewOfTimeBox* target = &bar;
    if (ratio == 1) {
        m_redRequested = false;
        m_orangeRequested = false;
        bar.swapColorTo(kit::ViewOfTimeBox::GREEN);
    } else if (ratio <= 0.25 && !m_redRequested) {
        m_redRequested = true;
        // The callback holds a bare pointer to a bar. The timers are declared after the bars, so
        // they are destroyed first.
        m_redSwap.callLater(kColourDelayMs, [target] { target->swapColorTo(kit::ViewOfTimeBox::RED); });
    } else if (ratio <= 0.5 && !m_orangeRequested) {
        m_orangeRequested = true;
        m_orangeSwap.callLater(kColourDelayMs, [target] { target->swapColorTo(kit::ViewOfTimeBox::ORANGE); });
    }
}

}  // namespace bg
