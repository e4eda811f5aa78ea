#pragma once

#include <vector>

#include "games/backgammon_game/calculations/DieStep.h"
#include "games/backgammon_game/calculations/ITurnState.h"

namespace bg {

// The distances one checker may cover with the current roll, and the cutting of a move into
// single-die steps. Keeps no state of its own: it reads the attached turn state at every call.
class CalculatorOfShortcutMoves {
public:
    // A double never has more than four steps; a larger count from the server is cut to four.
    static constexpr int MAX_DOUBLE_STEPS = 4;

    static CalculatorOfShortcutMoves& instance();
    CalculatorOfShortcutMoves(const CalculatorOfShortcutMoves&) = delete;
    CalculatorOfShortcutMoves& operator=(const CalculatorOfShortcutMoves&) = delete;

    // The board model; nullptr detaches it. The caller keeps ownership.
    void setTurnState(const ITurnState* state) { m_state = state; }
    const ITurnState* turnState() const { return m_state; }

    // A double d: d, 2d, ... for the steps left (the whole roll when none is left); otherwise the
    // larger die, the smaller die and their sum. Empty without a turn state or a rolled die 1..6.
    std::vector<int> evaluateAmuntOfPlacesInAction() const;

    // The die steps of the move from startingIndex to the raw end (start minus distance, 0 or
    // below for a bear-off), in playing order; an end past the edge is written as 27. While
    // sending, a double is cut over the whole roll's list so no played step is left out.
    std::vector<DieStep> cutIntoMoves(int startingIndex, int endingIndex, bool sendingMoves = false) const;

private:
    CalculatorOfShortcutMoves() = default;
    std::vector<int> distances(bool wholeRoll) const;
    bool isDouble() const;

    const ITurnState* m_state = nullptr;
};

}  // namespace bg
