/*
 * Adds the home killer test to the shared blocking and bear-off tests. evaluate runs checkPlace
 * first and then checkForHomeKill, which finds out whether the moving checker counts as a killer,
 * from its flag and the distance list or from the turn's records, and refuses its bear-off or its
 * landing on an own place.
 */
#include "games/backgammon_game/calculations/RulesGeorgian.h"

#include <algorithm>

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"

namespace bg {

namespace {
bool inHome(int index) {
    return index >= 1 && index <= 6;
}
}  // namespace

bool RulesGeorgian::checkForKill(int endingIndex, const CheckerBoard& board, unsigned killedColor) {
    return isAbleToKill(endingIndex, board, killedColor);
}

bool RulesGeorgian::checkForHomeKill() {
    const int t = target();
    // checkPlace has passed, so t is a bear-off or a place of the board.
    if (m_checkingForJumpMove && inHome(t) && holdsSingleOpposing(t)) return false;
    // A sent turn is judged by its records, any other check by the checker's flag and the
    // distances.
    const bool killer = m_sendingMoves ? isHomeKillerNonHighlight() : isHomeKillerForHighlight();
    if (!killer) return true;
    if (t <= 0) return false;
    return !isOwn(place(t));
}

bool RulesGeorgian::isHomeKillerForHighlight() {
    try {
        const Checker* top = place(m_startingIndex).getChecker();
        if (top && top->isHomeKiller) return true;
        return isKillerByDistances();
    } catch (const std::exception& error) {
        reportError(error, "RulesGeorgian 151");
        return false;
    }
}

// Looks for hits on the way to the target. The distances come from the shared calculator, not from
// this check's arguments.
bool RulesGeorgian::isKillerByDistances() {
    const std::vector<int> distances = CalculatorOfShortcutMoves::instance().evaluateAmuntOfPlacesInAction();
    if (m_isPair) {
        for (int v : distances) {
            // Stops at the checked distance, so the landing point itself does not count. From 8
            // with distances 3, 6, 9 and a check of 9, places 5 and 2 are examined.
            if (v == m_dice) return false;
            const int p = m_startingIndex - v;
            if (inHome(p) && holdsSingleOpposing(p)) return true;
        }
        return false;
    }
    // For unequal dice only the third distance is tested, and both midpoints must hold a single
    // opposing checker. From 6 with distances 2, 1, 3 these are 4 and 5; if one is free of a hit,
    // the answer is false.
    if (distances.size() >= 3 && m_dice == distances[2]) {
        const int a = m_startingIndex - distances[0];
        const int b = m_startingIndex - distances[1];
        return inHome(a) && inHome(b) && holdsSingleOpposing(a) && holdsSingleOpposing(b);
    }
    return false;
}

bool RulesGeorgian::isHomeKillerNonHighlight() {
    try {
        const std::vector<MoveRecord>& moves = *m_previousMoves;
        if (moves.empty()) return isKillerByDistances();
        for (const MoveRecord& m : moves) {
            const bool hitAtHome = std::any_of(m.killedIndexes.begin(), m.killedIndexes.end(),
                                               [](const KilledIndex& k) { return k.startingIndex < 7; });
            if (m.amountOfMovesPlayed > 1 && m.killed && hitAtHome) return true;
            // Moves 8 to 5, 5 to 3 and 7 to 5 match here: the place was left and entered again, so
            // the tests below are not reached.
            if (moves.size() == 3 && moves[0].endingIndex == moves[1].startingIndex &&
                moves[1].startingIndex == moves[2].endingIndex) {
                return false;
            }
            // A hit ended on this start and one checker stands there, so it is the one that hit.
            if (m.endingIndex == m_startingIndex && m_startingIndex < 7 && m.killed &&
                place(m_startingIndex).numCheckers() == 1) {
                return true;
            }
            // With a double the hitter may have moved on: a hit on 5, now empty, matches start 3
            // with distance 2, since 3 + 2 = 5.
            if (m_isPair && m.endingIndex < 7 && m.killed && place(m.endingIndex).numCheckers() == 0 &&
                m.endingIndex == m_startingIndex + m_dice) {
                return true;
            }
        }
        return false;
    } catch (const std::exception& error) {
        reportError(error, "RulesGeorgian 151");
        return false;
    }
}

}  // namespace bg
