/*
 * Runs the countdown as a chain of tweens: startTimer fades the bar in, the end of that fade calls
 * shrink, and shrink drives the width and the label from one value until it reaches zero. The end
 * stops the timer and then raises the event. A start or a stop first kills the running tweens, so
 * a link of an old chain cannot fire into a new one.
 */
#include "games/bura/view/TimerObject.h"

#include <QEasingCurve>

#include <cmath>

#include "games/bura/game/Events/BuraEvent.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace bura {

namespace {

const QString kCountProperty = QStringLiteral("seconds");

// Held at zero because startTimer takes the fade off the length: a length of 0.3 gives -0.2 and
// shows as "0.00".
QString secondsText(double seconds) {
    return QString::number(std::max(0.0, seconds), 'f', 2);
}

}  // namespace

// Art without a slider or a label leaves a null pointer, and then starting and stopping do
// nothing.
TimerObject::TimerObject() : m_art(platform::art().create(SYMBOL)) {
    m_art->setMouseEnabled(false);
    m_art->setMouseChildren(false);
    addChild(m_art);
    m_slider = m_art->getChildByName(QStringLiteral("slider"));
    m_label = m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
    // Hidden until the first start.
    if (m_slider) m_slider->setAlpha(0);
    if (m_label) m_label->setAlpha(0);
}

// The tween callbacks hold this object's raw pointer, so they must not outlive it.
TimerObject::~TimerObject() {
    killTweens();
}

void TimerObject::killTweens() {
    platform::tweens().killTweensOf(this);
    if (m_slider) platform::tweens().killTweensOf(m_slider);
    if (m_label) platform::tweens().killTweensOf(m_label);
}

void TimerObject::startTimer(double length, double wholeTime) {
    if (!m_slider || !m_label) return;
    double width = fullWidth;
    // With 10 of 40 seconds left the bar starts at 489 * 10 / 40 = 122.25.
    if (wholeTime > 0 && length < wholeTime) width = fullWidth * std::max(0.0, length) / wholeTime;
    killTweens();
    m_running = true;
    m_slider->setWidth(width);
    // The fade-in is part of the countdown: a length of 10 is 0.5 of fading and 9.5 of shrinking.
    // The label's own fade waits until the shrinking begins.
    const double seconds = length - fadeTime;
    m_label->setText(secondsText(seconds));
    m_label->setAlpha(0);
    platform::TweenVars labelIn;
    labelIn.alpha = 1;
    labelIn.delay = fadeTime;
    platform::tweens().to(m_label, fadeTime, labelIn);
    m_slider->setAlpha(0);
    platform::TweenVars barIn;
    barIn.alpha = 1;
    barIn.onComplete = [this, seconds, width] { shrink(seconds, width); };
    platform::tweens().to(m_slider, fadeTime, barIn);
}

void TimerObject::shrink(double seconds, double startWidth) {
    auto finish = [this] {
        m_label->setText(secondsText(0));
        // Stopped before the event goes out, so a listener sees running() as false and a countdown
        // it starts is not stopped again.
        stopTimer(true);
        BuraEvent event(BuraEvent::TIMER_COMPLETE);
        dispatchEvent(event);
    };
    // A length of fadeTime or less leaves nothing to shrink; ending here also keeps the division
    // by seconds below away from zero.
    if (seconds <= 0) {
        m_slider->setWidth(0);
        finish();
        return;
    }
    platform::TweenVars linear;
    linear.ease = QEasingCurve(QEasingCurve::Linear);
    linear.onComplete = finish;
    // The value runs from seconds to 0 over that same number of seconds, linearly, so it is the
    // real time left.
    platform::tweens().value(
        this, kCountProperty, seconds, 0, seconds,
        [this, seconds, startWidth](double left) {
            // A bar a fraction of a unit shorter looks the same and costs a repaint of all of it:
            // it follows in whole units, and ends at nothing.
            const double width = startWidth * left / seconds;
            if (std::abs(m_slider->width() - width) >= 1 || left <= 0) m_slider->setWidth(width);
            m_label->setText(secondsText(left));
        },
        linear);
}

void TimerObject::stopTimer(bool animate) {
    if (!m_slider || !m_label) return;
    killTweens();
    m_running = false;
    if (!animate) {
        m_slider->setAlpha(0);
        m_label->setAlpha(0);
        return;
    }
    platform::TweenVars out;
    out.alpha = 0;
    platform::tweens().to(m_slider, fadeTime, out);
    platform::tweens().to(m_label, fadeTime, out);
}

}  // namespace bura
