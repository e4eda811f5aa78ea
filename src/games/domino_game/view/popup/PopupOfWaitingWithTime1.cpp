/*
 * Lays out a message, a time label and a bar from the bottom of the frame upwards, then runs a
 * countdown that feeds them. Each showing updates the label and the bar and reports the step to
 * the owner; zero goes through atZero, which calls the owner at once or after a delay.
 */
#include "games/domino_game/view/popup/PopupOfWaitingWithTime1.h"

#include "kit/ViewOfTimeBox.h"
#include "platform/display/TextField.h"

namespace dom {

namespace {
kit::CountdownSettings countdownSettings() {
    kit::CountdownSettings s;
    s.showsZero = false;
    return s;
}
}  // namespace

PopupOfWaitingWithTime1::PopupOfWaitingWithTime1(int remaining, int total, const QString& key, bool ownLink,
                                                 Actions actions, const void* tweenOwner)
    : ModalPopup(false),
      m_actions(std::move(actions)),
      m_ownLink(ownLink),
      m_bar(std::make_shared<kit::ViewOfTimeBox>(kit::ViewOfTimeBox::GREEN, tweenOwner)),
      m_countdown(countdownSettings()) {
    platform::TextFormat format;
    format.align = platform::TextAlign::Center;
    format.color = 0xFFFFFF;
    format.size = 25;
    m_message = addField(format, true, 480);
    m_message->setX(10);
    registerKey(*m_message, key);
    fitHeight(*m_message);

    if (m_bar->label()) m_bar->label()->setText(QString());
    // The bar's lower edge lies 30 above the frame's, at 250 - 30 = 220.
    m_bar->setPosition((kFrameWidth - m_bar->width()) / 2, kFrameHeight - 30 - m_bar->height());
    content()->addChild(m_bar);

    m_time = addField(format, false, m_bar->width());
    registerPlain(*m_time);
    m_time->setText(QString::number(std::max(0, remaining)));
    fitHeight(*m_time);
    m_time->setPosition(m_bar->x(), m_bar->y() - 10 - m_time->height());
    // Centres the message in the space above the time label: with the label at 150 and a message
    // 60 high, y is 45.
    m_message->setY((m_time->y() - m_message->height()) / 2);
    centreContent();

    m_countdown.setOnShow([this](int seconds, double ratio) {
        m_time->setText(kit::ViewOfTimeBox::formatTime(seconds));
        m_bar->updateTime(ratio, seconds);
        // The owner gets the count after this second: a showing of 10 reports 9.
        if (m_actions.onStep) m_actions.onStep(seconds - 1);
    });
    m_countdown.setOnZero([this] { atZero(); });
    // Started last, so that the fields and callbacks are in place for the first showing.
    m_countdown.start(remaining, total);
}

PopupOfWaitingWithTime1::~PopupOfWaitingWithTime1() = default;

void PopupOfWaitingWithTime1::atZero() {
    if (!m_ownLink) {
        if (m_actions.onZero) m_actions.onZero();
        return;
    }
    m_leaveDelay.callLater(1000, [this] {
        if (m_actions.onZero) m_actions.onZero();
    });
}

void PopupOfWaitingWithTime1::stopTimer() {
    // Once zero came, the own link's leave stands.
    m_countdown.stop();
}

}  // namespace dom
