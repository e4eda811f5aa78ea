#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "games/bura/game/calculations/CardsTableState.h"

namespace bura {

// The cards area's pools as the checks and the drawing see them: the player's hand (codes), the
// rival's face-down hand (a count), each side's cards on the table, the chosen list, the deck
// count and the trump, the taken-card stacks. The table screen draws from it; the move and pass
// checks read it. Hands grow by deals; a trick empties both table sides into the taker's stack.
class CardsArea {
public:
    // Dealing
    void reset();
    // Adds the cards to the player's hand and as many face-down cards to the rival's; clears the
    // choice and the rival-moved mark.
    void newHand(const QList<int>& playerCards, int deckCount);
    // Redraws both hands after a rejoin, keeping the choice; a count of 0 or less gives the rival
    // as many cards as the player.
    void handState(const QList<int>& playerCards, int rivalCount);
    void addTrumpCard(int cardId);
    void setDeckCount(int count) { m_deckCount = count; }

    // Choosing
    // False when the card is not in the hand, already chosen, or one too many for the rival's cards.
    bool choose(const QString& code);
    bool unchoose(const QString& code);
    void chooseAllPlayerCards() { m_chosen = m_playerHand; }
    const QStringList& playerChosenCards() const { return m_chosen; }

    // Table
    // The chosen cards leave the hand for the table; the choice empties. Returns them.
    QStringList movePlayerCardsToTable();
    // The player's cards as restored after a rejoin, not taken from the hand.
    void putPlayerCardsOnTable(const QStringList& codes) { m_playerTable += codes; }
    // The rival's cards leave its hand (as far as it holds cards) for the table; marks the move.
    void moveRivalCardsToTable(const QList<int>& cardIds);
    void playerWon();
    void rivalWon();
    void showStacks(int playerCards, int rivalCards);
    void overrideMoved(bool moved) { m_rivalMoved = moved; }

    // Checks, with the game state's flags
    CardsTableState checkState(bool newHand, bool isBura, bool isRoyalBura, bool isThreeOfKind) const;
    bool canMove(bool newHand, bool isBura, bool isRoyalBura, bool isThreeOfKind) const;
    bool canPass(bool newHand) const;

    const QStringList& playerHand() const { return m_playerHand; }
    int rivalHandCount() const { return m_rivalHand; }
    const QStringList& playerTable() const { return m_playerTable; }
    const QStringList& rivalTable() const { return m_rivalTable; }
    int deckCount() const { return m_deckCount; }
    QString trumpCode() const { return m_trump; }
    int playerStack() const { return m_playerStack; }
    int rivalStack() const { return m_rivalStack; }
    bool rivalMoved() const { return m_rivalMoved; }
    // The refused choice: the last check that failed marked these cards.
    const QStringList& refused() const { return m_refused; }
    void markRefused() const { m_refused = m_chosen; }

private:
    QStringList m_playerHand;
    int m_rivalHand = 0;
    QStringList m_playerTable;
    QStringList m_rivalTable;
    QStringList m_chosen;
    mutable QStringList m_refused;
    int m_deckCount = 0;
    QString m_trump;
    int m_playerStack = 0;
    int m_rivalStack = 0;
    bool m_rivalMoved = false;
};

}  // namespace bura
