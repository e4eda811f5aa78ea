#pragma once

#include "games/backgammon_game/calculations/RulesAbstract.h"

namespace bg {

// International rules: a single opposing checker is hit, two or more block.
class RulesEuropean : public RulesAbstract {
public:
    RulesEuropean() = default;
    bool checkForKill(int endingIndex, const CheckerBoard& board, unsigned killedColor) override;

protected:
    bool evaluate() override { return checkPlace(1); }
};

}  // namespace bg
