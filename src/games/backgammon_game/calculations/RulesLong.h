#pragma once

#include "games/backgammon_game/calculations/RulesAbstract.h"

namespace bg {

// Long rules: nothing is hit, any opposing checker blocks, the head (24) may be left once a
// turn (twice on a first double of 6, 4 or 3), and no prime of six own points may be built while
// the opponent has no checker on 13..18.
class RulesLong : public RulesAbstract {
public:
    RulesLong() = default;

protected:
    bool evaluate() override;

private:
    bool checkForStartingIndexTwicePlay();
    bool checkForSixCheckerRule();
    bool hasOpposingCheckerInItsHome();
};

}  // namespace bg
