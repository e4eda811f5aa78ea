/*
 * Runs what surrounds the line of play: the right panel with names, scores, money and clocks, the
 * info label, and the popups. Notifications enter through handleNotification(), whose handlers
 * read the current state from TableProxy and pass it to the panel or open a popup; the session's
 * hooks call some popup openers directly. Button answers leave through TableRequests. Each popup
 * has a member slot, and allPopups() gathers the slots for closing and centring. m_playerTurn, set
 * on a turn change, decides whose clock runs.
 */
#include "games/domino_game/view/UserSettingsMediator.h"

#include <QStringList>

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/UserSessionProxy.h"
#include "games/domino_game/game/model/vo/GamblerVO.h"
#include "games/domino_game/view/TableTexts.h"
#include "games/domino_game/view/ViewOfRightField.h"
#include "games/domino_game/view/popup/ButtonsPopup.h"
#include "games/domino_game/view/popup/PopupOfWaiting.h"
#include "games/domino_game/view/popup/PopupOfWaitingWithTime1.h"
#include "games/domino_game/view/popup/PopupWithButton.h"
#include "games/domino_game/view/popup/TextPopup.h"
#include "games/domino_game/view/popup/WaitPopup.h"
#include "kit/ControlButton.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Filters.h"
#include "platform/display/TextField.h"

namespace dom {

namespace {

using AF = ApplicationFacade;

// Positions are worked out in the units of the design container, not in stage pixels.
constexpr double kDesignWidth = 1920;
constexpr double kDesignHeight = 1080;
constexpr QRgb kPopupTextColour = 0xFFFFFF;

// A missing button is skipped. The key is the listener's owner, and the action moves into the
// listener, so whatever it captures has to stay valid as long as the button can be clicked.
void onClick(link::ButtonSimple* button, const void* key, std::function<void()> action) {
    if (!button) return;
    button->addEventListener(platform::eventTypes::click, key,
                             [action = std::move(action)](platform::Event&) { action(); });
}

}  // namespace

// The info label and top layer exist from here on, but the panel is created in onRegister(), which
// is why the methods below test m_panel.
UserSettingsMediator::UserSettingsMediator(platform::Sprite* view, TableRequests requests, const void* tweenOwner)
    : platform::Mediator(NAME, view),
      m_view(view),
      m_requests(std::move(requests)),
      m_tweenOwner(tweenOwner),
      m_info(std::make_shared<platform::TextField>()),
      m_topLayer(std::make_shared<platform::Sprite>()) {}

// The text store was given a raw pointer to the label, so it has to let go before the label is
// destroyed.
UserSettingsMediator::~UserSettingsMediator() {
    tableTexts().unregisterObject(m_info.get());
}

std::shared_ptr<TableProxy> UserSettingsMediator::model() const {
    return facade().retrieveProxy<TableProxy>(TableProxy::NAME);
}

// The result can be empty. Callers that must show something fall back to the key or to fixed
// words.
QString UserSettingsMediator::text(const QString& key) const {
    return tableTexts().getString(kResources, key);
}

void UserSettingsMediator::onRegister() {
    if (!m_view) return;
    m_panel = std::make_shared<ViewOfRightField>(kDesignHeight, m_requests.leaveTable, m_tweenOwner);
    // The layer takes no mouse input, so clicks pass through to what lies under it.
    m_topLayer->setMouseEnabled(false);
    m_topLayer->setMouseChildren(false);
    m_view->addChild(m_topLayer);
    m_view->addChild(m_panel);

    m_info->setSelectable(false);
    m_info->setMouseEnabled(false);
    m_info->setAutoSize(platform::TextField::AutoSize::Left);
    platform::TextFormat format;
    format.color = 0xFFFFFF;
    m_info->setDefaultTextFormat(format);
    platform::DropShadowFilter shadow;
    m_info->setFilters({shadow});
    m_info->setPosition(10, 0);
    // Registered without a text key, unlike a caption: the words are put in by setInfoText().
    tableTexts().registerObject(m_info.get(), 24);
    m_info->setText(QString());
    // In front of the line of play, under the racks and popups.
    m_view->addChild(m_info);
    // This also sends the panel's width over the bus. TableScreen registers TableMediator before
    // this mediator, so it is already there.
    layOut();
    showPoints();
    showScores();
}

// A name needs both an entry here and a branch in handleNotification() to have an effect.
QStringList UserSettingsMediator::listNotificationInterests() const {
    return {AF::NEW_HAND,
            AF::UPDATE_TIME_ON_REJOIN,
            AF::ACTIVE_GAMBLER_CHANGED,
            AF::TIME_BANK_CHANGE,
            AF::DATA_CHANGED,
            AF::GAMBLERS_CHANGED,
            AF::GAMBLERS_POINT_CHANGE,
            AF::GAMBLERS_SCORE_CHANGE,
            AF::RESERVE_STATUS_CHANGED,
            AF::OPPONENT_IS_IN_RESERVE,
            AF::GAME_LOCKED,
            AF::HAND_FINISHED,
            AF::GAME_OVER,
            AF::DOUBLE_CLICKED,
            AF::DOUBLE_REQUEST,
            AF::DOUBLE_APPROVED,
            AF::REPEAT_REFUSED,
            AF::GAME_DESPOSSED,
            AF::SERVER_OFFLINE,
            AF::INSUFFICIENT_FUNDS,
            AF::OPEN_TRY_AGAIN_POPUP,
            AF::CONNECTION_OFFLINE,
            AF::CONNECTION_ONLINE,
            AF::OPPONENT_DISCONNECTED,
            AF::OPPONENT_CONNECTED,
            AF::CLOSE_POPUP,
            AF::GLOBAL_RESET,
            AF::REORDER,
            AF::STAGE_RESIZE,
            AF::UPDATE_USER_AVATAR,
            AF::UPDATE_OPPONENT_AVATAR,
            AF::UNKNOWN_ERROR,
            AF::INVALID_REQUEST};
}

// The model is fetched once per notification and may be null, so the branches that use it test it
// first, as do the handlers they call.
void UserSettingsMediator::handleNotification(const platform::Notification& n) {
    const QString& name = n.name();
    const auto table = model();
    if (name == AF::NEW_HAND) {
        removePopUps();
        // The old popups go at once, while the names are read after a delay, from whatever players
        // the model holds by then. reset() cancels the pending call.
        m_nameRefresh.callLater(500, [this] { showNames(); });
    } else if (name == AF::UPDATE_TIME_ON_REJOIN) {
        // After the whole table state has been applied.
        m_clockRestart.callLater(1, [this] { updateGamblerTimeOnRejoin(); });
    } else if (name == AF::ACTIVE_GAMBLER_CHANGED) {
        // The pointer form of any_cast gives null instead of throwing when the body is empty or of
        // another type, so an ordinary turn change arrives as false.
        onActiveGamblersChange(std::any_cast<TurnGoesOn>(&n.body()) != nullptr);
    } else if (name == AF::TIME_BANK_CHANGE) {
        onTimeBankChange();
    } else if (name == AF::DATA_CHANGED) {
        onDataChange();
    } else if (name == AF::GAMBLERS_CHANGED) {
        showNames();
    } else if (name == AF::GAMBLERS_POINT_CHANGE) {
        showPoints();
    } else if (name == AF::GAMBLERS_SCORE_CHANGE) {
        showScores();
    } else if (name == AF::RESERVE_STATUS_CHANGED) {
        // When the flag is off the label stays as it is; the next turn change replaces the reserve
        // text.
        if (table && table->reserveRequired()) updateInfoLabel(QStringLiteral("words.playerReserve"));
    } else if (name == AF::OPPONENT_IS_IN_RESERVE) {
        if (!table) return;
        // The opponent's text needs the opponent's flag set and the own flag clear. In the other
        // three combinations the label names whose turn it is.
        if (!table->reserveRequired() && table->reserveRequiredToOpponent())
            updateInfoLabel(QStringLiteral("words.opponentReserve"));
        else
            updateInfoLabel(table->activeGambler() ? QStringLiteral("words.yourTurn")
                                                   : QStringLiteral("words.opponentTurn"));
    } else if (name == AF::GAME_LOCKED) {
        updateInfoLabel(QStringLiteral("words.fish"));
    } else if (name == AF::HAND_FINISHED) {
        onHandFinished();
    } else if (name == AF::GAME_OVER) {
        onGameOver();
    } else if (name == AF::DOUBLE_CLICKED) {
        onDoubleClicked();
    } else if (name == AF::DOUBLE_REQUEST) {
        onDoubleRequest();
    } else if (name == AF::REPEAT_REFUSED) {
        // openTextPopup() does not close what is open, so that has to happen before it.
        removePopUps();
        openTextPopup(m_refusepopUp, QStringLiteral("words.opponentRefused"));
    } else if (name == AF::GAME_DESPOSSED) {
        removePopUps();
        openTextPopup(m_gameDespossedPopup, QStringLiteral("words.gameDespossed"));
    } else if (name == AF::SERVER_OFFLINE) {
        onServerOffline();
    } else if (name == AF::INSUFFICIENT_FUNDS) {
        openMessagePopup(QStringLiteral("words.insufficientBalance"));
    } else if (name == AF::OPEN_TRY_AGAIN_POPUP) {
        openTryAgainPopup();
    } else if (name == AF::CONNECTION_OFFLINE) {
        onOwnLinkLost();
    } else if (name == AF::CONNECTION_ONLINE) {
        onReconnected(true);
    } else if (name == AF::OPPONENT_DISCONNECTED) {
        onOpponentDisconnected();
    } else if (name == AF::OPPONENT_CONNECTED) {
        onReconnected(false);
    } else if (name == AF::CLOSE_POPUP) {
        // The opponent's countdown sends this notification too, when it reaches zero.
        removePopUps();
    } else if (name == AF::GLOBAL_RESET) {
        reset();
    } else if (name == AF::REORDER) {
        // The last index is the front. The parent test makes sure the layer is a child of m_view
        // before its index is changed. As the layer ignores the mouse, raising it does not block
        // the popups' buttons.
        if (m_view && m_topLayer->parent() == m_view) m_view->setChildIndex(m_topLayer.get(), m_view->numChildren() - 1);
    } else if (name == AF::STAGE_RESIZE) {
        layOut();
    }
}

// --- Layout and texts ---

void UserSettingsMediator::layOut() {
    if (!m_panel) return;
    // Back to scale 1 so that height() gives the natural height and not the result of the previous
    // pass. A panel 1200 high and 400 wide gets scale 1080 / 1200 = 0.9, becomes 360 wide and
    // lands at x = 1920 - 360 = 1560.
    m_panel->setScale(1);
    const double h = m_panel->height();
    if (h > 0) m_panel->setScale(kDesignHeight / h);
    m_panel->setPosition(kDesignWidth - m_panel->width(), 0);
    // Sent after scaling, so the width is the one the panel really takes up in the design
    // container.
    sendNotification(AF::TABLE_MEDIATOR_RESIZE_DATA_UPDATE, m_panel->width());
    for (platform::DisplayObject* popup : allPopups()) {
        if (popup && popup->parent())
            popup->setPosition(kDesignWidth / 2 - popup->width() / 2, kDesignHeight / 2 - popup->height() / 2);
    }
}

// Entries are null until their popup is first opened. removePopUps() and layOut() work from this
// list, so a new popup slot has to be added here or it will be neither closed nor centred again.
std::vector<platform::DisplayObject*> UserSettingsMediator::allPopups() const {
    return {m_joinGamePopUp.get(),     m_doublePopup.get(),    m_doubleRecuestedPopup.get(),
            m_gameOverPopup.get(),     m_refusepopUp.get(),    m_gameDespossedPopup.get(),
            m_opponentPopup.get(),     m_opponentLeftGameOver.get(), m_messagePopup.get(),
            m_serverOffline.get(),     m_tryAgainPopup.get(),  m_waitPopup.get(),
            m_waitingPopup.get(),      m_failurePopup.get()};
}

void UserSettingsMediator::setInfoText(const QString& value) {
    m_info->setText(value);
}

// A key without text is shown as the key itself, so the label does not go blank.
void UserSettingsMediator::updateInfoLabel(const QString& key) {
    const QString value = text(key);
    setInfoText(value.isEmpty() ? key : value);
}

void UserSettingsMediator::show(const std::shared_ptr<platform::DisplayObject>& popup) {
    if (!m_view || !popup) return;
    // Black does not read on the frame's dark brown: messages take the white of the waiting
    // popups on the same frame.
    platform::TextField* message = nullptr;
    if (auto* question = dynamic_cast<ButtonsPopup*>(popup.get()))
        message = question->textLabel();
    else if (auto* notice = dynamic_cast<TextPopup*>(popup.get()))
        message = notice->textLabel();
    else if (auto* withOk = dynamic_cast<PopupWithButton*>(popup.get()))
        message = withOk->textLabel();
    // Popups that match none of the casts keep their own colours.
    if (message) message->setTextColor(kPopupTextColour);
    m_view->addChild(popup);
    // Centred by the size it has now: a popup of 400 x 200 goes to 760, 440. Text that changes the
    // size should be set before show(), or the popup stays off centre until the next layOut().
    popup->setPosition(kDesignWidth / 2 - popup->width() / 2, kDesignHeight / 2 - popup->height() / 2);
}

// Takes the popups off the display but keeps them in their slots. Button actions call this during
// a click on the very popup being removed, and the slot keeps it alive until the click is done.
// Timers are not stopped here: callers that need the link countdown ended call stopTimer() as
// well.
void UserSettingsMediator::removePopUps() {
    for (platform::DisplayObject* popup : allPopups()) {
        if (!popup || !popup->parent()) continue;
        // A failure with one popup is traced and the loop goes on, so the others are still closed.
        try {
            popup->parent()->removeChild(popup);
        } catch (const std::exception& error) {
            platform::trace("dom", QStringLiteral("a popup could not be removed: ") + QString::fromUtf8(error.what()));
        }
    }
}

// --- Clocks ---

void UserSettingsMediator::stopAllClocks() {
    if (!m_panel) return;
    // true stands for the own player, gamblerOne, and false for the opponent, gamblerTwo.
    for (bool current : {true, false}) {
        m_panel->stopActionTime(current);
        m_panel->stopTimeBank(current);
    }
}

// Unlike stopAllClocks(), this also hands both sides the full think time, or 0 without a model.
// Each action clock is stopped before its time is rewritten, so a running clock cannot overwrite
// it.
void UserSettingsMediator::stopTimes() {
    if (!m_panel) return;
    const auto table = model();
    const int full = table ? table->gamblersThinkTime() : 0;
    for (bool current : {true, false}) {
        m_panel->stopActionTime(current);
        m_panel->updateUserTime(current, true, 1, full, true);
        m_panel->stopTimeBank(current);
    }
}

// Both sides are stopped first, so that one clock at most runs afterwards. A turn value of 1
// selects the opponent's side, and other values the own side.
void UserSettingsMediator::updateGamblerTime() {
    const auto table = model();
    stopTimes();
    if (!table || !m_panel) return;
    const bool current = m_playerTurn != 1;
    // Without the time bank the mover gets the whole think time, passed both as time left and as
    // full length. With it, the clock starts from the seconds held in the model.
    if (!table->useTimeBank())
        m_panel->startActionTime(current, table->gamblersThinkTime(), table->gamblersThinkTime());
    else
        m_panel->startTimeBank(current, table->seconds(), table->timeBank());
}

void UserSettingsMediator::updateGamblerTimeOnRejoin() {
    const auto table = model();
    stopTimes();
    if (!table || !m_panel) return;
    const bool current = m_playerTurn != 1;
    // 0: the clock stands at its full length until the next turn change.
    if (table->seconds() <= 0) return;
    // The turn is already under way, so the action clock resumes part of the way through. With 12
    // seconds left of 30 it starts as 12 of 30, where updateGamblerTime() would start 30 of 30.
    if (!table->useTimeBank())
        m_panel->startActionTime(current, table->seconds(), table->gamblersThinkTime());
    else
        m_panel->startTimeBank(current, table->seconds(), table->timeBank());
}

void UserSettingsMediator::onTimeBankChange() {
    const auto table = model();
    if (!table || !table->useTimeBank()) return;
    // The mover's own bank is copied into the table's seconds before the restart, because
    // updateGamblerTime() takes the bank clock's start from there.
    const auto& mover = m_playerTurn == 1 ? table->gamblerTwo() : table->gamblerOne();
    if (mover) table->setSeconds(mover->timeBank);
    updateGamblerTime();
}

// --- Turn and data ---

void UserSettingsMediator::onActiveGamblersChange(bool turnGoesOn) {
    const auto table = model();
    if (!table) return;
    // The server's clock did not stop for a refused play: neither does this one.
    const bool keepClock = turnGoesOn && m_playerTurn == 2 && table->activeGambler();
    // Written after keepClock, which needs the turn as it was before this change. 2 is the own
    // player and 1 the opponent.
    m_playerTurn = table->activeGambler() ? 2 : 1;
    // While either side has to draw, the reserve text stays in place of the turn text.
    if (!table->reserveRequired() && !table->reserveRequiredToOpponent())
        updateInfoLabel(table->activeGambler() ? QStringLiteral("words.yourTurn") : QStringLiteral("words.opponentTurn"));
    // In the first game a turn change leaves the double button as it is.
    if (table->gameCount() != 1 && m_panel) m_panel->setDoubleEnabled(table->canUseDouble());
    // A restart would give the player the full think time again, so it is left out when the same
    // turn goes on.
    if (!keepClock) updateGamblerTime();
}

void UserSettingsMediator::onDataChange() {
    // Popups close on new table data even if the model or panel is missing.
    removePopUps();
    const auto table = model();
    if (!table || !m_panel) return;
    if (table->getDouble()) m_panel->setDoubleEnabled(table->canUseDouble());
    m_panel->setBalance(table->balance());
    m_panel->setStake(table->bet());
    m_panel->setMatchId(static_cast<int>(table->gameId()));
    m_panel->setScore(static_cast<int>(table->gameScore()));
    m_panel->setGameCount(table->gameCount());
    m_panel->setDouble(table->getDouble());
    m_panel->setDry(table->dry());
}

// Each name is written by itself, so a player who is not there yet leaves the name on that side
// unchanged.
void UserSettingsMediator::showNames() {
    const auto table = model();
    if (!table || !m_panel) return;
    if (table->gamblerTwo()) m_panel->updateUserName(false, table->gamblerTwo()->name);
    if (table->gamblerOne()) m_panel->updateUserName(true, table->gamblerOne()->name);
}

// Points are written when both players exist, while showScores() handles each side alone.
void UserSettingsMediator::showPoints() {
    const auto table = model();
    if (!table || !m_panel || !table->gamblerOne() || !table->gamblerTwo()) return;
    m_panel->updatePoint(true, static_cast<int>(table->gamblerOne()->points()));
    m_panel->updatePoint(false, static_cast<int>(table->gamblerTwo()->points()));
}

void UserSettingsMediator::showScores() {
    const auto table = model();
    if (!table || !m_panel) return;
    if (table->gamblerOne()) m_panel->updateScore(true, static_cast<int>(table->gamblerOne()->score()));
    if (table->gamblerTwo()) m_panel->updateScore(false, static_cast<int>(table->gamblerTwo()->score()));
}

// --- Doubling ---

void UserSettingsMediator::onDoubleClicked() {
    const auto table = model();
    // Switched off at once, so a second click cannot send another request while the first one
    // waits for its answer.
    if (m_panel) m_panel->setDoubleEnabled(false);
    removePopUps();
    if (table && m_requests.requestDouble) m_requests.requestDouble(table->doubleValue());
    openWaitForDoubleAnswerPopup();
}

void UserSettingsMediator::openWaitForDoubleAnswerPopup() {
    const auto table = model();
    const int value = table ? table->doubleValue() : 0;
    // A doubleValue of 4 looks for "doubleAnswer.4" first; if that has no text, the general
    // "words.doubleAnswer" is used.
    QString message = text(QStringLiteral("doubleAnswer.") + QString::number(value));
    if (message.isEmpty()) message = text(QStringLiteral("words.doubleAnswer"));
    m_doubleRecuestedPopup = std::make_shared<TextPopup>();
    m_doubleRecuestedPopup->registerPlain(*m_doubleRecuestedPopup->textLabel());
    m_doubleRecuestedPopup->textLabel()->setText(message);
    m_doubleRecuestedPopup->updateY();
    show(m_doubleRecuestedPopup);
}

void UserSettingsMediator::onDoubleRequest() {
    const auto table = model();
    removePopUps();
    const int value = table ? table->doubleValue() : 0;
    m_doublePopup = std::make_shared<ButtonsPopup>(QString());
    m_doublePopup->registerPlain(*m_doublePopup->textLabel());
    // Two texts are joined: the question and the one for the value, so 4 adds the text of
    // "words.4".
    m_doublePopup->textLabel()->setText(text(QStringLiteral("words.doubleRequest")) + u' ' +
                                        text(QStringLiteral("words.") + QString::number(value)));
    m_doublePopup->updateLayout();
    // Copied into both button actions. This popup can accept or refuse but does not double back,
    // so reDouble is false either way.
    const auto answer = [this](bool yes) {
        if (m_requests.doubleResponse) m_requests.doubleResponse(yes, false);
        removePopUps();
    };
    onClick(m_doublePopup->confirmButton.get(), this, [answer] { answer(true); });
    onClick(m_doublePopup->cancelButton.get(), this, [answer] { answer(false); });
    show(m_doublePopup);
}

// --- Join request and waiting ---

void UserSettingsMediator::openPopUp() {
    // Open popups are closed before the name is checked, so they go even when there is nobody to
    // ask about.
    removePopUps();
    const auto user = facade().retrieveProxy<UserSessionProxy>(UserSessionProxy::NAME);
    const QString asking = user ? user->secondUserName : QString();
    if (asking.isEmpty()) return;
    m_joinGamePopUp = std::make_shared<ButtonsPopup>(QString());
    m_joinGamePopUp->registerPlain(*m_joinGamePopUp->textLabel());
    m_joinGamePopUp->textLabel()->setText(asking + QStringLiteral(" - ") + text(QStringLiteral("words.wantsPlay")) +
                                          QStringLiteral(" !\n") + text(QStringLiteral("words.agree")));
    m_joinGamePopUp->updateLayout();
    // The name is captured by value, so the answer goes to the player named in the question even
    // if secondUserName changes while the popup is open.
    onClick(m_joinGamePopUp->confirmButton.get(), this, [this, asking] {
        if (m_requests.joinGameAnswer) m_requests.joinGameAnswer(asking, true);
        removePopUps();
    });
    onClick(m_joinGamePopUp->cancelButton.get(), this, [this, asking] {
        if (m_requests.joinGameAnswer) m_requests.joinGameAnswer(asking, false);
        removePopUps();
        // After a refusal the player waits for someone else. This has to follow removePopUps(),
        // which would otherwise close the new popup as well.
        openWaitingPopupWithAnimation(QStringLiteral("words.waitingForOpponent2"));
    });
    show(m_joinGamePopUp);
}

void UserSettingsMediator::openWaitingPopup(int seconds, const QString& key) {
    removePopUps();
    m_waitPopup = std::make_shared<WaitPopup>(seconds, key);
    m_waitTime = seconds;
    show(m_waitPopup);
    // A countdown from an earlier call is stopped before the new one starts. With 3 seconds the
    // ticks show 2 and then 1, where waitTick() stops the timer; with 1 or less it does not start.
    m_waitTimer.stop();
    if (m_waitTime > 1) m_waitTimer.start(1000, true, [this] { waitTick(); });
}

void UserSettingsMediator::waitTick() {
    --m_waitTime;
    if (m_waitPopup) m_waitPopup->updateTime(m_waitTime);
    // Counts down to 1 and stays there; the popup stays open.
    if (m_waitTime <= 1) m_waitTimer.stop();
}

// Other popups are left open here, so a caller that wants them gone closes them first.
void UserSettingsMediator::openWaitingPopupWithAnimation(const QString& key) {
    m_waitingPopup = std::make_shared<PopupOfWaiting>(key);
    show(m_waitingPopup);
}

// The name is not used: open popups are closed whoever left.
void UserSettingsMediator::removeWaitingGambler(const QString& /*userName*/) {
    removePopUps();
}

// --- Hand and game end ---

void UserSettingsMediator::onHandFinished() {
    removePopUps();
    const auto table = model();
    if (!table) return;
    // The winner is recognised by name. If gamblerOne is missing the hand counts as lost.
    const bool won = table->gamblerOne() && table->winnerUser() == table->gamblerOne()->name;
    const QString key = won ? QStringLiteral("words.won") : QStringLiteral("words.lost");
    const QString value = text(key);
    // The number of points left follows the result after a space; the text falls back to its key.
    setInfoText((value.isEmpty() ? key : value) + u' ' + QString::number(table->remainedInHand()));
}

void UserSettingsMediator::onGameOver() {
    setInfoText(QString());
    removePopUps();
    const auto table = model();
    // Without a model the game reads as lost, and the popup still opens so that the player can
    // answer.
    const bool won = table && table->gamblerOne() && table->winnerUser() == table->gamblerOne()->name;
    QString message;
    if (won)
        message = text(QStringLiteral("words.hasWon")) + u' ' + ViewOfRightField::number(table->winnerCashAmount()) +
                  QStringLiteral(" GEL !\n") + text(QStringLiteral("words.playAgain"));
    else
        message = text(QStringLiteral("words.hasLost")) + u' ' + text(QStringLiteral("words.playAgain"));
    m_gameOverPopup = std::make_shared<ButtonsPopup>(QString());
    m_gameOverPopup->registerPlain(*m_gameOverPopup->textLabel());
    m_gameOverPopup->textLabel()->setText(message);
    m_gameOverPopup->updateLayout();
    stopAllClocks();
    // The opponent's name is looked up at the click, not when the popup opens, and is empty
    // without a session proxy.
    const auto secondUser = [this] {
        const auto user = facade().retrieveProxy<UserSessionProxy>(UserSessionProxy::NAME);
        return user ? user->secondUserName : QString();
    };
    onClick(m_gameOverPopup->confirmButton.get(), this, [this, secondUser] {
        if (m_requests.playAgain) m_requests.playAgain(secondUser(), true);
        removePopUps();
    });
    // The refusal and the diagnostics line go out before leaveTable(), because leaving can close
    // the page.
    onClick(m_gameOverPopup->cancelButton.get(), this, [this, secondUser] {
        if (m_requests.playAgain) m_requests.playAgain(secondUser(), false);
        removePopUps();
        if (m_requests.diagnostic) m_requests.diagnostic(QStringLiteral("CLOSE TABLE on play again cancel click"));
        if (m_requests.leaveTable) m_requests.leaveTable();
    });
    show(m_gameOverPopup);
}

// --- Links ---

void UserSettingsMediator::openCountdown(bool ownLink) {
    const auto table = model();
    if (!table) return;
    // A countdown replaced in its slot must not act later for a popup no one sees.
    if (m_opponentPopup) m_opponentPopup->stopTimer();
    PopupOfWaitingWithTime1::Actions actions;
    // The weak pointer keeps the popup's callback from holding the model alive; once the model is
    // gone the steps do nothing.
    std::weak_ptr<TableProxy> weakTable = table;
    actions.onStep = [weakTable, ownLink](int left) {
        if (const auto t = weakTable.lock()) {
            if (ownLink)
                t->setDisconnectTime(left);
            else
                t->setDisconnectTimeOpponent(left);
        }
    };
    // The end differs by side: losing the own link for the whole time leaves the table, while a
    // missing opponent just has the popups closed.
    if (ownLink)
        actions.onZero = [this] {
            if (m_requests.leaveTable) m_requests.leaveTable();
        };
    else
        actions.onZero = [this] { sendNotification(AF::CLOSE_POPUP); };
    // The steps above store the time left in the model, so a countdown opened again after a short
    // return carries on from the stored value. Each side has its own time left, but both share one
    // total.
    const int remaining = ownLink ? table->disconnectTime() : table->disconnectTimeOpponent();
    m_opponentPopup = std::make_shared<PopupOfWaitingWithTime1>(
        remaining, table->disconnectTimeTotal(),
        ownLink ? QStringLiteral("words.connectionOffline") : QStringLiteral("words.opponentLeft"), ownLink,
        std::move(actions), m_tweenOwner);
    show(m_opponentPopup);
}

void UserSettingsMediator::onOwnLinkLost() {
    // With the time bank off, a later updateGamblerTime() takes the action clock. Popups are
    // closed before the countdown opens, or it would be removed with them.
    if (const auto table = model()) table->setUseTimeBank(false);
    removePopUps();
    openCountdown(true);
    stopAllClocks();
}

void UserSettingsMediator::onOpponentDisconnected() {
    const auto table = model();
    if (!table) return;
    table->setUseTimeBank(false);
    removePopUps();
    // After the game has ended there is nothing to wait for, so a plain notice replaces the
    // countdown.
    if (table->gameOver()) {
        openTextPopup(m_opponentLeftGameOver, QStringLiteral("words.opponentLeftGameOver"));
    } else {
        openCountdown(false);
    }
    stopAllClocks();
}

void UserSettingsMediator::onReconnected(bool ownLink) {
    // Taking the popup off the display does not end its countdown, which could still reach zero
    // and leave the table.
    if (m_opponentPopup) m_opponentPopup->stopTimer();
    removePopUps();
    // Both sides get their full time back on the panel. For the own link the clock started here is
    // stopped again straight away.
    updateGamblerTime();
    // The rejoin's table state restarts the clocks.
    if (ownLink) stopAllClocks();
}

// --- Messages ---

void UserSettingsMediator::openTextPopup(std::shared_ptr<TextPopup>& slot, const QString& key) {
    // The slot is one of the members in allPopups(), which is how the popup can be closed later.
    // Others are left open, so callers close them first.
    slot = std::make_shared<TextPopup>();
    slot->registerPlain(*slot->textLabel());
    const QString value = text(key);
    slot->textLabel()->setText(value.isEmpty() ? key : value);
    slot->updateY();
    show(slot);
}

void UserSettingsMediator::onServerOffline() {
    removePopUps();
    m_serverOffline = std::make_shared<TextPopup>();
    m_serverOffline->registerPlain(*m_serverOffline->textLabel());
    const QString value = text(QStringLiteral("words.serverIsOffline"));
    // Falls back to readable words here rather than to the key.
    m_serverOffline->textLabel()->setText(value.isEmpty() ? QStringLiteral("Server Is Offline") : value);
    m_serverOffline->updateY();
    show(m_serverOffline);
    stopAllClocks();
}

void UserSettingsMediator::openMessagePopup(const QString& key) {
    removePopUps();
    openTextPopup(m_messagePopup, key);
    m_messagePopup->updateLayout();
}

void UserSettingsMediator::openFailurePopup(const QString& key) {
    removePopUps();
    m_failurePopup = std::make_shared<PopupWithButton>(key);
    // OK is the one button of this popup, and it leaves the table as well as closing the message.
    onClick(m_failurePopup->okButton(), this, [this] {
        removePopUps();
        if (m_requests.leaveTable) m_requests.leaveTable();
    });
    show(m_failurePopup);
}

void UserSettingsMediator::openTryAgainPopup() {
    removePopUps();
    m_tryAgainPopup = std::make_shared<PopupWithButton>(QStringLiteral("words.tryAgain"));
    // Unlike the failure popup, OK just closes the message and the player stays at the table.
    onClick(m_tryAgainPopup->okButton(), this, [this] { removePopUps(); });
    show(m_tryAgainPopup);
}

// --- Reset ---

void UserSettingsMediator::reset() {
    removePopUps();
    // The module left the display: nothing it started may act later.
    if (m_opponentPopup) m_opponentPopup->stopTimer();
    // These timers call back into this object: a late name refresh could write names over the
    // blanks set below, and a late clock restart could set a clock running on the cleared panel.
    m_waitTimer.stop();
    m_nameRefresh.stop();
    m_clockRestart.stop();
    stopAllClocks();
    // Popups and timers are dealt with above this test, so they are cleared even if the panel was
    // never created.
    if (!m_panel) return;
    for (bool current : {true, false}) {
        m_panel->updateUserName(current, QString());
        m_panel->updatePoint(current, 0);
        m_panel->updateScore(current, 0);
    }
    m_panel->setBalance(-1);
    m_panel->setStake(-1);
    m_panel->setScore(-1);
    m_panel->setGameCount(-1);
    m_panel->setMatchId(-1);
    m_panel->resetDoubleDry();
}

}  // namespace dom
