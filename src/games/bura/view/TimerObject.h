#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura {

// A countdown bar: the bar starts at its share of the whole time, fades in, then shrinks to
// nothing while the label counts the seconds left with two decimals. The end raises the bubbling
// view event "timerComplete"; a stop or a new start ends a countdown without it. The module
// itself does not act on the end: running out of time is the server's decision.
class TimerObject : public platform::Sprite {
public:
    inline static const QString SYMBOL = QStringLiteral("BuraTimerView");
    static constexpr double fullWidth = 489;
    static constexpr double fadeTime = 0.5;

    TimerObject();
    ~TimerObject() override;

    // length and wholeTime in seconds; a whole time of 0 or less, or a length at or above it,
    // starts a full bar.
    void startTimer(double length, double wholeTime = 0);
    void stopTimer(bool animate = true);
    bool running() const { return m_running; }

    platform::DisplayObject* slider() const { return m_slider; }
    platform::TextField* label() const { return m_label; }

private:
    void shrink(double seconds, double startWidth);
    void killTweens();

    std::shared_ptr<platform::MovieClip> m_art;
    platform::DisplayObject* m_slider = nullptr;
    platform::TextField* m_label = nullptr;
    bool m_running = false;
};

}  // namespace bura
