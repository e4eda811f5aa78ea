/*
 * Carries the game state onto the table. A call fetches the table view, and the game proxy where
 * it needs state, and does nothing when either is null. Card changes go first to the view's cards
 * area, which holds the layout, and then to the view itself as a notification, so the view is told
 * once the area has been updated. Most calls only read the state, but a few write it back: the
 * deck count, the total score and the button list.
 */
#include "games/bura/game/GameManager/RoomManager.h"

#include "games/bura/com/Access.h"
#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/game/view/ITableView.h"

namespace bura {

namespace {

// An unset list counts as an empty one, so callers need no separate case for state that has not
// arrived.
QList<int> orEmpty(const std::optional<QList<int>>& list) {
    return list.value_or(QList<int>());
}

}  // namespace

void RoomManager::addNewHandCards() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->cardsArea().newHand(orEmpty(game->playerCards), game->cardCount);
    view->cardsDealt();
    if (const auto mediator = Access::gameMediator()) mediator->resize();
}

// Without keepDeckCount the stored count itself becomes 10, so later readers of cardCount see 10
// too, not just this drawing.
void RoomManager::addTrumpCard(bool keepDeckCount) {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    if (!keepDeckCount) game->cardCount = 10;
    view->cardsArea().setDeckCount(game->cardCount);
    view->cardsArea().addTrumpCard(game->trumpCard);
    view->trumpShown();
}

void RoomManager::drawHandState() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->cardsArea().handState(orEmpty(game->playerCards), game->rivalCardsCount);
    view->cardsDealt();
}

// Rebuilds the cards on the table in the order they were laid: actionCards2 first, actionCards
// last. Whose they are follows from the turn: if the player is to act, the last cards are the
// rival's. With isCurrent true, actionCards {5} and actionCards2 {9}, the player's 9 goes down
// first, then the rival's 5. An empty list is skipped.
void RoomManager::addActionCardsToTable() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    CardsArea& cards = view->cardsArea();
    const QList<int> last = orEmpty(game->actionCards);
    const QList<int> other = orEmpty(game->actionCards2);
    const auto toPlayer = [&](const QList<int>& ids) {
        const QStringList codes = CardEnums::getCardStrings(ids);
        cards.putPlayerCardsOnTable(codes);
        view->playerCardsToTable(codes, true);
    };
    const auto toRival = [&](const QList<int>& ids) {
        cards.moveRivalCardsToTable(ids);
        view->rivalCardsToTable(ids, true);
    };
    if (!game->isCurrent) {
        if (!other.isEmpty()) toRival(other);
        if (!last.isEmpty()) toPlayer(last);
    } else {
        if (!other.isEmpty()) toPlayer(other);
        if (!last.isEmpty()) toRival(last);
    }
}

void RoomManager::addStackCards() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->cardsArea().showStacks(game->firstPlayerStackCards, game->secondPlayerStackCards);
    view->stacksShown();
}

// The cards area picks the cards and returns them; the view is told exactly those.
void RoomManager::addPlayerCardsToTable(bool faceUp) {
    ITableView* view = Access::tableView();
    if (!view) return;
    const QStringList moved = view->cardsArea().movePlayerCardsToTable();
    view->playerCardsToTable(moved, faceUp);
}

void RoomManager::addRivalCardsToTable(bool faceUp) {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    const QList<int> cards = orEmpty(game->rivalCards);
    view->cardsArea().moveRivalCardsToTable(cards);
    view->rivalCardsToTable(cards, faceUp);
}

void RoomManager::addCardsToStack(bool won) {
    ITableView* view = Access::tableView();
    if (!view) return;
    if (won)
        view->cardsArea().playerWon();
    else
        view->cardsArea().rivalWon();
    view->trickTaken(won);
}

void RoomManager::resetCards(bool animate) {
    ITableView* view = Access::tableView();
    if (!view) return;
    view->cardsArea().reset();
    view->cardsReset(animate);
}

void RoomManager::showFlopCards() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->addFlopCards(game->flopCards.value_or(QStringList()), game->totalScore);
    // The score is handed over once: a repeat call passes -1 unless a new total has been stored,
    // while flopCards stays set.
    game->totalScore = -1;
}

void RoomManager::resetView() {
    if (ITableView* view = Access::tableView()) view->resetView();
}

void RoomManager::updateTableButtons() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->showButtons(orEmpty(game->playerbuttons));
    // The list is used up here, so another call before a new list is stored shows an empty set of
    // buttons.
    game->playerbuttons.reset();
}

void RoomManager::updateTableButtonsByCase() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->updateButtonsByCases(true, true, game->canDouble);
}

void RoomManager::blockPlayer() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->setHandEnabled(game->isCurrent);
}

// Stricter than blockPlayer: having the turn is not enough, as either bura flag keeps the hand
// disabled.
void RoomManager::canInteractWithCards() {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->setHandEnabled(game->isCurrent && !game->isBura && !game->isRoyalBura);
}

// Despite the name, true enables and false disables. The turn is not consulted; the state is
// needed only for canDouble.
void RoomManager::blockPlayerLocally(bool active) {
    ITableView* view = Access::tableView();
    const auto game = Access::gameproxy();
    if (!view || !game) return;
    view->setButtonsActive(active, true, true, game->canDouble);
    view->setHandEnabled(active);
}

}  // namespace bura
