/*
 * Joins a bar's art with a countdown and passes start and stop on to it. The name and score fields
 * are looked up in the art once, and a missing one makes its update do nothing.
 */
#include "games/bura/view/UserBar.h"

#include "games/bura/view/TimerObject.h"
#include "kit/TextFit.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura {

UserBar::UserBar(bool timerBelow)
    : m_art(platform::art().create(SYMBOL)), m_timer(std::make_shared<TimerObject>()) {
    m_art->setMouseChildren(false);
    addChild(m_art);
    // Measured from the bar's top edge: 90 + 6 = 96 when below, -(44 + 6) = -50 when above.
    m_timer->setY(timerBelow ? barHeight + timerGap : -(timerHeight + timerGap));
    addChild(m_timer);
    m_name = m_art->getChildByName<platform::TextField>(QStringLiteral("userName"));
    m_score = m_art->getChildByName<platform::TextField>(QStringLiteral("score"));
    // The default arguments replace the art's own texts with an empty name and a score of 0.
    updateUserName();
    updateScore();
}

UserBar::~UserBar() = default;

void UserBar::updateUserName(const QString& name) {
    if (!m_name) return;
    m_name->setText(name);
    kit::fitTextToWidth(*m_name, nameRoom, 0.5, nameSize);
}

void UserBar::updateScore(int score) {
    if (m_score) m_score->setText(QString::number(score));
}

void UserBar::startTimer(double length, double wholeTime) {
    m_timer->startTimer(length, wholeTime);
}

void UserBar::stopTimer() {
    m_timer->stopTimer(true);
}

}  // namespace bura
