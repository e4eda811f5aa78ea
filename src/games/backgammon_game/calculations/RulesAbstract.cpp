/*
 * Judges a single move by its target, the start minus the distance: a target of 1 or more is
 * tested for blocking, a lower one for bearing off. checkRule stores the arguments and calls the
 * variant's evaluate, which builds on these shared tests.
 */
#include "games/backgammon_game/calculations/RulesAbstract.h"

#include "games/backgammon_game/connection/DiagnosticsSink.h"

namespace bg {

bool RulesAbstract::checkRule(const std::vector<MoveRecord>& previousMoves, int startingIndex, int dice,
                              const CheckerBoard& board, unsigned currentColor, bool isPair,
                              bool sendingMoves, bool checkingForJumpMove, bool /*calculating*/,
                              bool /*highlighting*/) {
    m_previousMoves = &previousMoves;
    m_startingIndex = startingIndex;
    m_dice = dice;
    m_board = &board;
    m_currentColor = currentColor;
    m_isPair = isPair;
    m_sendingMoves = sendingMoves;
    m_checkingForJumpMove = checkingForJumpMove;
    // The distance is tested first, so evaluate only sees targets below the start.
    const bool allowed = dice >= 1 && evaluate();
    // The list belongs to the caller and may be gone after the call; board and colour stay set
    // because isAbleToBearOff reads them.
    m_previousMoves = nullptr;
    return allowed;
}

bool RulesAbstract::checkForKill(int, const CheckerBoard&, unsigned) {
    return false;
}

bool RulesAbstract::isAbleToBearOff() const {
    return m_board && !m_board->hasColorOutsideHome(m_currentColor);
}

// From 8 a distance of 3 gives target 5 and the blocking test; from 3 a distance of 5 gives -2 and
// the bear-off test.
bool RulesAbstract::checkPlace(int n) {
    return target() >= 1 ? getCanMove(n) : canBearOff();
}

bool RulesAbstract::getCanMove(int n) {
    try {
        const CheckerPlace& t = place(target());
        // With n = 1 a single opposing checker lets the move pass and two refuse it; with n = 0
        // one is enough to refuse.
        return !(isOpposing(t) && t.numCheckers() > n);
    } catch (const std::exception& error) {
        reportError(error, "RulesAbstract 125");
        return false;
    }
}

bool RulesAbstract::canBearOff() {
    try {
        if (m_board->hasColorOutsideHome(m_currentColor)) return false;
        if (target() == 0) return true;
        // From 6 nothing passes beyond 0; this matters only for combined distances above 6.
        if (m_startingIndex == 6) return false;
        // An overshooting distance needs the higher home places free of own checkers: from 4 with
        // 6 the target is -2, so places 5 and 6 are looked at.
        for (int i = m_startingIndex + 1; i <= 6; ++i) {
            if (isOwn(place(i))) return false;
        }
        return true;
    } catch (const std::exception& error) {
        reportError(error, "RulesAbstract 152");
        return false;
    }
}

bool RulesAbstract::isFirstPlayLongRule() {
    try {
        return place(24).numCheckers() == 14;
    } catch (const std::exception& error) {
        reportError(error, "RulesAbstract 173");
        return false;
    }
}

bool RulesAbstract::isAbleToKill(int endingIndex, const CheckerBoard& board, unsigned killedColor) {
    try {
        // A bear-off ends at 0 or below, where there is nothing to hit, so the board is not read.
        if (endingIndex < 1) return false;
        const CheckerPlace& t = board.getCheckerPlaceOn(endingIndex);
        return t.numCheckers() == 1 && t.color() == killedColor;
    } catch (const std::exception& error) {
        DiagnosticsSink::reportInfo("RulesAbstract", "isAbleToKill", "endingIndex",
                                    QString::number(endingIndex),
                                    "killedColor is " + QString::number(killedColor));
        reportError(error, "RulesAbstract 200");
        return false;
    }
}

bool RulesAbstract::holdsSingleOpposing(int index) const {
    const CheckerPlace& p = place(index);
    return p.numCheckers() == 1 && isOpposing(p);
}

void RulesAbstract::reportError(const std::exception& error, const char* label) {
    DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString::fromLatin1(label));
}

}  // namespace bg
