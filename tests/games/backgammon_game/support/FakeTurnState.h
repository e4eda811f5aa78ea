/*
 * Supplies the shortcut-move calculator with a turn whose dice, steps, undo list and board are set
 * by hand. Construction attaches the object to the calculator singleton and destruction detaches
 * it, and the getters read the public fields directly, so a change to a field is seen by the next
 * calculation.
 */
#pragma once

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/calculations/ITurnState.h"

namespace bgtest {

// A turn state with plain fields, attached to the calculator for its lifetime.
struct FakeTurnState : bg::ITurnState {
    FakeTurnState() { bg::CalculatorOfShortcutMoves::instance().setTurnState(this); }
    // Sets the pointer to null whichever state is attached, so keep only one alive at a time.
    ~FakeTurnState() override { bg::CalculatorOfShortcutMoves::instance().setTurnState(nullptr); }
    FakeTurnState(const FakeTurnState&) = delete;
    FakeTurnState& operator=(const FakeTurnState&) = delete;

    // Changes the dice and the step counts only; played flags, undo records and the board keep
    // their values.
    void roll(int d1, int d2, int steps) {
        die1 = d1;
        die2 = d2;
        stepsLeft = steps;
        initialSteps = steps;
    }
    // A roll of `steps` die steps of which `left` are still to play.
    void roll(int d1, int d2, int steps, int left) {
        // The shorter overload sets both counts to steps, so the remaining count must be lowered
        // after it. roll(3, 3, 4, 1) leaves 4 initial steps and 1 to play.
        roll(d1, d2, steps);
        stepsLeft = left;
    }

    int dice1() const override { return die1; }
    int dice2() const override { return die2; }
    int amountOfMoves() const override { return stepsLeft; }
    int initialAmountOfMoves() const override { return initialSteps; }
    bool isDice1Played() const override { return die1Played; }
    bool isDice2Played() const override { return die2Played; }
    const std::vector<bg::MoveRecord>& movesForUndo() const override { return moves; }
    const bg::CheckerBoard& virtualBoard() const override { return board; }
    unsigned userColor() const override { return color; }

    int die1 = 0;
    int die2 = 0;
    int stepsLeft = 0;
    int initialSteps = 0;
    bool die1Played = false;
    bool die2Played = false;
    std::vector<bg::MoveRecord> moves;
    bg::CheckerBoard board;
    unsigned color = 1;
};

}  // namespace bgtest
