/*
 * Looks up the notification's type in one table and runs the sequence of calls stored for it.
 * Sequences for the player's own actions at the table lock it and then send a request through
 * MessageManager; the cards move and the buttons settle when the reply comes back as another
 * notification. The sequences hold no state: they read and write the game proxy and the table
 * view, fetched through Access on each run. The order inside a sequence counts, since later calls
 * work on the cards, flags and marks that earlier ones leave behind.
 */
#include "games/bura/game/controller/TableCommand.h"

#include <QHash>

#include <functional>

#include "games/bura/com/Access.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/GameManager/DisplayManager.h"
#include "games/bura/game/GameManager/LobbyManager.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/GameManager/RoomManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/notify.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/game/view/ITableView.h"
#include "platform/Trace.h"
#include "platform/bus/Notification.h"

namespace bura {

using link::Json;
using R = RoomManager;
using D = DisplayManager;

namespace {

// Comes before the request in each sequence that plays, passes, scores, continues, doubles or
// answers an offer, so the player is blocked by the time the request leaves.
void lock() {
    R::blockPlayerLocally(false);
}

// Closing is put off by CLOSE_DELAY_MS, so that a text shown just before it, such as
// errors.userLeft, can still be read.
void closeLater() {
    DelayedReturn::instance().start(DelayedReturn::CLOSE_DELAY_MS, [] { WindowManager::closeWindow(); });
}

// A missing body, or one of another type, turns into a null Json, so the callers can pass a value
// on without a check of their own.
Json jsonBody(const platform::Notification& n) {
    const Json* body = n.bodyAs<Json>();
    return body ? *body : Json();
}

// Face up or down by the game: face down in the three-card game, face up in the five-card
// game, not at all in another.
void byGame(void (*move)(bool)) {
    // Shared by both sides' passes: PASS_RESPONCE hands in the call for the player's cards,
    // PASS_ACTION the one for the rival's.
    const auto game = Access::gameproxy();
    if (!game) return;
    if (game->gameType == 1) move(false);
    else if (game->gameType == 2) move(true);
}

void moveHand() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    CardsArea& cards = view->cardsArea();
    // An empty choice leaves before the rule check, so it doesn't touch the refused list; a choice
    // that canMove turns down is recorded there.
    if (cards.playerChosenCards().isEmpty()) return;
    if (!cards.canMove(game->newHand, game->isBura, game->isRoyalBura, game->isThreeOfKind)) return;
    lock();
    game->isCurrent = false;
    // The cards are still in the hand and still chosen at this point; they go to the table when
    // MOVE_RESPONCE arrives. The second argument tells an answer to the rival's cards from a lead.
    MessageManager::sendMove(cards.playerChosenCards(), cards.rivalMoved());
}

void passHand() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    CardsArea& cards = view->cardsArea();
    // Unlike moveHand, nothing stops an empty choice earlier, so canPass alone decides and an
    // empty list can be sent.
    if (!cards.canPass(game->newHand)) return;
    lock();
    game->isCurrent = false;
    MessageManager::sendPass(cards.playerChosenCards());
}

// Plays the whole hand for a declared combination: kind 0 is bura, 1 royal bura, 2 three of a
// kind. No canMove check is made, so the refused list stays as it was.
void specialHand(int kind) {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    CardsArea& cards = view->cardsArea();
    // Replaces any partial choice and goes round the limit that choose() sets by the rival's cards
    // on the table.
    cards.chooseAllPlayerCards();
    // Three of a kind is sent as a lead even when the rival has moved. With rivalMoved true, kinds
    // 0 and 1 send true and kind 2 sends false.
    const bool answer = kind == 2 ? false : cards.rivalMoved();
    lock();
    game->isCurrent = false;
    MessageManager::sendMove(cards.playerChosenCards(), answer);
}

void moveResponce(bool calculated) {
    const auto game = Access::gameproxy();
    if (!game) return;
    R::updateTableButtons();
    // The cards go face down only for an answer that is not yet calculated outside the five-card
    // game. With isAnswer true and calculated false, gameType 1 gives false and gameType 2 gives
    // true; a lead gives true in either game.
    R::addPlayerCardsToTable(!(game->isAnswer && !calculated && game->gameType != 2));
}

// Handles two forms of reply: "bool" together with "rematchTable", or
// "playAgainOfferConfirmation". A body that is not Json returns before anything changes; with any
// other body the pending answer is cleared first, whatever the fields say.
void offerConfirmResponce(const platform::Notification& n) {
    const Json* r = n.bodyAs<Json>();
    if (!r) return;
    const auto game = Access::gameproxy();
    if (game) game->isAnswer = false;
    const Json& flag = WireValues::member(*r, "bool");
    const Json& table = WireValues::member(*r, "rematchTable");
    const Json& again = WireValues::member(*r, "playAgainOfferConfirmation");
    // After the match a bare no (the table already closed, say by the rival's leaving) still
    // ends it: the won-or-lost form would otherwise stay up with no way off the table.
    if (game && game->gameOver && !flag.is_null() && !WireValues::toBool(flag) && table.is_null() &&
        again.is_null()) {
        platform::trace("bura",
                        QStringLiteral("the play-again answer is a no without rematch rules: the table ends"));
        MessageBoxManager::showTextMessage(QStringLiteral("errors.userLeft"));
        closeLater();
        return;
    }
    // Both fields are needed here. While the match is still on, a bare "bool" without rules
    // matches neither block, so such a reply does no more than clear isAnswer.
    if (!flag.is_null() && !table.is_null()) {
        if (WireValues::toBool(flag)) {
            MessageBoxManager::showReCreateTableMessage(table);
        } else {
            MessageBoxManager::showTextMessage(QStringLiteral("errors.userLeft"));
            closeLater();
        }
    }
    // Tested on its own name, so a yes here opens the form whether or not the rules came along,
    // and a no ends the table as above.
    if (!again.is_null()) {
        if (WireValues::toBool(again)) {
            MessageBoxManager::showReCreateTableMessage(table);
        } else {
            MessageBoxManager::showTextMessage(QStringLiteral("errors.userLeft"));
            closeLater();
        }
    }
}

using Sequence = std::function<void(const platform::Notification&)>;

// Built on the first call and kept for the life of the program. The lambdas capture nothing, so an
// entry can't hold on to a proxy or view that has since been replaced.
const QHash<QString, Sequence>& sequences() {
    static const QHash<QString, Sequence> table = {
        {notify::JOINED_INGAME,
         [](const auto&) {
             // The table goes on screen before the calls that draw on it. Without a mediator this
             // step is skipped and the rest still runs.
             if (const auto mediator = Access::gameMediator()) mediator->showTable();
             D::updateBallance();
             D::updateStake();
             D::showTableID();
             D::updateScoreCount();
             D::showRules();
             D::updateUsernames();
             MessageBoxManager::showWaitingPlayer();
         }},
        {notify::TABLE_INFO,
         [](const auto&) {
             D::updateUsernames();
             D::updateStake();
         }},
        {notify::UPDATE_BALLANCE, [](const auto&) { D::updateBallance(); }},
        {notify::RESTORE,
         [](const auto&) {
             // Old cards are cleared before the recorded hand, action cards and stacks are laid
             // out again.
             R::resetCards(false);
             D::updateBallance();
             D::updateStake();
             D::updateScoreCount();
             D::showRules();
             D::updateGamblerScores();
             D::showTableID();
             D::updateUsernames();
             D::resetTimers();
             // The restored table shows the deck count the server recorded.
             R::addTrumpCard(true);
             R::drawHandState();
             R::addActionCardsToTable();
             R::updateTableButtons();
             R::updateTableButtonsByCase();
             R::addStackCards();
             const auto game = Access::gameproxy();
             // Must follow the laying out of the action cards: moving rival cards to the table
             // sets the rival-moved mark, and here the recorded isAnswer has the last word. It
             // also comes before canInteractWithCards, so that call meets the corrected mark.
             if (ITableView* view = Access::tableView(); view && game)
                 view->cardsArea().overrideMoved(game->isAnswer);
             R::canInteractWithCards();
         }},
        {notify::NEW_HAND,
         [](const auto&) {
             D::showTableID();
             D::resetTimers();
             D::updateUsernames();
             D::updateGamblerScores();
             // The reset has to come before the deal, because CardsArea::newHand appends to the
             // hand and cards of the last hand would otherwise remain.
             R::resetCards(true);
             R::addNewHandCards();
             R::addTrumpCard();
             R::updateTableButtons();
             R::blockPlayer();
             R::canInteractWithCards();
             R::updateTableButtonsByCase();
             // Takes down a message still open from before the deal, such as the one JOINED_INGAME
             // shows while waiting for a player.
             MessageBoxManager::hideMessage();
         }},
        {notify::MOVE, [](const auto&) { moveHand(); }},
        {notify::PASS, [](const auto&) { passHand(); }},
        {notify::BURA, [](const auto&) { specialHand(0); }},
        {notify::ROYAL_BURA, [](const auto&) { specialHand(1); }},
        {notify::THREE_OF_A_KIND, [](const auto&) { specialHand(2); }},
        {notify::MOVE_RESPONCE, [](const auto& n) { moveResponce(n.template bodyOr<bool>(false)); }},
        {notify::PASS_RESPONCE,
         [](const auto&) {
             // The buttons are refreshed in any game, while the cards move only for gameType 1 or
             // 2.
             R::updateTableButtons();
             byGame(&R::addPlayerCardsToTable);
         }},
        {notify::MOVE_ACTION,
         [](const auto&) {
             R::updateTableButtons();
             R::blockPlayer();
             R::addRivalCardsToTable(true);
             // Comes after the rival's cards are down, since the number of cards the player may
             // choose depends on how many lie there.
             R::canInteractWithCards();
             R::updateTableButtonsByCase();
         }},
        {notify::PASS_ACTION,
         [](const auto&) {
             R::updateTableButtons();
             R::blockPlayer();
             byGame(&R::addRivalCardsToTable);
         }},
        {notify::CARD_CHOOSED, [](const auto&) { R::updateTableButtonsByCase(); }},
        {notify::SUB_WIN,
         [](const auto& n) {
             // The trick leaves the table first, so the button calls see it empty. The template
             // keyword is required because n has a deduced type; a missing body counts as false.
             R::addCardsToStack(n.template bodyOr<bool>(false));
             R::updateTableButtons();
             R::updateTableButtonsByCase();
         }},
        {notify::GAMBLER_CARDS,
         [](const auto&) {
             // No reset here, unlike NEW_HAND: the dealt cards join those still held.
             R::addNewHandCards();
             R::updateTableButtons();
             R::blockPlayer();
             R::updateTableButtonsByCase();
         }},
        {notify::SCORE,
         [](const auto&) {
             lock();
             MessageManager::sendScore();
         }},
        {notify::CONTINUE,
         [](const auto&) {
             lock();
             MessageManager::sendContinue();
         }},
        {notify::FINISHED,
         [](const auto&) {
             D::StopTimers();
             D::updateGamblerScores();
             R::resetCards(true);
             R::updateTableButtons();
             R::updateTableButtonsByCase();
             // Has to follow resetCards, which would otherwise clear the flop cards again.
             R::showFlopCards();
         }},
        {notify::WIN,
         [](const auto&) {
             D::updateGamblerScores();
             D::StopTimers();
             const auto game = Access::gameproxy();
             // Only a tournament table closes by itself; another one stays open for what follows,
             // such as FINISH_FORM.
             if (game && game->isTournament) closeLater();
         }},
        {notify::DOUBLE,
         [](const auto& n) {
             lock();
             R::updateTableButtons();
             // A notification without a number sends 0.
             MessageManager::sendDouble(n.template bodyOr<int>(0));
         }},
        {notify::DOUBLE_OFFER,
         [](const auto&) {
             R::updateTableButtons();
             R::updateTableButtonsByCase();
         }},
        {notify::YES,
         [](const auto&) {
             lock();
             R::updateTableButtons();
             MessageManager::sendOfferConfirmation(true);
         }},
        {notify::NO,
         [](const auto&) {
             lock();
             R::updateTableButtons();
             MessageManager::sendOfferConfirmation(false);
         }},
        {notify::OFFER_CONFIRMED,
         [](const auto&) {
             // Cleared ahead of the button and card calls, so that they work with the offer
             // already settled.
             if (const auto game = Access::gameproxy()) game->isAnswer = false;
             R::updateTableButtons();
             R::updateTableButtonsByCase();
             R::canInteractWithCards();
         }},
        {notify::OFFER_CONFIRM_RESP, [](const auto& n) { offerConfirmResponce(n); }},
        {notify::TIME_BANK, [](const auto&) { D::StopTimers(); }},
        {notify::START_TIMER,
         [](const auto& n) {
             // Stopping both clocks first means that at most one runs afterwards. Body 1 starts
             // the player's and 2 the rival's; any other value, or no body, leaves both stopped.
             D::StopTimers();
             const int which = n.template bodyOr<int>(0);
             if (which == 1) D::StartPlayerTimer();
             else if (which == 2) D::StartRivalTimer();
         }},
        {notify::FINISH_FORM, [](const auto&) { MessageBoxManager::showWinMessage(); }},
        {notify::FINISH_FORM_YES,
         [](const auto&) {
             // States are reset before the answer goes out, for a yes and a no alike. The YES2 and
             // NO2 pair does the same but replies through sendAnswerToPlay.
             D::resetStates();
             MessageManager::wantsReplay(true);
         }},
        {notify::FINISH_FORM_NO,
         [](const auto&) {
             D::resetStates();
             MessageManager::wantsReplay(false);
         }},
        {notify::FINISH_FORM_YES2,
         [](const auto&) {
             D::resetStates();
             MessageManager::sendAnswerToPlay(true);
         }},
        {notify::FINISH_FORM_NO2,
         [](const auto&) {
             D::resetStates();
             MessageManager::sendAnswerToPlay(false);
         }},
        {notify::RENEW_TABLE,
         [](const auto& n) {
             D::updateGamblerScores();
             LobbyManager::reNewTable(jsonBody(n));
         }},
        {notify::TABLE_RENEWED, [](const auto&) { D::updateGamblerScores(); }},
        {notify::RENEW_RULES,
         [](const auto&) {
             D::updateGamblerScores();
             MessageManager::renewRules();
         }},
        {notify::NEW_TABLE_RULES,
         [](const auto& n) {
             D::updateGamblerScores();
             MessageBoxManager::showReJoinGameMessage(jsonBody(n));
         }},
        {notify::FINISH_FORM_RESP, [](const auto&) { WindowManager::closeWindow(); }},
        {notify::BURA_ACTION,
         [](const auto&) {
             // The same steps as MOVE_ACTION without canInteractWithCards.
             R::updateTableButtons();
             R::blockPlayer();
             R::addRivalCardsToTable(true);
             R::updateTableButtonsByCase();
         }},
    };
    return table;
}

}  // namespace

void TableCommand::execute(const platform::Notification& notification) {
    const auto& table = sequences();
    const auto it = table.find(notification.type());
    // A type without an entry is ignored silently.
    if (it != table.end()) it.value()(notification);
}

}  // namespace bura
