#include "games/backgammon_game/calculations/RulesLong.h"

#include <algorithm>

namespace bg {

bool RulesLong::evaluate() {
    if (!checkPlace(0)) return false;
    // Sending a turn re-cuts moves already made; the head was judged when they were made.
    if (!m_sendingMoves && !checkForStartingIndexTwicePlay()) return false;
    return checkForSixCheckerRule();
}

bool RulesLong::checkForStartingIndexTwicePlay() {
    try {
        if (m_previousMoves->empty() || m_startingIndex != 24) return true;
        const bool headLeftBefore = std::any_of(m_previousMoves->begin(), m_previousMoves->end(),
                                                [](const MoveRecord& m) { return m.startingIndex == 24; });
        if (!headLeftBefore) return true;
        // Reads the distance being checked, not the die: with a double 1, distances 3 and 4 pass.
        return m_isPair && m_dice >= 3 && isFirstPlayLongRule();
    } catch (const std::exception& error) {
        reportError(error, "RulesLong 51");
        return true;
    }
}

bool RulesLong::checkForSixCheckerRule() {
    try {
        const int t = target();
        if (t < 1 || t > 24) return true;  // a bear-off is never refused here
        if (hasOpposingCheckerInItsHome()) return true;
        if (isOwn(place(t))) return true;

        int count = 0;
        // Walks away from t over own points, wrapping between 24 and 1; refuses at five.
        auto walkRefuses = [&](int step) {
            int i = t;
            for (int n = 0; n < 23; ++n) {
                i += step;
                if (i > 24) i = 1;
                if (i < 1) i = 24;
                const CheckerPlace& p = place(i);
                if (!isOwn(p)) return false;
                // The moving checker leaves its start, so a start holding only it ends the walk.
                if (i == m_startingIndex && p.numCheckers() == 1) return false;
                if (++count >= 5) return true;
            }
            return false;
        };
        return !walkRefuses(+1) && !walkRefuses(-1);
    } catch (const std::exception& error) {
        reportError(error, "RulesLong 101");
        return true;
    }
}

bool RulesLong::hasOpposingCheckerInItsHome() {
    try {
        for (int i = 13; i <= 18; ++i) {
            if (isOpposing(place(i))) return true;
        }
        return false;
    } catch (const std::exception& error) {
        reportError(error, "RulesLong 119");
        return false;
    }
}

}  // namespace bg
