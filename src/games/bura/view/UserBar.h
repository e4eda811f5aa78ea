#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura {

class TimerObject;

// One player's bar on the panel: name, game score and the countdown, which sits below the bar
// for the rival (top of the panel) and above it for the player (bottom).
class UserBar : public platform::Sprite {
public:
    inline static const QString SYMBOL = QStringLiteral("BuraUserBar");
    static constexpr double barHeight = 90;
    static constexpr double timerGap = 6;
    static constexpr double timerHeight = 44;
    // A long name is drawn smaller to stay left of the score.
    static constexpr double nameRoom = 280;
    static constexpr double nameSize = 30;

    explicit UserBar(bool timerBelow);
    ~UserBar() override;

    void updateUserName(const QString& name = {});
    void updateScore(int score = 0);
    void startTimer(double length, double wholeTime);
    void stopTimer();

    platform::TextField* userName() const { return m_name; }
    platform::TextField* score() const { return m_score; }
    TimerObject* timer() const { return m_timer.get(); }

private:
    std::shared_ptr<platform::MovieClip> m_art;
    std::shared_ptr<TimerObject> m_timer;
    platform::TextField* m_name = nullptr;
    platform::TextField* m_score = nullptr;
};

}  // namespace bura
