/*
 * Lists the distances the current roll allows and splits a chosen move into steps of one die each.
 * Both jobs read the dice from the attached turn state; for a double the cutting walks the same
 * distance list, and for a sum it asks the rules which die goes first. Without a turn state there
 * are no distances, and a move stays one step.
 */
#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"

#include <algorithm>

#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/calculations/Rule.h"

namespace bg {

namespace {
bool isDie(int value) {
    return value >= 1 && value <= 6;
}
int trayIfOff(int end) {
    return end <= 0 ? CheckerBoard::USER_TRAY : end;
}
}  // namespace

CalculatorOfShortcutMoves& CalculatorOfShortcutMoves::instance() {
    static CalculatorOfShortcutMoves calculator;
    return calculator;
}

// Reads m_state unchecked, so the caller must have ruled out a null state first.
bool CalculatorOfShortcutMoves::isDouble() const {
    return m_state->dice1() == m_state->dice2();
}

std::vector<int> CalculatorOfShortcutMoves::evaluateAmuntOfPlacesInAction() const {
    return distances(false);
}

std::vector<int> CalculatorOfShortcutMoves::distances(bool wholeRoll) const {
    std::vector<int> list;
    if (!m_state || !isDie(m_state->dice1()) || !isDie(m_state->dice2())) return list;
    const int d1 = m_state->dice1();
    const int d2 = m_state->dice2();
    if (d1 == d2) {
        int n = m_state->amountOfMoves();
        // With no steps left, the count falls back to the whole roll, so the list is not empty
        // after the last step.
        if (wholeRoll || n == 0) n = m_state->initialAmountOfMoves();
        n = std::min(n, MAX_DOUBLE_STEPS);
        for (int k = 1; k <= n; ++k) list.push_back(k * d1);
        return list;
    }
    list = {std::max(d1, d2), std::min(d1, d2), d1 + d2};
    return list;
}

std::vector<DieStep> CalculatorOfShortcutMoves::cutIntoMoves(int startingIndex, int endingIndex,
                                                             bool sendingMoves) const {
    const int s = startingIndex;
    const int distance = s - endingIndex;
    if (!m_state) return {DieStep{s, trayIfOff(endingIndex)}};

    std::vector<DieStep> steps;
    if (isDouble()) {
        const std::vector<int> list = distances(sendingMoves);
        for (size_t i = 0; i < list.size(); ++i) {
            const int from = i == 0 ? s : s - list[i - 1];
            const int to = trayIfOff(s - list[i]);
            steps.push_back(DieStep{from, to});
            // Stops at the requested distance or once the checker is off, since a further step
            // would start beyond the edge. From 8 to -1 with double threes the steps are 8 to 5, 5
            // to 2 and 2 to 27.
            if (list[i] == distance || to == CheckerBoard::USER_TRAY) break;
        }
        // Equal values that are not dice, such as 0 and 0, give no distances; the move is then
        // kept whole.
        if (steps.empty()) steps.push_back(DieStep{s, trayIfOff(endingIndex)});
        return steps;
    }

    const int d1 = m_state->dice1();
    const int d2 = m_state->dice2();
    const bool bothOpen = sendingMoves || (!m_state->isDice1Played() && !m_state->isDice2Played());
    if (bothOpen && isDie(d1) && isDie(d2) && distance == d1 + d2) {
        const int larger = std::max(d1, d2);
        const int smaller = std::min(d1, d2);
        // The rules are asked about the larger die only; if it is refused, the smaller goes first
        // without a check of its own. For 13 to 6 with 5 and 2, that decides between passing
        // through 8 or 11.
        const bool largerFirst =
            Rule::instance().checkRule(m_state->movesForUndo(), s, larger, m_state->virtualBoard(),
                                       m_state->userColor(), false, sendingMoves, true);
        const int first = largerFirst ? larger : smaller;
        steps.push_back(DieStep{s, s - first});
        steps.push_back(DieStep{s - first, trayIfOff(endingIndex)});
        return steps;
    }
    steps.push_back(DieStep{s, trayIfOff(endingIndex)});
    return steps;
}

}  // namespace bg
