#pragma once

#include <QList>

#include <utility>

namespace sandbox::bura {

// The card game's rules as the sandbox judges them, apart from the client's checks: card ids 1
// to 36 (sixes to nines suit by suit C, H, S, D; tens to aces suit by suit C, D, H, S), a rank
// order six to ace with the ten between king and ace, trumps above every other suit.
class CardRules {
public:
    // Suit 0 C, 1 H, 2 S, 3 D; -1 for no card.
    static int suit(int id);
    // 1 six ... 4 nine, 5 jack, 6 queen, 7 king, 8 ten, 9 ace; 0 for no card.
    static int rank(int id);
    // Points of a taken card: ace 11, ten 10, king 4, queen 3, jack 2, else 0.
    static int points(int id);
    static bool isCard(int id) { return id >= 1 && id <= 36; }

    // A lead: one to all cards of one suit, all distinct cards.
    static bool canLead(const QList<int>& cards);
    // An answer that takes the trick: as many cards as led, each led card beaten by a card of its
    // suit ranking higher or by a trump (a led trump only by a higher trump), each once.
    static bool beats(const QList<int>& led, const QList<int>& answer, int trumpSuit);
    // A bura: a hand of three (or five) trumps.
    static bool isBura(const QList<int>& hand, int trumpSuit);
    // How many cards each side draws, the trick's taker first: each fills up to the hand size,
    // and a deck too short for both is shared so that the hands stay even (a whole hand played
    // as a bura near the deck's end would otherwise leave one side without cards).
    static std::pair<int, int> draws(int deckCount, int takerHand, int otherHand, int handSize);
    // The cheapest cards of the hand that beat the led cards, or an empty list.
    static QList<int> cheapestBeaters(const QList<int>& led, const QList<int>& hand, int trumpSuit);
};

}  // namespace sandbox::bura
