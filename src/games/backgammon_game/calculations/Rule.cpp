/*
 * Keeps one process-wide rule object and passes each question on to it, so callers need not know
 * which variant is being played. ruleChanged picks the variant first; the checks then run on that
 * object, which also remembers the arguments of its latest check for isAbleToBearOff.
 */
#include "games/backgammon_game/calculations/Rule.h"

#include "games/backgammon_game/calculations/RulesEuropean.h"
#include "games/backgammon_game/calculations/RulesGeorgian.h"
#include "games/backgammon_game/calculations/RulesLong.h"
#include "games/backgammon_game/enums/RuleEnum.h"

namespace bg {

Rule& Rule::instance() {
    static Rule rule;
    return rule;
}

// Assigning destroys the previous rule object: a pointer taken earlier from getCurrentRule
// dangles, and isAbleToBearOff answers false until the new object has made its first check.
void Rule::ruleChanged(unsigned rule) {
    switch (rule) {
        case RuleEnum::GEORGIAN:
            m_current = std::make_unique<RulesGeorgian>();
            break;
        case RuleEnum::EUROPEAN:
            m_current = std::make_unique<RulesEuropean>();
            break;
        case RuleEnum::LONG:
            m_current = std::make_unique<RulesLong>();
            break;
        default:
            break;
    }
}

bool Rule::checkRule(const std::vector<MoveRecord>& previousMoves, int startingIndex, int dice,
                     const CheckerBoard& board, unsigned currentColor, bool isPair, bool sendingMoves,
                     bool checkingForJumpMove, bool calculating, bool highlighting) {
    if (!m_current) return false;
    return m_current->checkRule(previousMoves, startingIndex, dice, board, currentColor, isPair, sendingMoves,
                                checkingForJumpMove, calculating, highlighting);
}

bool Rule::checkForKill(int endingIndex, const CheckerBoard& board, unsigned killedColor) {
    return m_current && m_current->checkForKill(endingIndex, board, killedColor);
}

bool Rule::isAbleToBearOff() const {
    return m_current && m_current->isAbleToBearOff();
}

}  // namespace bg
