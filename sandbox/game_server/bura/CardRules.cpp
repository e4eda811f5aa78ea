/*
 * Judges tricks from bare card ids, keeping no state between calls. Every judgement goes through
 * suit and rank, which decode an id; beatsOne compares two cards, beats extends that to whole
 * answers, and cheapestBeaters searches a hand by calling beats on each candidate set. The deck
 * split in draws works on counts alone.
 */
#include "bura/CardRules.h"

#include <algorithm>
#include <functional>

namespace sandbox::bura {

namespace {

// Suits of the tens-to-aces block in the servers' order C, D, H, S.
constexpr int kHighSuits[] = {0, 3, 1, 2};

// Within one suit only rank decides, so a led trump falls to a higher trump. Across suits only a
// trump wins, whatever the ranks.
bool beatsOne(int led, int card, int trumpSuit) {
    const int ledSuit = CardRules::suit(led);
    const int cardSuit = CardRules::suit(card);
    if (cardSuit == ledSuit) return CardRules::rank(card) > CardRules::rank(led);
    return cardSuit == trumpSuit && ledSuit != trumpSuit;
}

}  // namespace

int CardRules::suit(int id) {
    if (!isCard(id)) return -1;
    if (id <= 16) return (id - 1) / 4;
    return kHighSuits[(id - 17) / 5];
}

// The upper block needs a table because its ids run ten, jack, queen, king, ace while the ten
// ranks above the king. Id 24 gives (24 - 17) % 5 = 2, so rank 6, a queen; suit finds block 1,
// which is D.
int CardRules::rank(int id) {
    if (!isCard(id)) return 0;
    if (id <= 16) return (id - 1) % 4 + 1;
    static constexpr int kHighRanks[] = {8, 5, 6, 7, 9};  // ten, jack, queen, king, ace
    return kHighRanks[(id - 17) % 5];
}

std::pair<int, int> CardRules::draws(int deckCount, int takerHand, int otherHand, int handSize) {
    const int deck = std::max(0, deckCount);
    int taker = std::max(0, handSize - takerHand);
    int other = std::max(0, handSize - otherHand);
    if (taker + other > deck) {
        // The other side is capped at half the deck first, then the taker gets what is left, so an
        // odd card goes to the taker. With 3 cards left and two empty hands of size 3, the result
        // is {2, 1}.
        other = std::min(other, deck / 2);
        taker = std::min(taker, deck - other);
    }
    return {taker, other};
}

int CardRules::points(int id) {
    switch (rank(id)) {
        case 9:
            return 11;
        case 8:
            return 10;
        case 7:
            return 4;
        case 6:
            return 3;
        case 5:
            return 2;
        default:
            return 0;
    }
}

bool CardRules::canLead(const QList<int>& cards) {
    if (cards.isEmpty()) return false;
    for (int i = 0; i < cards.size(); ++i) {
        if (!isCard(cards[i]) || suit(cards[i]) != suit(cards[0])) return false;
        for (int j = 0; j < i; ++j)
            if (cards[j] == cards[i]) return false;
    }
    return true;
}

bool CardRules::beats(const QList<int>& led, const QList<int>& answer, int trumpSuit) {
    if (led.size() != answer.size() || led.isEmpty()) return false;
    QList<int> order = answer;
    // next_permutation reaches every order only from the sorted one. For led 4, 1 and answer 3,
    // 20, the first pairing fails (eight against nine) but 20, 3 succeeds.
    std::sort(order.begin(), order.end());
    do {
        bool all = true;
        for (int i = 0; i < led.size() && all; ++i) all = beatsOne(led[i], order[i], trumpSuit);
        if (all) return true;
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

bool CardRules::isBura(const QList<int>& hand, int trumpSuit) {
    // The size check also keeps out an empty hand, for which all_of would return true.
    if (hand.size() != 3 && hand.size() != 5) return false;
    return std::all_of(hand.begin(), hand.end(), [&](int id) { return suit(id) == trumpSuit; });
}

QList<int> CardRules::cheapestBeaters(const QList<int>& led, const QList<int>& hand, int trumpSuit) {
    QList<int> best;
    int bestCost = 1 << 30;
    const int n = static_cast<int>(hand.size());
    const int k = static_cast<int>(led.size());
    if (k == 0 || k > n) return best;
    // Every k-subset of the hand (hands hold at most five cards).
    std::function<void(int, QList<int>&)> walk = [&](int from, QList<int>& chosen) {
        if (chosen.size() == k) {
            if (!beats(led, chosen, trumpSuit)) return;
            int cost = 0;
            // The extra 10 outweighs any rank gap, so against one led card a plain ace (9) is
            // spent before a trump six (11).
            for (int id : chosen) cost += rank(id) + (suit(id) == trumpSuit ? 10 : 0);
            // Strictly less, so on equal cost the set found first in hand order stays.
            if (cost < bestCost) {
                bestCost = cost;
                best = chosen;
            }
            return;
        }
        for (int i = from; i < n; ++i) {
            chosen.append(hand[i]);
            // Continuing from i + 1 visits each set once; the order within it doesn't matter,
            // since beats tries them all.
            walk(i + 1, chosen);
            chosen.removeLast();
        }
    };
    QList<int> chosen;
    walk(0, chosen);
    return best;
}

}  // namespace sandbox::bura
