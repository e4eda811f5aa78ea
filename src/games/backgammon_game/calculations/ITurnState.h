#pragma once

#include <vector>

#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/calculations/MoveRecord.h"

namespace bg {

// What the dice calculator and the Georgian rules read of the turn. The board model implements it
// and attaches itself to CalculatorOfShortcutMoves.
class ITurnState {
public:
    virtual ~ITurnState() = default;

    // 0 before a roll; equal dice are a double.
    virtual int dice1() const = 0;
    virtual int dice2() const = 0;
    // Die steps still to play, and the server's count for the whole roll.
    virtual int amountOfMoves() const = 0;
    virtual int initialAmountOfMoves() const = 0;
    virtual bool isDice1Played() const = 0;
    virtual bool isDice2Played() const = 0;
    // The user's moves of this turn, oldest first.
    virtual const std::vector<MoveRecord>& movesForUndo() const = 0;
    virtual const CheckerBoard& virtualBoard() const = 0;
    // The user's checker colour (the current user of the game model).
    virtual unsigned userColor() const = 0;
};

}  // namespace bg
