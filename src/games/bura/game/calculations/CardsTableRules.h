#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "games/bura/game/calculations/CardsTableState.h"

namespace bura {

// The client's checks of the player's chosen cards before a move or a pass goes out. The
// server decides everything else; these only keep plainly wrong requests from being sent.
// All pure: the cards area shows the failure (raises the chosen cards again) when a check fails.
class CardsTableRules {
public:
    // Cards and scores
    // The first character of a code (the placeholders' too); empty for an empty code.
    static QString suitLetter(const QString& code);
    static bool isTrump(const QString& code, const QString& trumpLetter);
    // Rank score plus 10 for a trump: every trump (11 to 19) outranks every other card (1 to 9).
    static int comparisonScore(const QString& code, const QString& trumpLetter);

    // Choosing: with the rival's cards on the table, at most as many cards as the rival put down.
    static bool canChoose(int rivalTableCount, int chosenCount);

    // Checks
    // Counts, then the one-suit test (which a special hand excuses), then the beating test.
    static bool canMove(const CardsTableState& state);
    // As many cards as the rival's, or as make the player's table cards match the rival's.
    static bool canPass(const CardsTableState& state);
    // The one-suit test on the chosen list: leading, one suit letter for all; answering, the
    // non-trumps of at most one suit, or else the card chosen last a trump.
    static bool areSame(const QStringList& chosen, const QString& trumpLetter, bool rivalMoved);
    // The beating test: every rival table card beaten by a distinct chosen hand card, or every
    // chosen hand card used as a beater, or a three-or-five hand of one suit.
    static bool tableCardsScore(const CardsTableState& state);

    // Matching
    // For each target in order, the index in `cards` of its beater, or -1: the unused card of the
    // target's suit or trump, scoring at least the target, with the lowest score.
    static QList<int> matchBeaters(const QStringList& targets, const QStringList& cards,
                                   const QString& trumpLetter);
    // Exactly three or five cards, all of the first card's suit letter.
    static bool isMaliutka(const QStringList& cards);
    // The chosen codes that have a card in the hand, in choosing order.
    static QStringList selectedCards(const QStringList& chosen, const QStringList& playerHand);
};

}  // namespace bura
