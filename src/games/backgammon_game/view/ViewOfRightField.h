#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ControlButton;
}
namespace platform {
class MovieClip;
}

namespace bg {

class InfoViewItem;
class ViewOfUserBox;

// The panel right of the board: both players' boxes with their clocks, the two trays, the
// table's money and match facts, the five command buttons with the Lobby button, and the
// doubling terms. Laid out once for the board's height; the free height is split into six equal
// gaps. It sends nothing of its own: the command buttons send their notifications, the Lobby
// button leaves the table.
class ViewOfRightField : public platform::Sprite {
public:
    explicit ViewOfRightField(double height);
    ~ViewOfRightField() override;

    void setRollEnabled(bool on);
    void setAcceptEnabled(bool on);
    void setUndoEnabled(bool on);
    void setDoubleEnabled(bool on);
    void setSurrenderEnabled(bool on);

    void updateUserName(bool current, const QString& name);
    void updateUserRank(bool current, int rank, const QString& rankColor);
    void updateUserPips(bool current, int pips);
    void updateUserTime(bool current, bool actionTime, double ratio, int time, bool isReset);
    void updateScore(bool current, int value);
    void setBalance(double balance);
    void setStake(double stake);
    void setLimit(double limit, int score);
    void updateLevelPoint(const QString& level, const QString& points);
    void setMatchId(double matchId);
    void setDoublingRules(const QString& rules, int score);
    void highlightBearPlace();
    void unhighlightBearPlace();
    void clickAccept(bool zeroMoves = false);

    // Parts, for the layout and for tests.
    kit::ControlButton* rollButton() const { return m_roll.get(); }
    kit::ControlButton* acceptButton() const { return m_accept.get(); }
    kit::ControlButton* undoButton() const { return m_undo.get(); }
    kit::ControlButton* doubleButton() const { return m_double.get(); }
    kit::ControlButton* surrenderButton() const { return m_surrender.get(); }
    platform::MovieClip* lobbyButton() const { return m_lobby.get(); }
    ViewOfUserBox* ownBox() const { return m_ownBox.get(); }
    ViewOfUserBox* opponentBox() const { return m_opponentBox.get(); }
    platform::MovieClip* ownTray() const { return m_ownTray.get(); }
    platform::MovieClip* opponentTray() const { return m_opponentTray.get(); }
    InfoViewItem* balanceItem() const { return m_balance.get(); }
    InfoViewItem* stakeItem() const { return m_stake.get(); }
    InfoViewItem* limitItem() const { return m_limit.get(); }
    InfoViewItem* gameIdItem() const { return m_gameId.get(); }
    platform::Sprite* termsRow() const { return m_termsRow.get(); }
    platform::Sprite* infoRow() const { return m_infoRow.get(); }
    platform::Sprite* buttonBlock() const { return m_buttons.get(); }
    platform::Sprite* content() const { return m_container.get(); }

private:
    ViewOfUserBox& box(bool current) const;
    template <typename Step>
    void guarded(const char* place, Step step);
    void layout();

    double m_height;
    std::shared_ptr<platform::MovieClip> m_background;
    std::shared_ptr<platform::Sprite> m_container;
    std::shared_ptr<ViewOfUserBox> m_ownBox;
    std::shared_ptr<ViewOfUserBox> m_opponentBox;
    std::shared_ptr<platform::MovieClip> m_ownTray;
    std::shared_ptr<platform::MovieClip> m_opponentTray;
    std::shared_ptr<platform::Sprite> m_infoRow;
    std::shared_ptr<InfoViewItem> m_balance;
    std::shared_ptr<InfoViewItem> m_stake;
    std::shared_ptr<InfoViewItem> m_limit;
    std::shared_ptr<InfoViewItem> m_gameId;
    std::shared_ptr<platform::Sprite> m_termsRow;
    std::shared_ptr<platform::Sprite> m_buttons;
    std::shared_ptr<kit::ControlButton> m_roll;
    std::shared_ptr<kit::ControlButton> m_accept;
    std::shared_ptr<kit::ControlButton> m_undo;
    std::shared_ptr<kit::ControlButton> m_double;
    std::shared_ptr<kit::ControlButton> m_surrender;
    std::shared_ptr<platform::MovieClip> m_lobby;
};

}  // namespace bg
