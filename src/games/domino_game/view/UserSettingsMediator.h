/*
 * Connects the notification bus and the session's direct calls to the panel, the info line and the
 * table's dialogs. State comes from the TableProxy returned by model(), and the TableRequests
 * object handed over at construction is kept as a member. Each kind of dialog has a slot of its
 * own, so one kind can be open or replaced without touching the others, and the public getters
 * lend out what the slots hold. Three timer members live and die with the mediator.
 */
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/domino_game/view/TableRequests.h"
#include "platform/Clock.h"
#include "platform/bus/Mediator.h"

namespace platform {
class DisplayObject;
class Sprite;
class TextField;
}  // namespace platform

namespace dom {

// Forward declarations are enough, since the header only holds these types in shared_ptr or passes
// pointers and references to them. Code that looks inside a popup returned by a getter has to
// include that popup's own header.
class ButtonsPopup;
class PopupOfWaiting;
class PopupOfWaitingWithTime1;
class PopupWithButton;
class TableProxy;
class TextPopup;
class ViewOfRightField;
class WaitPopup;

// The match flow around the stones: whose turn it is, both players' clocks, the panel's values,
// the info line, and every dialog of the table with the answers it sends.
class UserSettingsMediator : public platform::Mediator {
public:
    // One inline object shared by every translation unit. It is built during static
    // initialisation, so constructors of statics in other files can't count on it being ready.
    inline static const QString NAME = QStringLiteral("userSettingsMediator");

    // view and tweenOwner are stored as raw pointers and stay the caller's property, so view has
    // to remain valid as long as the mediator uses it.
    UserSettingsMediator(platform::Sprite* view, TableRequests requests, const void* tweenOwner);
    ~UserSettingsMediator() override;

    void onRegister() override;
    // Keep this list in step with handleNotification: a branch there is of use only for a name
    // that is listed here.
    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

    // What the session asks for directly.
    void openPopUp();
    void openWaitingPopup(int seconds, const QString& key);
    void openWaitingPopupWithAnimation(const QString& key);
    void removeWaitingGambler(const QString& userName);
    void openWaitForDoubleAnswerPopup();
    void openTryAgainPopup();
    // The table could not be opened: the text and an OK button back to the lobby.
    void openFailurePopup(const QString& key);
    void openMessagePopup(const QString& key);
    void removePopUps();

    // The getters lend raw pointers while the members keep ownership. Don't delete the result, and
    // don't keep it across a call that may refill or clear the member.
    ViewOfRightField* rightField() const { return m_panel.get(); }
    platform::TextField* infoLabel() const { return m_info.get(); }
    platform::Sprite* topLayer() const { return m_topLayer.get(); }
    int playerTurn() const { return m_playerTurn; }
    // The popups in their slots (null before the first of a kind).
    ButtonsPopup* joinGamePopUp() const { return m_joinGamePopUp.get(); }
    ButtonsPopup* doublePopup() const { return m_doublePopup.get(); }
    TextPopup* doubleRecuestedPopup() const { return m_doubleRecuestedPopup.get(); }
    ButtonsPopup* gameOverPopup() const { return m_gameOverPopup.get(); }
    TextPopup* refusePopUp() const { return m_refusepopUp.get(); }
    TextPopup* gameDespossedPopup() const { return m_gameDespossedPopup.get(); }
    PopupOfWaitingWithTime1* opponentPopup() const { return m_opponentPopup.get(); }
    TextPopup* opponentLeftGameOver() const { return m_opponentLeftGameOver.get(); }
    TextPopup* messagePopup() const { return m_messagePopup.get(); }
    TextPopup* serverOfflinePopup() const { return m_serverOffline.get(); }
    PopupWithButton* tryAgainPopup() const { return m_tryAgainPopup.get(); }
    PopupWithButton* failurePopup() const { return m_failurePopup.get(); }
    WaitPopup* waitPopup() const { return m_waitPopup.get(); }
    PopupOfWaiting* waitingPopup() const { return m_waitingPopup.get(); }

private:
    std::shared_ptr<TableProxy> model() const;
    QString text(const QString& key) const;
    // Takes the common display base, so a slot of any popup kind can be passed. The conversion
    // makes a temporary shared_ptr that shares ownership with the slot.
    void show(const std::shared_ptr<platform::DisplayObject>& popup);
    // Every slot's popup, empty slots as null.
    std::vector<platform::DisplayObject*> allPopups() const;
    void layOut();
    void updateInfoLabel(const QString& key);
    void setInfoText(const QString& text);

    void stopTimes();
    void stopAllClocks();
    void updateGamblerTime();
    void updateGamblerTimeOnRejoin();
    void onTimeBankChange();
    void onActiveGamblersChange(bool turnGoesOn = false);
    void onDataChange();
    void showNames();
    void showPoints();
    void showScores();
    void onDoubleClicked();
    void onDoubleRequest();
    void onHandFinished();
    void onGameOver();
    void onOwnLinkLost();
    void onOpponentDisconnected();
    void onReconnected(bool ownLink);
    void onServerOffline();
    // The slot comes in by reference, so this one method can fill whichever TextPopup member the
    // caller names.
    void openTextPopup(std::shared_ptr<TextPopup>& slot, const QString& key);
    void openCountdown(bool ownLink);
    void reset();
    void waitTick();

    platform::Sprite* m_view;
    TableRequests m_requests;
    const void* m_tweenOwner;
    std::shared_ptr<ViewOfRightField> m_panel;
    std::shared_ptr<platform::TextField> m_info;
    std::shared_ptr<platform::Sprite> m_topLayer;
    int m_playerTurn = 0;
    int m_waitTime = 0;

    // Every slot starts out null, so a getter's result needs a null check before use.
    std::shared_ptr<ButtonsPopup> m_joinGamePopUp;
    std::shared_ptr<ButtonsPopup> m_doublePopup;
    std::shared_ptr<TextPopup> m_doubleRecuestedPopup;
    std::shared_ptr<ButtonsPopup> m_gameOverPopup;
    std::shared_ptr<TextPopup> m_refusepopUp;
    std::shared_ptr<TextPopup> m_gameDespossedPopup;
    std::shared_ptr<PopupOfWaitingWithTime1> m_opponentPopup;
    std::shared_ptr<TextPopup> m_opponentLeftGameOver;
    std::shared_ptr<TextPopup> m_messagePopup;
    std::shared_ptr<TextPopup> m_serverOffline;
    std::shared_ptr<PopupWithButton> m_tryAgainPopup;
    std::shared_ptr<PopupWithButton> m_failurePopup;
    std::shared_ptr<WaitPopup> m_waitPopup;
    std::shared_ptr<PopupOfWaiting> m_waitingPopup;

    // Members are destroyed in reverse order of declaration, so with the timers last they go
    // before the popups, the panel and the info line. Keep them below anything their callbacks
    // might touch.
    platform::ScopedTimer m_waitTimer;
    platform::ScopedTimer m_nameRefresh;
    platform::ScopedTimer m_clockRestart;
};

}  // namespace dom
