/*
 * Stores the state of the running game and announces writes on the notification bus. A setter here
 * fills its field before it posts, so a handler that reads the proxy back gets the new value.
 * Apart from the table style and the resumed turn, the posts carry no body, and reading back is
 * the way to learn what was written.
 */
#include "games/domino_game/game/model/TableProxy.h"

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/controller/ServerData.h"

namespace dom {

TableProxy::TableProxy() : platform::Proxy(NAME) {}

void TableProxy::addStone(const link::Json& record) {
    if (record.is_null()) return;
    StonePtr stone = ServerData::tableStone(record);
    // When no stone can be built, the previous last stone stays and nothing is posted.
    if (!stone) return;
    m_lastStone = stone;
    // This must come before the post, so that handlers of the last-stone change already find the
    // spinner known. The flag is only raised here; an ordinary stone leaves it as it was.
    if (stone->isCenter) GameController::instance().setIsCenter(true);
    sendNotification(ApplicationFacade::LAST_STONE_CHANGED);
}

void TableProxy::resetGamblers() {
    // Listeners are not told of this; passing null to setGamblerOne() or setGamblerTwo() clears a
    // player with a post.
    m_gamblerOne.reset();
    m_gamblerTwo.reset();
}

void TableProxy::setStoneStyle(int value) {
    m_stoneStyle = value;
    sendNotification(ApplicationFacade::STONE_STYLE_CHNGE);
}

void TableProxy::setBgStyle(int value) {
    m_bgStyle = value;
    sendNotification(ApplicationFacade::TABLE_STYLE_CHNGE, value);
}

void TableProxy::setReservCount(int value) {
    m_reservCount = value;
    sendNotification(ApplicationFacade::RESERVE_CHAGED);
}

void TableProxy::setActiveGambler(bool value) {
    m_activeGambler = value;
    sendNotification(ApplicationFacade::ACTIVE_GAMBLER_CHANGED);
}

void TableProxy::resumeOwnTurn() {
    m_activeGambler = true;
    // The notification is the same as in setActiveGambler(true); only the body tells a resumed
    // turn from a new one.
    sendNotification(ApplicationFacade::ACTIVE_GAMBLER_CHANGED, TurnGoesOn{});
}

void TableProxy::setReserveRequired(bool value) {
    m_reserveRequired = value;
    sendNotification(ApplicationFacade::RESERVE_STATUS_CHANGED);
}

void TableProxy::setReserveRequiredToOpponent(bool value) {
    m_reserveRequiredToOpponent = value;
    sendNotification(ApplicationFacade::OPPONENT_IS_IN_RESERVE);
}

void TableProxy::setGamblerTwoStonesCount(int value) {
    // Going from 7 to 7 posts nothing, from 7 to 6 posts once. A rack cleared while the count
    // stays the same is therefore not refilled through this setter.
    if (m_gamblerTwoStonesCount == value) return;
    m_gamblerTwoStonesCount = value;
    sendNotification(ApplicationFacade::GAMBLER_TWO_STONES_CHANGED);
}

void TableProxy::setUseTimeBank(bool value) {
    m_useTimeBank = value;
    sendNotification(ApplicationFacade::TIME_BANK_CHANGE);
}

// The opponent's rack is rebuilt from the stored count whenever the balance arrives, which also
// restores it after the racks were cleared and the count did not change.
void TableProxy::setBalance(double value) {
    m_balance = value;
    sendNotification(ApplicationFacade::GAMBLER_TWO_STONES_CHANGED);
}

void TableProxy::setBet(double value) {
    m_bet = value;
    // Seven setters share this notification, so a listener can't tell which field was written.
    // Calling them in a row posts each time, and the earlier handlers still see old values in the
    // fields not yet set.
    sendNotification(ApplicationFacade::DATA_CHANGED);
}

void TableProxy::setGameScore(double value) {
    m_gameScore = value;
    sendNotification(ApplicationFacade::DATA_CHANGED);
}

void TableProxy::setGameCount(double value) {
    m_gameCount = value;
    sendNotification(ApplicationFacade::DATA_CHANGED);
}

void TableProxy::setGameId(double value) {
    m_gameId = value;
    sendNotification(ApplicationFacade::DATA_CHANGED);
}

void TableProxy::setDoubleValue(int value) {
    m_doubleValue = value;
    sendNotification(ApplicationFacade::DATA_CHANGED);
}

void TableProxy::setDouble(bool value) {
    m_double = value;
    sendNotification(ApplicationFacade::DATA_CHANGED);
}

void TableProxy::setDry(bool value) {
    m_dry = value;
    sendNotification(ApplicationFacade::DATA_CHANGED);
}

void TableProxy::setGamblerOne(std::shared_ptr<GamblerVO> value) {
    m_gamblerOne = std::move(value);
    // Both seats share this notification. When the two are set in turn, the first post still shows
    // the previous occupant of the other seat, and null is posted like any other value.
    sendNotification(ApplicationFacade::GAMBLERS_CHANGED);
}

void TableProxy::setGamblerTwo(std::shared_ptr<GamblerVO> value) {
    m_gamblerTwo = std::move(value);
    sendNotification(ApplicationFacade::GAMBLERS_CHANGED);
}

}  // namespace dom
