/*
 * Stacks a wrapped message and a seconds counter and centres the pair down the frame. Each new
 * count also centres the counter across the frame again, as its width follows its digits.
 */
#include "games/domino_game/view/popup/WaitPopup.h"

#include "platform/display/TextField.h"

namespace dom {

WaitPopup::WaitPopup(int seconds, const QString& key) : ModalPopup(false) {
    platform::TextFormat format;
    format.size = 25;
    format.align = platform::TextAlign::Center;
    format.bold = true;
    format.color = 0xFFFFFF;
    m_message = addField(format, true, kFrameWidth);
    registerKey(*m_message, key);
    fitHeight(*m_message);

    m_counter = addField(format, false);
    registerPlain(*m_counter);
    m_counter->setAutoSize(platform::TextField::AutoSize::Center);
    m_counter->setDefaultTextFormat(format);
    // The counter needs its text before its height is measured below.
    updateTime(seconds);
    const double m = m_message->height();
    const double c = m_counter->height();
    // Heights of 65 and 35 give y = (250 - 65 - 35 - 10) / 2 = 70 and put the counter at 145.
    m_message->setY((kFrameHeight - m - c - 10) / 2);
    m_counter->setY(m_message->y() + m + 10);
}

WaitPopup::~WaitPopup() = default;

void WaitPopup::updateTime(int seconds) {
    m_counter->setText(QString::number(seconds));
    updateLayout();
}

void WaitPopup::updateLayout() {
    m_counter->setX((kFrameWidth - m_counter->width()) / 2);
}

}  // namespace dom
