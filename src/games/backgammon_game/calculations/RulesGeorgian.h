#pragma once

#include "games/backgammon_game/calculations/RulesAbstract.h"

namespace bg {

// Georgian rules: the International blocking and bear-off, plus the home killer: a checker that
// hit a single opposing checker on 1..6 this turn may not join its own checkers nor bear off.
// Highlighting knows a killer by its flag or by the distance list; sending a turn, which re-cuts
// moves already made, knows it from the turn's move records.
class RulesGeorgian : public RulesAbstract {
public:
    RulesGeorgian() = default;
    bool checkForKill(int endingIndex, const CheckerBoard& board, unsigned killedColor) override;

protected:
    bool evaluate() override { return checkPlace(1) && checkForHomeKill(); }

private:
    bool checkForHomeKill();
    bool isHomeKillerForHighlight();
    bool isHomeKillerNonHighlight();
    bool isKillerByDistances();
};

}  // namespace bg
