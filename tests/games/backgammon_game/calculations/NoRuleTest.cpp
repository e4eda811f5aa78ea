#include <gtest/gtest.h>

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/support/BoardSetup.h"
#include "games/backgammon_game/support/FakeTurnState.h"

// Runs in a process of its own: nothing may have selected a rule set before.
namespace {

using namespace bgtest;

TEST(NoRuleTest, BeforeTheFirstGameTypeEveryMoveIsRefused) {
    FakeTurnState turn;
    turn.roll(5, 2, 2);
    setBoard(turn.board, {{13, 2, W}, {8, 1, B}});
    bg::RuleEnum::setCurrentRule(0);

    EXPECT_EQ(bg::Rule::instance().getCurrentRule(), nullptr);
    EXPECT_EQ(bg::RuleEnum::currentRule(), bg::RuleEnum::GEORGIAN);
    EXPECT_FALSE(bg::Rule::instance().checkRule({}, 13, 5, turn.board, W));
    EXPECT_FALSE(bg::Rule::instance().checkForKill(8, turn.board, B));
    EXPECT_FALSE(bg::Rule::instance().isAbleToBearOff());
    // The sum is still cut, smaller die first since the larger one cannot be checked.
    EXPECT_EQ(bg::CalculatorOfShortcutMoves::instance().cutIntoMoves(13, 6),
              (std::vector<bg::DieStep>{{13, 11}, {11, 6}}));
}

}  // namespace
