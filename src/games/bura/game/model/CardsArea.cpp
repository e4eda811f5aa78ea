/*
 * Keeps the card pools as plain lists and counts and moves cards between them: a deal fills the
 * hands, a choice marks hand cards, a move puts them on the table, and a won trick turns the table
 * into a stack count. The rules themselves are in CardsTableRules; this class gathers its state
 * into a snapshot for them. A failed check leaves the choice in the refused list.
 */
#include "games/bura/game/model/CardsArea.h"

#include <algorithm>

#include "games/bura/game/calculations/CardsTableRules.h"
#include "games/bura/game/enums/CardEnums.h"

namespace bura {

void CardsArea::reset() {
    *this = CardsArea();
}

void CardsArea::newHand(const QList<int>& playerCards, int deckCount) {
    m_rivalMoved = false;
    m_deckCount = deckCount;
    // The rival is taken to get as many cards as the player in the same deal.
    m_rivalHand += static_cast<int>(playerCards.size());
    m_playerHand += CardEnums::getCardStrings(playerCards);
    m_chosen.clear();
}

void CardsArea::handState(const QList<int>& playerCards, int rivalCount) {
    m_playerHand = CardEnums::getCardStrings(playerCards);
    m_rivalHand = rivalCount > 0 ? rivalCount : static_cast<int>(playerCards.size());
    // Keeps only chosen cards that are still in the new hand, so the choice can't name a card the
    // player no longer holds.
    m_chosen.erase(std::remove_if(m_chosen.begin(), m_chosen.end(),
                                  [this](const QString& code) { return !m_playerHand.contains(code); }),
                   m_chosen.end());
}

void CardsArea::addTrumpCard(int cardId) {
    m_trump = CardEnums::getCardString(cardId);
}

bool CardsArea::choose(const QString& code) {
    if (!m_playerHand.contains(code) || m_chosen.contains(code)) return false;
    // The limit takes the rival's cards on the table and the number already chosen, before this
    // card is added.
    if (!CardsTableRules::canChoose(static_cast<int>(m_rivalTable.size()), static_cast<int>(m_chosen.size())))
        return false;
    m_chosen.append(code);
    return true;
}

bool CardsArea::unchoose(const QString& code) {
    return m_chosen.removeOne(code);
}

QStringList CardsArea::movePlayerCardsToTable() {
    // Only the cards selectedCards returns leave the hand, but the whole choice is cleared
    // afterwards.
    const QStringList moved = CardsTableRules::selectedCards(m_chosen, m_playerHand);
    for (const QString& code : moved) m_playerHand.removeOne(code);
    m_playerTable += moved;
    m_chosen.clear();
    return moved;
}

void CardsArea::moveRivalCardsToTable(const QList<int>& cardIds) {
    m_rivalMoved = true;
    // Stops at zero: with 2 cards counted and 3 shown, the hand becomes 0 while all 3 go to the
    // table.
    m_rivalHand = std::max(0, m_rivalHand - static_cast<int>(cardIds.size()));
    m_rivalTable += CardEnums::getCardStrings(cardIds);
}

void CardsArea::playerWon() {
    m_rivalMoved = false;
    // Counted before the lists are cleared; two cards on each side add 4.
    m_playerStack += static_cast<int>(m_rivalTable.size() + m_playerTable.size());
    m_rivalTable.clear();
    m_playerTable.clear();
}

void CardsArea::rivalWon() {
    m_rivalMoved = false;
    m_rivalStack += static_cast<int>(m_rivalTable.size() + m_playerTable.size());
    m_rivalTable.clear();
    m_playerTable.clear();
    m_chosen.clear();
}

void CardsArea::showStacks(int playerCards, int rivalCards) {
    m_playerStack = std::max(0, playerCards);
    m_rivalStack = std::max(0, rivalCards);
}

CardsTableState CardsArea::checkState(bool newHand, bool isBura, bool isRoyalBura, bool isThreeOfKind) const {
    CardsTableState state;
    state.chosen = m_chosen;
    state.playerHand = m_playerHand;
    state.rivalTableCards = m_rivalTable;
    state.playerTableCount = static_cast<int>(m_playerTable.size());
    // An unset trump, or the "-" of an unknown id, gives an empty suit instead of a letter cut
    // from that text.
    state.trumpLetter = m_trump.isEmpty() || m_trump == QLatin1String("-") ? QString()
                                                                          : CardsTableRules::suitLetter(m_trump);
    state.rivalMoved = m_rivalMoved;
    state.newHand = newHand;
    state.isBura = isBura;
    state.isRoyalBura = isRoyalBura;
    state.isThreeOfKind = isThreeOfKind;
    return state;
}

bool CardsArea::canMove(bool newHand, bool isBura, bool isRoyalBura, bool isThreeOfKind) const {
    const bool ok = CardsTableRules::canMove(checkState(newHand, isBura, isRoyalBura, isThreeOfKind));
    // Allowed in a const method because the list is mutable. A check that passes leaves the
    // earlier refused cards in place.
    if (!ok) markRefused();
    return ok;
}

bool CardsArea::canPass(bool newHand) const {
    // The special-hand flags are passed as false, so they play no part in a pass.
    const bool ok = CardsTableRules::canPass(checkState(newHand, false, false, false));
    if (!ok) markRefused();
    return ok;
}

}  // namespace bura
