#pragma once

#include <QString>

#include <QPointF>

#include <functional>
#include <memory>

#include "games/bura/game/view/IMessageBox.h"
#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"

namespace kit {
class MessageWindow;
}

namespace bura {

class JoinPending;
class NewGameOffer;
class ReCreateGame;
class TimerObject;
class WaitForSecondPlayer;
class WaitList;
class YouWonNewHand;

// The module's one modal message box above every screen: a text, a table form, the rival's
// reconnect countdown or the host's wait list, one at a time, each show replacing the last and
// fading in over 0.5 s. The forms and the countdown are made once and keep their state while
// another content is shown.
class MessageBox : public platform::Sprite, public IMessageBox {
public:
    explicit MessageBox(const kit::LobbyKitSettings& settings);
    ~MessageBox() override;

    void resize(double absoluteWidth, double width, double height) override;
    // Turns the box, not the blocking layer, by -90 degrees for the portrait screens.
    void setVertical(bool portrait) override;
    bool isVertical() const { return m_vertical; }
    void showText(const QString& key, bool showOk) override;
    void hideMessage() override;
    bool showsText(const QString& key) const override;
    Shown shown() const override;
    void stopCountdowns() override;
    void onOkClick() { hideMessage(); }

    // The waiting form, or the wait list while anyone is on it.
    void showWaiting() override;
    void showWon(int hasWon, int seconds) override;
    void showReCreateGame(const link::Json& rematchTable) override;
    void showNewGameOffer(const link::Json& rematchTable) override;
    void showUserLeave(int seconds, const QString& titleKey) override;
    void showJoinPending(const link::Json& reply) override;

    void addPlayerToWaitList(const link::Json& applicant, const QString& titleKey) override;
    void removePlayerByName(const QString& userName) override;
    void clearWaitList() override;

    // A tap on the blocking layer goes to this first; true when it took the tap.
    void setPassThrough(std::function<bool(QPointF stagePos)> handler) { m_passThrough = std::move(handler); }
    // What the join-pending form's cancel button does.
    void setLeaveJoinPending(std::function<void()> leave);

    kit::MessageWindow& window() const { return *m_window; }
    TimerObject& leaveTimer() const { return *m_leaveTimer; }
    WaitList& waitList() const { return *m_waitList; }
    WaitForSecondPlayer& waitForSecondPlayer() const { return *m_waiting; }
    YouWonNewHand& youWonNewHand() const { return *m_won; }
    JoinPending& joinPending() const { return *m_joinPending; }
    ReCreateGame& reCreateGame() const { return *m_reCreate; }
    NewGameOffer& newGameOffer() const { return *m_newGameOffer; }

private:
    void showView(std::shared_ptr<platform::DisplayObject> view, Shown what, const QString& title = {});
    void showWaitList();

    kit::LobbyKitSettings m_settings;
    std::shared_ptr<kit::MessageWindow> m_window;
    std::shared_ptr<TimerObject> m_leaveTimer;
    std::shared_ptr<WaitList> m_waitList;
    std::shared_ptr<WaitForSecondPlayer> m_waiting;
    std::shared_ptr<YouWonNewHand> m_won;
    std::shared_ptr<JoinPending> m_joinPending;
    std::shared_ptr<ReCreateGame> m_reCreate;
    std::shared_ptr<NewGameOffer> m_newGameOffer;
    std::function<bool(QPointF)> m_passThrough;
    bool m_vertical = false;
    // The text standing in the window; empty while it fades out, hides or shows other content.
    QString m_text;
    Shown m_shown = Shown::Nothing;
    QString m_waitListTitle;  // the title of the last ask
};

}  // namespace bura
