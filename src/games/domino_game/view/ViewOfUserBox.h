#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace dom {

class ViewOfUserTime;

// One player's box: the name, the hand points and the match score over the box art, and the
// player's two clocks in a strip beside it: above the art in the own box, below it in the
// opponent's.
class ViewOfUserBox : public platform::Sprite {
public:
    inline static const QString OWN_SYMBOL = QStringLiteral("VisualOfUserBox1");
    inline static const QString OPPONENT_SYMBOL = QStringLiteral("VisualOfUserBox2");
    static constexpr double kClockGap = 10;

    // current: the own box. tweenOwner groups the clock bars' tweens with the module's.
    explicit ViewOfUserBox(bool current, const void* tweenOwner = nullptr);
    ~ViewOfUserBox() override;

    void updateName(const QString& name);
    void updateHandScore(int points);
    void updateScore(int score);
    // Sets the move-time bar when actionTime, else the bank bar.
    void updateTime(bool actionTime, double ratio, int time, bool isReset);
    void startActionTime(int actionTime, int actionTimeMax);
    void stopActionTime();
    void startTimeBank(int timeBank, int timeBankMax);
    void stopTimeBank();
    void highlight();
    void unhighlight();
    void updateAvatar() {}

    bool current() const { return m_current; }
    platform::MovieClip* art() const { return m_art.get(); }
    ViewOfUserTime* clocks() const { return m_clocks.get(); }
    platform::TextField* labelName() const { return m_name; }
    platform::TextField* labelHandScore() const { return m_pointsCaption; }
    platform::TextField* labelHandScoreValue() const { return m_points; }
    platform::TextField* labelScore() const { return m_score; }

private:
    bool m_current;
    std::shared_ptr<platform::MovieClip> m_art;
    std::shared_ptr<ViewOfUserTime> m_clocks;
    platform::TextField* m_name = nullptr;
    platform::TextField* m_pointsCaption = nullptr;
    platform::TextField* m_points = nullptr;
    platform::TextField* m_score = nullptr;
};

}  // namespace dom
