/*
 * Joins two countdowns to two time bars. Starting one clock first stops the other, and each
 * countdown's show callback passes its seconds and ratio on to its own bar. The update methods
 * write the countdown's amount and the bar together, without a start or a stop.
 */
#include "games/domino_game/view/ViewOfUserTime.h"

#include <algorithm>

#include "kit/ViewOfTimeBox.h"

namespace dom {

namespace {

kit::CountdownSettings clockSettings() {
    kit::CountdownSettings settings;
    settings.countsBeforeShowing = true;
    return settings;
}

}  // namespace

double ViewOfUserTime::clampRatio(double ratio) {
    // The negated test also catches a NaN, which ratio <= 0 would let through to std::min. So NaN
    // and -0.2 give 0, and 1.7 gives 1.
    if (!(ratio > 0)) return 0;
    return std::min(ratio, 1.0);
}

ViewOfUserTime::ViewOfUserTime(double width, const void* tweenOwner)
    : m_actionBar(std::make_shared<kit::ViewOfTimeBox>(kit::ViewOfTimeBox::GREEN, tweenOwner)),
      m_bankBar(std::make_shared<kit::ViewOfTimeBox>(kit::ViewOfTimeBox::GREEN, tweenOwner)),
      m_action(clockSettings()),
      m_bank(clockSettings()) {
    addChild(m_actionBar);
    addChild(m_bankBar);
    m_bankBar->setX(width - m_bankBar->width());
    // The callbacks use the bars through this; the countdowns are declared after the bars, so they
    // are destroyed before them.
    m_action.setOnShow([this](int seconds, double ratio) { m_actionBar->updateTime(ratio, seconds); });
    m_bank.setOnShow([this](int seconds, double ratio) { m_bankBar->updateTime(ratio, seconds); });
}

ViewOfUserTime::~ViewOfUserTime() = default;

void ViewOfUserTime::startActionTime(int actionTime, int actionTimeMax) {
    m_bank.stop();
    m_action.start(actionTime, actionTimeMax);
}

void ViewOfUserTime::startTimeBank(int timeBank, int timeBankMax) {
    m_action.stop();
    m_bank.start(timeBank, timeBankMax);
}

void ViewOfUserTime::stopActionTime() {
    m_action.stop();
    m_bank.stop();
}

void ViewOfUserTime::updateActionTime(double ratio, int time, bool isReset) {
    m_action.setTimeAmount(time);
    m_actionBar->updateTime(clampRatio(ratio), time, isReset);
}

void ViewOfUserTime::updateTimeBank(double ratio, int time, bool isReset) {
    m_bank.setTimeAmount(time);
    m_bankBar->updateTime(clampRatio(ratio), time, isReset);
}

}  // namespace dom
