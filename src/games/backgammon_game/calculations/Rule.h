#pragma once

#include <memory>
#include <vector>

#include "games/backgammon_game/calculations/RulesAbstract.h"

namespace bg {

// Holds the rule object of the current table. There is none until the first accepted game type;
// the forwarding checks below then refuse every move and report no hit.
class Rule {
public:
    static Rule& instance();
    Rule(const Rule&) = delete;
    Rule& operator=(const Rule&) = delete;

    // The current rule object, or nullptr before the first accepted game type.
    RulesAbstract* getCurrentRule() const { return m_current.get(); }
    // Builds a new rule object for 1 (Georgian), 2 (International) or 3 (Long); other values change nothing.
    void ruleChanged(unsigned rule);

    bool checkRule(const std::vector<MoveRecord>& previousMoves, int startingIndex, int dice,
                   const CheckerBoard& board, unsigned currentColor, bool isPair = false,
                   bool sendingMoves = false, bool checkingForJumpMove = false, bool calculating = false,
                   bool highlighting = false);
    bool checkForKill(int endingIndex, const CheckerBoard& board, unsigned killedColor);
    bool isAbleToBearOff() const;

private:
    Rule() = default;
    std::unique_ptr<RulesAbstract> m_current;
};

}  // namespace bg
