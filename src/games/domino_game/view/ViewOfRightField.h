#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ControlButton;
}
namespace platform {
class MovieClip;
}

namespace dom {

class InfoViewItem;
class ViewOfUserBox;

// The strip at the table's right edge: the opponent's box, the table facts (balance, stake,
// game id), the double and back-to-lobby buttons, the match facts (score, game, double, dry)
// and the own box, spread with equal gaps over the design height. It never talks to the
// server: the double button posts its notification and the lobby button leaves the table.
class ViewOfRightField : public platform::Sprite {
public:
    inline static const QString BACKGROUND_SYMBOL = QStringLiteral("VisualOfBackground");
    inline static const QString DOUBLE_CLICKED = QStringLiteral("DOMGameMobApplicationFacadeDoubleClicked");
    static constexpr double kBoxMargin = 30;

    // leave: what the back-to-lobby button does (the host page's close, or the module event);
    // without it the button raises "backToLobby".
    explicit ViewOfRightField(double contHeight, std::function<void()> leave = {},
                              const void* tweenOwner = nullptr);
    ~ViewOfRightField() override;

    void setDoubleEnabled(bool enabled);
    void updateUserName(bool current, const QString& name);
    void updatePoint(bool current, int value);
    void updateScore(bool current, int value);
    void startActionTime(bool current, int actionTime, int actionTimeMax);
    void stopActionTime(bool current);
    void startTimeBank(bool current, int timeBank, int timeBankMax);
    void stopTimeBank(bool current);
    void updateUserTime(bool current, bool actionTime, double ratio, int time, bool isReset);

    // -1 clears a value in every numeric setter.
    void setBalance(double balance);
    void setStake(double stake);
    void setScore(int score);
    void setMatchId(int matchId);
    void setGameCount(double gameCount);
    void setDouble(bool on);
    void setDry(bool on);
    void resetDoubleDry();

    ViewOfUserBox* box(bool current) const { return current ? m_own.get() : m_opponent.get(); }
    kit::ControlButton* doubleButton() const { return m_double.get(); }
    platform::MovieClip* lobbyButton() const { return m_lobby.get(); }
    InfoViewItem* balanceItem() const { return m_upper[0].get(); }
    InfoViewItem* stakeItem() const { return m_upper[1].get(); }
    InfoViewItem* gameIdItem() const { return m_upper[2].get(); }
    InfoViewItem* scoreItem() const { return m_lower[0].get(); }
    InfoViewItem* gameItem() const { return m_lower[1].get(); }
    InfoViewItem* doubleItem() const { return m_lower[2].get(); }
    InfoViewItem* dryItem() const { return m_lower[3].get(); }
    platform::Sprite* content() const { return m_content.get(); }
    platform::MovieClip* background() const { return m_background.get(); }
    platform::Sprite* upperRow() const { return m_upperRow.get(); }
    platform::Sprite* buttonRow() const { return m_buttonRow.get(); }
    platform::Sprite* lowerRow() const { return m_lowerRow.get(); }

    // Text forms of the values: money with two decimals, other numbers in their shortest form.
    static QString money(double value);
    static QString number(double value);

private:
    void layOut(double contHeight);
    void leave();

    std::function<void()> m_leave;
    std::shared_ptr<platform::MovieClip> m_background;
    std::shared_ptr<platform::Sprite> m_content;
    std::shared_ptr<ViewOfUserBox> m_opponent;
    std::shared_ptr<ViewOfUserBox> m_own;
    std::shared_ptr<platform::Sprite> m_upperRow;
    std::shared_ptr<platform::Sprite> m_buttonRow;
    std::shared_ptr<platform::Sprite> m_lowerRow;
    std::array<std::shared_ptr<InfoViewItem>, 3> m_upper;
    std::array<std::shared_ptr<InfoViewItem>, 4> m_lower;
    std::shared_ptr<kit::ControlButton> m_double;
    std::shared_ptr<platform::MovieClip> m_lobby;
};

}  // namespace dom
