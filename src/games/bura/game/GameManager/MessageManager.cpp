/*
 * Copies the game server's table events into the shared game proxy and announces them, and turns
 * the player's choices into requests. Handlers write the proxy before they send the notification,
 * because many notifications carry no body and the new values can then be found only in the proxy.
 * The flag canDoAction is the gate of a turn: sending a move or pass closes it, and a refusal or a
 * later table event opens it. The flags newHand, isAnswer and isDoubleAnswer record whether the
 * player leads, answers cards or answers a raise. Requests take the hand and table ids from the
 * proxies, so an event that sets them has to come first.
 */
#include "games/bura/game/GameManager/MessageManager.h"

#include <cmath>

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/GameManager/DisplayManager.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/RoomManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/notify.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/game/view/ILobbyView.h"
#include "games/bura/game/view/ITournamentView.h"
#include "games/bura/utils/Utils.h"
#include "games/bura/utils/connection/op/OpCodes.h"
#include "games/bura/utils/connection/op/OpParams.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bura {

using link::Json;
using P = OpParams;
using W = WireValues;

namespace {

// No server list sizes a hand or a table side beyond this.
constexpr int kMaxCards = 10;

const Json& m(const Json& d, const char* name) {
    return W::member(d, name);
}
int I(const Json& d, const char* name) {
    return W::toInt(m(d, name));
}
bool B(const Json& d, const char* name) {
    return W::toBool(m(d, name));
}
// False for a missing member as well as for one sent as null, so callers can keep an old value in
// both cases.
bool has(const Json& d, const char* name) {
    return !m(d, name).is_null();
}

// A count that sizes a list: 0 to 10; a negative, fractional or unreadable count is 0.
int count(const Json& value, const char* what) {
    // All tests run on the double, before the cast, because casting a value outside the range of
    // int is undefined. So 2.5 gives 0 with a trace, 12 gives 10 with a trace, and null gives 0
    // silently.
    const double number = W::toNumber(value);
    if (!std::isfinite(number) || number < 0 || number != std::trunc(number)) {
        if (!value.is_null())
            platform::trace("bura", QStringLiteral("%1: not a count, taken as 0").arg(QLatin1String(what)));
        return 0;
    }
    if (number > kMaxCards) {
        platform::trace("bura", QStringLiteral("%1: %2 is too many, taken as %3")
                                    .arg(QLatin1String(what))
                                    .arg(number)
                                    .arg(kMaxCards));
        return kMaxCards;
    }
    return static_cast<int>(number);
}

// A card list of at most 10 cards.
std::optional<QList<int>> cards(const Json& value, const char* what) {
    // An absent result is passed on as it is, so the proxy can tell "no list" from an empty list.
    // A list that is too long keeps its first 10 cards.
    auto list = W::toIntList(value);
    if (list && list->size() > kMaxCards) {
        platform::trace("bura", QStringLiteral("%1: more than %2 cards, the rest dropped")
                                    .arg(QLatin1String(what))
                                    .arg(kMaxCards));
        list->resize(kMaxCards);
    }
    return list;
}

double money(const Json& value) {
    return Utils::toFixed(W::toNumber(value), 2);
}

// std::any hands a value back only under its exact type, so a receiver must ask for what was put
// in: bool for MOVE_RESPONCE, int for START_TIMER, Json for TABLE_RENEWED.
void send(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

void put(Json& object, int key, Json value) {
    object[std::to_string(key)] = std::move(value);
}

// Without a session, or with an id that is no whole number, the result is 0. Callers do not test
// for it, so the request still goes out with table id 0.
int tableIdNumber() {
    const auto session = Access::userSessionProxy();
    bool ok = false;
    const int id = session ? session->tableID.trimmed().toInt(&ok) : 0;
    return ok ? id : 0;
}

// The common start of the requests that belong to a hand: the hand id of the latest event and the
// table id of the session. Callers add their own fields to the returned object.
Json handParams() {
    const auto game = Access::gameproxy();
    Json p = Json::object();
    put(p, P::HAND_ID, game ? game->handID : 0);
    put(p, P::TABLE_ID, tableIdNumber());
    return p;
}

// The view names cards by text codes and the wire by numbers, so codes are translated just before
// sending.
Json idList(const QStringList& codes) {
    Json list = Json::array();
    for (const int id : CardEnums::getCardIDs(codes)) list.push_back(id);
    return list;
}

void sendRequest(int opCode, const Json& parameters) {
    ServerCommunication::instance().send(opCode, parameters);
}

// Gives the player time to read the message before the return to the lobby, the same pause that
// showYouWonMessage uses.
void closeLater() {
    DelayedReturn::instance().start(DelayedReturn::CLOSE_DELAY_MS, [] { WindowManager::closeWindow(); });
}

}  // namespace

void MessageManager::updateBallance() {
    const auto game = Access::gameproxy();
    ILobbyView* lobby = Access::lobbyView();
    if (!game || !lobby) return;
    // A copy is changed and the stored balance stays as it is. With a minimum of 5 and a balance
    // of 3 the tab shows 5.00. NaN fails the comparison, so it passes through and is shown as 0.00
    // by the last line.
    double value = game->ballance;
    const double minimum = game->limits().minimum;
    if (value < minimum) value = minimum;
    lobby->updateBallanceTab(QString::number(std::isfinite(value) ? value : 0.0, 'f', 2));
}

// --- Join, hand, move and trick ---

void MessageManager::joinGame(const Json& d) {
    const auto game = Access::gameproxy();
    const auto session = Access::userSessionProxy();
    if (!game || !session) return;
    game->canDoAction = true;
    // A new table starts afresh: without this, userLeft would go on ignoring events after an
    // earlier rival had left.
    game->isUserLeft = false;
    game->cardStyle = I(d, "cardBackground");
    game->bgStyle = I(d, "background");
    game->gameOver = false;
    game->ballance = money(m(d, "balance"));
    game->stake = W::toNumber(m(d, "stake"));
    game->scoreCount = I(d, "score");
    game->isThreeOfKindEnabled = B(d, "threeOfAKind");
    game->gameType = I(d, "gameType");
    game->playerRank = m(d, "firstPlayerRank");
    game->rivalRank = m(d, "secondPlayerRank");
    game->isRoyalBuraEnabled = B(d, "isRoyalBura");
    game->player1Avatar = I(d, "player1Avatar");
    game->player2Avatar = I(d, "player2Avatar");
    // The id from the server replaces the one that joinToTable stored from the tapped row. It must
    // be in place before setTableID below, which is given no argument.
    session->tableID = W::toText(m(d, "tableID"));
    game->playerStar = I(d, "firstPlayerStar");
    // The player's own name is taken from the session, as joinLobby stored it. The rival's name
    // comes with tableInfo.
    game->player1Name = session->userName;
    WindowManager::setTableID();
    send(notify::JOINED_INGAME);
    updateBallance();
}

void MessageManager::joinTournament(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->isUserLeft = false;
    game->ballance = money(m(d, "balance"));
    game->stake = W::toNumber(m(d, "stake"));
    game->scoreCount = I(d, "score");
    game->isThreeOfKindEnabled = B(d, "threeOfAKind");
    game->gameType = I(d, "gameType");
    game->playerRank = m(d, "firstPlayerRank");
    game->rivalRank = m(d, "secondPlayerRank");
    game->isRoyalBuraEnabled = B(d, "isRoyalBura");
    // A tournament join brings the move time with it. joinGame leaves the timer alone, and
    // tableInfo supplies it for an ordinary table. The gate canDoAction is not touched here;
    // newHand opens it.
    game->timer = I(d, "time");
    game->playerStar = I(d, "firstPlayerStar");
    send(notify::JOINED_INGAME);
    updateBallance();
}

void MessageManager::tableInfo(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    const Json& t = m(d, "table");
    game->gameOver = false;
    game->stake = W::toNumber(m(t, "Stake"));
    game->limit = W::toNumber(m(t, "Limit"));
    game->player1Name = W::toText(m(t, "Player1Name"));
    // Once this name is set, the delayed check of showWaitingPlayer no longer puts up the waiting
    // form.
    game->player2Name = W::toText(m(t, "Player2Name"));
    game->timer = I(t, "ActionTime");
    game->playertimeBank = I(t, "TimeBank");
    // Keys are matched literally, so tidying the spelling of this one or the next would make the
    // rank read as missing.
    game->playerRank = m(t, "FirstPlayeRankView");
    game->rivalRank = m(t, "SecondPlayeRankView");
    game->player1Avatar = I(t, "Player1Avatar");
    game->player2Avatar = I(t, "Player2Avatar");
    send(notify::TABLE_INFO);
    updateBallance();
}

void MessageManager::ballanceUpdate(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    // Unlike the other handlers, this one leaves the lobby's balance tab alone and only announces
    // the new figure.
    game->ballance = money(m(d, "balance"));
    send(notify::UPDATE_BALLANCE);
}

void MessageManager::newHand(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    game->gameStarted = true;
    game->isTournament = false;
    game->gameOver = false;
    game->handID = I(d, "handID");
    game->handState = I(d, "handState");
    game->isCurrent = B(d, "isCurrent");
    game->trumpCard = I(d, "trumpCard");
    game->playerCards = cards(m(d, "cards"), "dealt cards");
    game->playerbuttons = W::toIntList(m(d, "buttons"));
    game->isBura = B(d, "isBura");
    // This describes the cards of the hand, while isRoyalBuraEnabled, set on joining, is the rule
    // of the table. The three-of-a-kind pair of flags is split in the same way.
    game->isRoyalBura = B(d, "isRoyalBura");
    game->isThreeOfKind = B(d, "isThreeOfKind");
    // Marks a fresh trick that the player may lead. It falls when the server accepts a move or
    // pass, or when the rival acts.
    game->newHand = true;
    game->canDouble = B(d, "canDoDoubleAction");
    game->isAnswer = false;
    // Puts the raise level back to the start, so the first reply handled by sendDoubleResponce
    // sets it to 2.
    game->doubleAction = 0;
    game->playertimeBank = I(d, "firstPlayerTimeBank");
    game->rivaltimeBank = I(d, "secondPlayerTimeBank");
    game->wholeTimeBank = I(d, "wholeTimeBank");
    game->gameState = I(d, "stateEnums");
    game->rivalStar = I(d, "secondPlayerStar");
    send(notify::NEW_HAND);
    updateBallance();
}

// A refused lead is still a lead: the fresh-trick flag stays, or the player could never lead again.
void MessageManager::actionRefused() {
    const auto game = Access::gameproxy();
    if (!game) return;
    // sendMove and sendPass closed the gate when they sent, so a refused player needs it open to
    // try again.
    game->canDoAction = true;
    game->isCurrent = true;
    RoomManager::blockPlayerLocally(true);
}

void MessageManager::moveResponce(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->gameState = I(d, "stateEnums");
    if (B(d, "bool")) {
        // Changed only on acceptance. After a refusal the old value must survive, because the same
        // cards may be played again as a lead.
        game->newHand = false;
        game->rivalMoved = false;
        send(notify::MOVE_RESPONCE, B(d, "isCalculate"));
    } else {
        platform::trace("bura", QStringLiteral("the server did not take the move"));
        actionRefused();
    }
    updateBallance();
}

void MessageManager::passResponce(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->gameState = I(d, "stateEnums");
    if (B(d, "bool")) {
        // Follows the same rule as moveResponce: the fresh-trick flag falls only when the server
        // has taken the pass.
        game->newHand = false;
        send(notify::PASS_RESPONCE);
    } else {
        platform::trace("bura", QStringLiteral("the server did not take the pass"));
        actionRefused();
    }
    updateBallance();
}

void MessageManager::moveAction(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    game->gameOver = false;
    game->handID = I(d, "handID");
    game->isCurrent = B(d, "isCurrent");
    game->gameState = I(d, "stateEnums");
    game->rivalCards = cards(m(d, "cards"), "rival's cards");
    game->playerbuttons = W::toIntList(m(d, "buttons"));
    game->isBura = B(d, "isBura");
    game->isRoyalBura = B(d, "isRoyalBura");
    game->isThreeOfKind = B(d, "isThreeOfKind");
    game->canDouble = B(d, "canDoDoubleAction");
    game->newHand = false;
    // The rival's cards now lie on the table, so the player's next move answers them.
    // isDoubleAnswer is cleared because this is an answer with cards and not to a raise.
    game->isAnswer = true;
    game->isDoubleAnswer = false;
    send(notify::MOVE_ACTION);
    updateBallance();
}

// Announced as a move, but with isAnswer false, since there is nothing to beat. The buttons,
// isCurrent, gameState and isThreeOfKind are not read from this event and keep their values from
// the one before.
void MessageManager::isBura(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    game->gameOver = false;
    game->handID = I(d, "handID");
    game->rivalCards = cards(m(d, "cards"), "rival's bura");
    game->isBura = B(d, "isBura");
    game->isRoyalBura = B(d, "isRoyalBura");
    game->newHand = false;
    game->canDouble = B(d, "canDoDoubleAction");
    game->isAnswer = false;
    game->isDoubleAnswer = false;
    send(notify::MOVE_ACTION);
    updateBallance();
}

void MessageManager::passAction(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    game->handID = I(d, "handID");
    game->playerbuttons = W::toIntList(m(d, "buttons"));
    game->canDouble = B(d, "canDoDoubleAction");
    game->newHand = false;
    game->isAnswer = false;
    game->isDoubleAnswer = false;
    game->gameState = I(d, "stateEnums");
    QList<int> rival;
    // In game type 1 the member "cards" is only a number: 2 gives the list 0, 0, which has the
    // right length but names no card. In type 2 it is a list of the cards themselves. Any other
    // type leaves the list empty, so unlike after moveAction rivalCards always holds a list here.
    if (game->gameType == 1)
        rival = QList<int>(count(m(d, "cards"), "passed cards"), 0);
    else if (game->gameType == 2)
        rival = cards(m(d, "cards"), "passed cards").value_or(QList<int>());
    game->rivalCards = rival;
    send(notify::PASS_ACTION);
    updateBallance();
}

void MessageManager::gamblerCards(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    game->gameOver = false;
    game->handID = I(d, "handID");
    game->isCurrent = B(d, "isCurrent");
    game->playerCards = cards(m(d, "cards"), "drawn cards");
    game->isBura = B(d, "isBura");
    game->isRoyalBura = B(d, "isRoyalBura");
    game->isThreeOfKind = B(d, "isThreeOfKind");
    game->playerbuttons = W::toIntList(m(d, "buttons"));
    // The draw ends the last trick, so the next move can be a lead again, just as after newHand.
    game->newHand = true;
    game->canDouble = B(d, "canDoDoubleAction");
    game->isAnswer = false;
    game->isDoubleAnswer = false;
    game->cardCount = I(d, "cardsCount");
    game->gameState = I(d, "stateEnums");
    send(notify::GAMBLER_CARDS);
    updateBallance();
}

void MessageManager::subWin(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    game->gameOver = false;
    game->playerbuttons = W::toIntList(m(d, "buttons"));
    game->canDouble = B(d, "canDoDoubleAction");
    game->isAnswer = false;
    game->isDoubleAnswer = false;
    // One value serves twice: it becomes the turn flag and is also the body of the notification.
    game->isCurrent = B(d, "bool");
    game->gameState = I(d, "stateEnums");
    send(notify::SUB_WIN, game->isCurrent);
    updateBallance();
}

void MessageManager::finished(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    // The end of a hand is not yet the end of the match: gameOver becomes true only if the event
    // says so.
    game->gameOver = B(d, "bool");
    game->winAmount = I(d, "winAmount");
    game->handScore = I(d, "handScore");
    game->playerScore = I(d, "firstPlayerGameScore");
    game->rivalScore = I(d, "secondPlayerGameScore");
    game->hasWon = I(d, "isWinner");
    game->canDouble = B(d, "canDoDoubleAction");
    // Splitting an empty text gives a list with one empty entry and not an empty list, so
    // receivers must be ready for that entry.
    game->flopCards = W::toText(m(d, "flopCards")).split(u'|');
    game->totalScore = I(d, "cardsScore");
    game->isAnswer = false;
    game->isDoubleAnswer = false;
    game->gameState = I(d, "stateEnums");
    send(notify::FINISHED);
    updateBallance();
}

void MessageManager::win(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    // The member "bool" means something different in each event. Here it fills isTournament, while
    // finished reads gameOver from it.
    game->isTournament = B(d, "bool");
    game->playerScore = I(d, "firstPlayerGameScore");
    game->rivalScore = I(d, "secondPlayerGameScore");
    send(notify::WIN);
    updateBallance();
}

// --- Double, clock and rejoin ---

void MessageManager::sendDoubleResponce(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->gameState = I(d, "stateEnums");
    // Moves the raise level one step up within 2 to 6. From 0 or 1 it becomes 2, from 2 it becomes
    // 3, from 5 it becomes 6, and 6 stays. A value outside the range, such as 7, starts again at
    // 2.
    int level = game->doubleAction;
    if (level >= 2 && level <= 5) ++level;
    if (level <= 1 || level > 6) level = 2;
    game->doubleAction = level;
    send(notify::DOUBLE_RESPONCE, B(d, "bool"));
}

void MessageManager::doubleOffer(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    game->offerEnum = I(d, "actionType");
    game->playerbuttons = W::toIntList(m(d, "buttons"));
    game->canDouble = B(d, "canDoDoubleAction");
    game->isAnswer = true;
    // sendDouble reads this flag to mark a counter-raise as an answer, so it has to be set before
    // the player can press a button.
    game->isDoubleAnswer = true;
    // The rival's level becomes the current one. After an offer of 3, sendDoubleResponce therefore
    // moves the player's own raise on to 4.
    game->doubleAction = game->offerEnum;
    game->gameState = I(d, "stateEnums");
    send(notify::DOUBLE_OFFER);
    updateBallance();
}

void MessageManager::offerConfirmed(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->canDoAction = true;
    game->isConfirm = B(d, "isConfirm");
    game->playerbuttons = W::toIntList(m(d, "buttons"));
    game->canDouble = B(d, "canDoDoubleAction");
    game->isCurrent = B(d, "isCurrent");
    game->isAnswer = true;
    // The raise is settled, so a later sendDouble counts as a new offer and not as an answer.
    game->isDoubleAnswer = false;
    game->gameState = I(d, "stateEnums");
    send(notify::OFFER_CONFIRMED);
    updateBallance();
}

void MessageManager::timeBank(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->isMyTimeBank = B(d, "timeBankStart");
    // The event brings the time bank of one side only, and the other side's value must stay as it
    // was.
    if (game->isMyTimeBank)
        game->playertimeBank = I(d, "timeBank");
    else
        game->rivaltimeBank = I(d, "timeBank");
    game->wholeTimeBank = I(d, "wholeTimeBank");
    send(notify::TIME_BANK);
    updateBallance();
}

void MessageManager::startTimer(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    // wholeTime belongs to the clock that starts now, while timer keeps the table's move time.
    // After a rejoin both begin with the same value.
    game->wholeTime = I(d, "time");
    game->restoreTime = I(d, "restoreTime");
    send(notify::START_TIMER, I(d, "startTimer"));
    updateBallance();
}

void MessageManager::reJoinToTable(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    // The whole table state sits in this nested record, under capitalised names that differ from
    // those of the ordinary events. A field added to those events needs its own line here to
    // survive a lost link.
    const Json& r = m(d, "rejoinObj");
    game->gameOver = false;
    game->isUserLeft = false;
    game->ballance = money(m(r, "Balance"));
    game->cardStyle = I(r, "CardBackgroundColor");
    game->bgStyle = I(r, "Background");
    game->playerbuttons = W::toIntList(m(r, "Buttons"));
    game->playerCards = cards(m(r, "GamblerCards"), "restored hand");
    game->cardCount = I(r, "CardsCount");
    game->playerScore = I(r, "FirstPlayerGameScore");
    game->rivalScore = I(r, "SecondPlayerGameScore");
    game->playerRank = m(r, "FirstPlayerRank");
    game->rivalRank = m(r, "SecondPlayerRank");
    game->playertimeBank = I(r, "FirstPlayerTimeBank");
    game->rivaltimeBank = I(r, "SecondPlayerTimeBank");
    game->player1Name = W::toText(m(r, "UserName"));
    game->player2Name = W::toText(m(r, "SecondPlayerUserName"));
    game->gameType = I(r, "GameTypeId");
    game->handID = I(r, "HandId");
    game->handScore = I(r, "HandScore");
    // The score of the hand also serves as the raise level: a restored score of 4 means that the
    // next accepted raise goes to 5.
    game->doubleAction = game->handScore;
    game->handState = I(r, "HandState");
    game->isCurrent = B(r, "IsCurrent");
    game->actionCards = cards(m(r, "PlayerActionCards"), "restored table cards");
    game->actionCards2 = cards(m(r, "SavedCards"), "restored answered cards");
    game->trumpCard = I(r, "TrumpCard");
    // Goes through count because this number sizes the rival's hand; a damaged value cannot create
    // a huge or negative one.
    game->rivalCardsCount = count(m(r, "SecondPlayerCardsCount"), "rival's restored hand");
    game->timer = I(r, "Time");
    game->wholeTime = game->timer;
    game->restoreTime = I(r, "CurrentActionTime");
    game->isAnswer = B(r, "IsAnswer");
    game->isDoubleAnswer = B(r, "IsContrOffer");
    game->canDouble = B(r, "CanDoubleAction");
    game->isRoyalBuraEnabled = B(r, "IsRoyalBura");
    game->gameState = I(r, "ActionInfo");
    game->playerStar = I(r, "FirstPlayerStar");
    game->rivalStar = I(r, "SecondPlayerStar");
    game->wholeTimeBank = I(r, "TimeBank");
    game->stake = W::toNumber(m(r, "Stake"));
    game->scoreCount = I(r, "TableScore");
    game->isThreeOfKindEnabled = B(r, "ThreeOfAKind");
    game->firstPlayerStackCards = I(r, "FirstPlayerTakenCardsCount");
    game->secondPlayerStackCards = I(r, "SecondPlayerTakenCardsCount");
    // Set without asking the server, so a restored turn can be played as a lead.
    game->newHand = true;
    // The restored turn may be played: a gate closed before the link was lost opens again.
    game->canDoAction = true;
    // On the player's turn the cards on the table are added to the rival's count: 1 in hand and 2
    // on the table give 3. A missing table list adds 0, and the sum stops at 10.
    if (game->isCurrent) {
        const int onTable = static_cast<int>(game->actionCards.value_or(QList<int>()).size());
        game->rivalCardsCount = std::min(kMaxCards, game->rivalCardsCount + onTable);
    }
    send(notify::RESTORE);
    updateBallance();
}

// --- Rematch, rival presence, wait list, token and tournament ---

void MessageManager::finishForm(const Json&) {
    send(notify::FINISH_FORM);
    updateBallance();
}

void MessageManager::offerConfirmationResponce(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    game->rematchObj = d;
    // A missing or zero state keeps the previous one, so a reply without this field does not wipe
    // the state of the game.
    if (has(d, "stateEnums") && I(d, "stateEnums") != 0) game->gameState = I(d, "stateEnums");
    game->currency = 1;
    const Json& table = m(d, "rematchTable");
    // The limits are replaced only if the reply brings them. Otherwise those stored by joinLobby
    // stay in use for the rematch form.
    if (has(table, "LimitViews")) game->currencyLimits = m(table, "LimitViews");
    if (has(table, "RuleViews")) game->createTableLimits = m(table, "RuleViews");
    send(notify::OFFER_CONFIRM_RESP, d);
    updateBallance();
}

void MessageManager::rivalNotAgrees(const Json& d) {
    // Uses the same notification as offerConfirmationResponce but leaves the proxy alone, so
    // receivers can tell the two apart only by the body.
    send(notify::OFFER_CONFIRM_RESP, d);
    updateBallance();
}

void MessageManager::rematchNewGameResponce(const Json& d) {
    if (const auto game = Access::gameproxy()) {
        // The scores go to zero before the notification, so whoever redraws the table on hearing
        // it finds the new match at 0 to 0.
        game->playerScore = 0;
        game->rivalScore = 0;
    }
    send(notify::TABLE_RENEWED, d);
    updateBallance();
}

void MessageManager::newGameRules(const Json& d) {
    if (const auto game = Access::gameproxy()) game->gameOver = false;
    send(notify::NEW_TABLE_RULES, Json(m(d, "rematchTable")));
    updateBallance();
}

void MessageManager::restartGame(const Json& d) {
    const auto session = Access::userSessionProxy();
    if (!session) return;
    // Window type and table id are set before the new login, so an error that answers it is judged
    // by the rules of the game window and not by those of the lobby.
    session->windowType = Config::GAME;
    session->tableID = W::toText(m(d, "tableID"));
    ServerCommunication::instance().authentificate(session->userName);
}

void MessageManager::userLeft(const Json& d) {
    const auto game = Access::gameproxy();
    // After a win by the rival's leaving has been marked, a further event would replace that
    // message, so it is ignored.
    if (!game || game->isUserLeft) return;
    // True means the rival is gone for good: the text is shown and the table closes by itself.
    // False means a lost link, which only pauses the game and may be undone by userLeave.
    if (B(d, "bool")) {
        DisplayManager::HideButtons();
        MessageBoxManager::showTextMessage(QStringLiteral("errors.userLeft"));
        closeLater();
    } else if (MessageBoxManager::showsMatchEndForm()) {
        // After the match the form's question still stands: the countdown would take its place.
        platform::trace("bura", QStringLiteral("the rival's link dropped after the match: the form stays"));
    } else {
        // Remembers that the pause was made here, so userLeave undoes it only in that case.
        game->rivalAway = true;
        // The argument false takes the controls away; true, as in userLeave and actionRefused,
        // gives them back.
        RoomManager::blockPlayerLocally(false);
        DisplayManager::StopTimers();
        DisplayManager::HideButtons();
        MessageBoxManager::showUserLeft(d);
    }
    updateBallance();
}

void MessageManager::userLeave(bool left) {
    const auto game = Access::gameproxy();
    if (!left && game) {
        // Without this check a return that no pause preceded would bring back buttons and controls
        // at a moment when the player may not be allowed to act.
        if (game->rivalAway) {
            game->rivalAway = false;
            DisplayManager::RestoreButtons();
            RoomManager::blockPlayerLocally(true);
        }
        // Runs whether or not a pause was recorded, and hides nothing but the reconnect countdown.
        MessageBoxManager::hideUserLeft();
    }
    updateBallance();
}

void MessageManager::startGameOffer(const Json& d) {
    send(notify::GAME_OFFER, Json(m(d, "userDetails")));
    updateBallance();
}

void MessageManager::removeFromWaitList(const Json& d) {
    // Applicants are identified by user name, since this event brings no other key that is read
    // here.
    MessageBoxManager::removePlayerFromWaitList(W::toText(m(d, "userName")));
    updateBallance();
}

void MessageManager::cancellJoinRequest(const Json& d) {
    MessageBoxManager::removePlayerFromWaitList(W::toText(m(d, "userName")));
}

void MessageManager::sessionUpdate(const Json& d) {
    const auto session = Access::userSessionProxy();
    if (!session) return;
    session->setTokenId(W::toText(m(d, "session")));
    WindowManager::setTableID();
}

void MessageManager::setTournamentInfo(const Json& d) {
    // The screen is switched first and the view looked up afterwards, so a view that comes into
    // being with the switch also gets the data.
    if (const auto mediator = Access::gameMediator()) mediator->showTournament();
    if (ITournamentView* view = Access::tournamentView()) view->updateView(d);
    updateBallance();
}

void MessageManager::invalidateTournamentInfo(const Json& d) {
    // Refreshes a tournament view that already exists. Unlike setTournamentInfo it does not switch
    // the screen, so the player stays where they are.
    if (ITournamentView* view = Access::tournamentView()) view->updateView(d);
    updateBallance();
}

void MessageManager::onTournamentUpdate(const Json& d) {
    if (ITournamentView* view = Access::tournamentView())
        view->setRegistrationState(I(d, "registrationState"));
    // The event brings only the registration state, so the remaining details are asked for again
    // and arrive with a later reply.
    ServerCommunication::instance().requestTournamentInfo();
    updateBallance();
}

// --- Requests ---

void MessageManager::sendMove(const QStringList& cardCodes, bool isAnswer) {
    const auto game = Access::gameproxy();
    // A closed gate means that a move or pass is already on its way, so a second tap sends
    // nothing. An empty selection is dropped too, and the gate stays open.
    if (!game || !game->canDoAction || cardCodes.isEmpty()) return;
    game->isAnswer = isAnswer;
    Json p = handParams();
    put(p, P::CARDS, idList(cardCodes));
    put(p, P::BOOL, isAnswer);
    sendRequest(OpCodes::MOVE, p);
    // Closed until the server reacts: actionRefused opens it after a refusal, and later table
    // events such as moveAction or gamblerCards open it as play goes on.
    game->canDoAction = false;
}

void MessageManager::sendPass(const QStringList& cardCodes) {
    const auto game = Access::gameproxy();
    // Shares its gate with sendMove, so a turn can send a move or a pass but not both.
    if (!game || !game->canDoAction || cardCodes.isEmpty()) return;
    Json p = handParams();
    put(p, P::CARDS, idList(cardCodes));
    sendRequest(OpCodes::PASS, p);
    game->canDoAction = false;
}

void MessageManager::sendScore() {
    // Neither tests nor closes the gate, so the score can be sent while a move is still
    // unanswered. sendContinue, sendDouble and sendOfferConfirmation work the same way.
    sendRequest(OpCodes::SCORE, handParams());
}

void MessageManager::sendContinue() {
    sendRequest(OpCodes::CONTINUE, handParams());
}

void MessageManager::sendDouble(int level) {
    const auto game = Access::gameproxy();
    Json p = handParams();
    put(p, P::ACTION_TYPE, level);
    // True while the rival's raise is open: doubleOffer or a rejoin sets the flag, and events such
    // as offerConfirmed clear it. Without a game proxy it is false.
    put(p, P::IS_ANSWER, game && game->isDoubleAnswer);
    sendRequest(OpCodes::OFFER_ACTION, p);
}

void MessageManager::sendOfferConfirmation(bool accept) {
    Json p = handParams();
    put(p, P::IS_CONFIRM, accept);
    sendRequest(OpCodes::OFFER_CONFIRMATION, p);
}

void MessageManager::wantsReplay(bool wants) {
    // Carries no hand or table id, unlike the requests made during a hand. sendAnswerToPlay sends
    // the same single field, and only the operation code tells the two questions apart.
    Json p = Json::object();
    put(p, P::PLAY_AGAIN_OFFER_CONFIRMATION, wants);
    sendRequest(OpCodes::REMATCH_GAME, p);
}

void MessageManager::sendAnswerToPlay(bool wants) {
    Json p = Json::object();
    put(p, P::PLAY_AGAIN_OFFER_CONFIRMATION, wants);
    sendRequest(OpCodes::CHANGE_RULES, p);
}

void MessageManager::renewRules() {
    sendRequest(OpCodes::CHANGE_RULES_AGAIN, Json::object());
}

void MessageManager::sendWaitCancel() {
    Json p = Json::object();
    // This is the id that joinToTable stored when the ask was sent.
    put(p, P::TABLE_ID, tableIdNumber());
    // The ask went to the table server: in the lobby its cancel goes there too.
    ServerCommunication::instance().send(OpCodes::CANCEL_JOIN_REQUEST, p, link::AppConnection::GAME_SERVER);
}

void MessageManager::sendOfferAnswer(const Json& answer) {
    Json p = Json::object();
    put(p, P::TABLE_ID, tableIdNumber());
    put(p, P::BOOL, W::toBool(m(answer, "confirm")));
    // The name tells the server which of several applicants is meant. toStdString yields UTF-8,
    // the encoding that JSON text needs.
    put(p, P::USER_NAME, W::toText(m(answer, "userName")).toStdString());
    sendRequest(OpCodes::JOIN_TABLE_CONFIRMATION, p);
    updateBallance();
}

void MessageManager::tournamentFilter(const QString& type, bool ended, bool cancelled, bool regOpen,
                                      bool regEnded, const QString& overrideType) {
    // With all four flags set the list is 5, 6, 2, 3; a flag that is off shortens it. The list
    // reaches the server only for "sitAndGoF", "filter" and names not known here, as the other
    // types replace it.
    Json states = Json::array();
    if (ended) states.push_back(5);
    if (cancelled) states.push_back(6);
    if (regOpen) states.push_back(2);
    if (regEnded) states.push_back(3);
    const Json none = Json::array({-1, -1, -1, -1});
    // A kind that stays at -1 is not asked for. The branches below raise only those that the type
    // names.
    int guaranteed = -1, freeRoll = -1, regular = -1, sitAndGo = -1, isAll = -1;
    Json tournamentState = states;
    // Raises one kind by its name. A free roll gets 2 here but 1 under the type "all", so the two
    // routes must not be merged. An unknown name leaves every kind at -1.
    const auto byType = [&](const QString& t) {
        if (t == QLatin1String("guaranteed"))
            guaranteed = 1;
        else if (t == QLatin1String("freeRoll"))
            freeRoll = 2;
        else if (t == QLatin1String("regular"))
            regular = 1;
        else if (t == QLatin1String("sitAndGo") || t == QLatin1String("sitAndGoF"))
            sitAndGo = 1;
    };
    if (type == QLatin1String("guaranteed") || type == QLatin1String("freeRoll") ||
        type == QLatin1String("regular") || type == QLatin1String("sitAndGo")) {
        // For "freeRoll" this sends 2 for that kind, -1 for the other kinds and a state list of
        // four -1 values, so the caller's flags drop out.
        byType(type);
        tournamentState = none;
    } else if (type == QLatin1String("sitAndGoF")) {
        sitAndGo = 1;
    } else if (type == QLatin1String("all")) {
        guaranteed = 1;
        freeRoll = 1;
        tournamentState = none;
    } else if (type == QLatin1String("all2")) {
        isAll = 1;
        tournamentState = none;
    } else if (type == QLatin1String("filter")) {
        // The only route that combines a kind with chosen states: overrideType "regular" with only
        // regOpen set sends regular 1 and the state list 2.
        byType(overrideType);
    }
    Json p = Json::object();
    put(p, P::GUARANTEED, guaranteed);
    put(p, P::FREE_ROLL, freeRoll);
    put(p, P::REGULAR, regular);
    put(p, P::SIT_AND_GO, sitAndGo);
    put(p, P::TOURNAMENT_STATE, tournamentState);
    put(p, P::IS_ALL, isAll);
    sendRequest(OpCodes::TOURNAMENT_FILTER, p);
}

}  // namespace bura
