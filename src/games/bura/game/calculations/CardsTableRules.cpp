/*
 * Decides whether the chosen cards may go out as a move or a pass, working only on the values
 * passed in. A move passes through a count check, a one-suit check and finally a matching of
 * chosen cards against the rival's table cards. Suits are compared by the first character of a
 * code, and trumps get a raised score so that one number comparison settles which card beats
 * which.
 */
#include "games/bura/game/calculations/CardsTableRules.h"

#include <algorithm>
#include <vector>

#include "games/bura/game/enums/CardEnums.h"

namespace bura {

QString CardsTableRules::suitLetter(const QString& code) {
    return code.left(1);
}

bool CardsTableRules::isTrump(const QString& code, const QString& trumpLetter) {
    // Without the empty test, an empty code would count as a trump while no trump is known,
    // because its letter is empty too.
    return !trumpLetter.isEmpty() && suitLetter(code) == trumpLetter;
}

int CardsTableRules::comparisonScore(const QString& code, const QString& trumpLetter) {
    return CardEnums::getCardScore(code) + (isTrump(code, trumpLetter) ? 10 : 0);
}

bool CardsTableRules::canChoose(int rivalTableCount, int chosenCount) {
    // Asked before a card is added: against 2 rival cards, 1 chosen allows another and 2 does not.
    return rivalTableCount <= 0 || chosenCount < rivalTableCount;
}

bool CardsTableRules::canMove(const CardsTableState& state) {
    const auto chosen = static_cast<int>(state.chosen.size());
    const auto rival = static_cast<int>(state.rivalTableCards.size());
    // Cards the player already has on the table count towards the answer: against 3 rival cards
    // with 1 down, exactly 2 must be chosen.
    const bool countsMatch = rival == chosen + state.playerTableCount;
    const bool same = areSame(state.chosen, state.trumpLetter, state.rivalMoved);

    bool result = false;
    // On a fresh trick the count is not compared, as there may be nothing to answer; only the
    // suits matter.
    if (chosen > 0) result = state.newHand ? same : countsMatch && same;
    // A special hand excuses the one-suit test, never the count.
    if (!result && (state.isBura || state.isRoyalBura || state.isThreeOfKind) && countsMatch) result = true;
    // The beating test can only turn a yes into a no, and it applies to special hands as well.
    if (result) result = tableCardsScore(state);
    return result;
}

bool CardsTableRules::canPass(const CardsTableState& state) {
    const auto chosen = static_cast<int>(state.chosen.size());
    const auto rival = static_cast<int>(state.rivalTableCards.size());
    return chosen == rival || chosen + state.playerTableCount == rival;
}

bool CardsTableRules::areSame(const QStringList& chosen, const QString& trumpLetter, bool rivalMoved) {
    // Every ordered pair, a outer and b inner, self-pairs included; the last offending pair
    // decides. Answering, a trump in the outer place excuses the pair.
    bool result = true;
    // Order counts when answering. With trump T, the suits A, B, T end on pairs led by T, so the
    // result is true; T, A, B end on the pair B-A, so it is false. An empty list gives true.
    for (const QString& a : chosen) {
        const QString aSuit = suitLetter(a);
        for (const QString& b : chosen) {
            const QString bSuit = suitLetter(b);
            const bool offends = !isTrump(b, trumpLetter) && bSuit != aSuit;
            if (offends) result = rivalMoved && isTrump(a, trumpLetter);
        }
    }
    return result;
}

bool CardsTableRules::tableCardsScore(const CardsTableState& state) {
    const QStringList& targets = state.rivalTableCards;
    const QStringList candidates = selectedCards(state.chosen, state.playerHand);
    // Leading has no targets to beat, so it passes here.
    if (targets.isEmpty() || candidates.isEmpty()) return true;

    const QList<int> beaters = matchBeaters(targets, candidates, state.trumpLetter);
    const auto beaten = std::count_if(beaters.begin(), beaters.end(), [](int i) { return i >= 0; });
    // Two of 3 cards beating both of 2 targets is enough, and so is a single card that beats one
    // of 3 targets, since it is fully used.
    if (beaten == targets.size() || beaten == candidates.size()) return true;
    return isMaliutka(candidates);
}

// Each target takes the cheapest fitting card and earlier picks are not revisited. With trump T,
// cards A6, A9 and T2 by rank score 6, 9 and 12: a target A4 takes index 0, a following A7 takes
// index 1.
QList<int> CardsTableRules::matchBeaters(const QStringList& targets, const QStringList& cards,
                                         const QString& trumpLetter) {
    QList<int> beaters;
    beaters.reserve(targets.size());
    std::vector<bool> used(static_cast<std::size_t>(cards.size()), false);
    for (const QString& target : targets) {
        const QString targetSuit = suitLetter(target);
        const int targetScore = comparisonScore(target, trumpLetter);
        int best = -1;
        int bestScore = 0;
        for (int i = 0; i < cards.size(); ++i) {
            if (used[static_cast<std::size_t>(i)]) continue;
            const QString& card = cards[i];
            if (suitLetter(card) != targetSuit && !isTrump(card, trumpLetter)) continue;
            const int score = comparisonScore(card, trumpLetter);
            // An equal score still beats; only a lower one is skipped.
            if (score < targetScore) continue;
            // bestScore means nothing until best is set, so best is tested first. On equal scores
            // the earlier card stays.
            if (best < 0 || score < bestScore) {
                best = i;
                bestScore = score;
            }
        }
        if (best >= 0) used[static_cast<std::size_t>(best)] = true;
        beaters.append(best);
    }
    return beaters;
}

bool CardsTableRules::isMaliutka(const QStringList& cards) {
    // The size test also keeps first() from being called on an empty list.
    if (cards.size() != 3 && cards.size() != 5) return false;
    const QString suit = suitLetter(cards.first());
    return std::all_of(cards.begin(), cards.end(), [&](const QString& c) { return suitLetter(c) == suit; });
}

QStringList CardsTableRules::selectedCards(const QStringList& chosen, const QStringList& playerHand) {
    QStringList selected;
    for (const QString& code : chosen) {
        if (playerHand.contains(code)) selected.append(code);
    }
    return selected;
}

}  // namespace bura
