/*
 * Holds the current rule set in one variable shared by the whole process and passes each accepted
 * value on to Rule.
 */
#include "games/backgammon_game/enums/RuleEnum.h"

#include "games/backgammon_game/calculations/Rule.h"

namespace bg {

namespace {
unsigned g_currentRule = RuleEnum::GEORGIAN;
}

unsigned RuleEnum::currentRule() {
    return g_currentRule;
}

void RuleEnum::setCurrentRule(unsigned value) {
    if (value != GEORGIAN && value != EUROPEAN && value != LONG) return;
    // Stored before Rule is told, so code run by ruleChanged that asks currentRule() already gets
    // the new value.
    g_currentRule = value;
    Rule::instance().ruleChanged(value);
}

}  // namespace bg
