#pragma once

#include <exception>
#include <vector>

#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/calculations/MoveRecord.h"

namespace bg {

// The tests shared by the three rule sets. A check stores its arguments on the object first, so
// that the variant's tests read them and `isAbleToBearOff` later answers for the board and colour
// of the latest check (that board must outlive the question). Every test catches its own errors,
// answers with a fixed value and reports the error with its place label; nothing throws out.
class RulesAbstract {
public:
    virtual ~RulesAbstract() = default;
    RulesAbstract(const RulesAbstract&) = delete;
    RulesAbstract& operator=(const RulesAbstract&) = delete;

    // May the checker on startingIndex move the distance `dice`? `previousMoves` are the turn's
    // moves so far, `board` the virtual board after them. `calculating` and `highlighting` are
    // accepted for the callers' sake and change nothing. A distance below 1 is refused.
    bool checkRule(const std::vector<MoveRecord>& previousMoves, int startingIndex, int dice,
                   const CheckerBoard& board, unsigned currentColor, bool isPair = false,
                   bool sendingMoves = false, bool checkingForJumpMove = false, bool calculating = false,
                   bool highlighting = false);

    // Does a step ending on endingIndex hit a checker of killedColor? The base (and Long) never hits.
    virtual bool checkForKill(int endingIndex, const CheckerBoard& board, unsigned killedColor);

    // No place 7..25 of the latest check's board has that check's colour; false before any check.
    bool isAbleToBearOff() const;

protected:
    RulesAbstract() = default;

    // The variant's test of the stored arguments; the base refuses every move.
    virtual bool evaluate() { return false; }

    // Blocking (a target point holding more than n opposing checkers) and bearing off.
    bool checkPlace(int n);
    bool getCanMove(int n);
    bool canBearOff();
    // Place 24 holds exactly 14 checkers.
    bool isFirstPlayLongRule();
    bool isAbleToKill(int endingIndex, const CheckerBoard& board, unsigned killedColor);

    int target() const { return m_startingIndex - m_dice; }
    const CheckerPlace& place(int index) const { return m_board->getCheckerPlaceOn(index); }
    bool isOwn(const CheckerPlace& p) const { return p.color() == m_currentColor; }
    bool isOpposing(const CheckerPlace& p) const { return p.color() != m_currentColor && p.color() != 0; }
    bool holdsSingleOpposing(int index) const;
    static void reportError(const std::exception& error, const char* label);

    const std::vector<MoveRecord>* m_previousMoves = nullptr;  // valid only during a check
    int m_startingIndex = 0;
    int m_dice = 0;
    const CheckerBoard* m_board = nullptr;
    unsigned m_currentColor = 0;
    bool m_isPair = false;
    bool m_sendingMoves = false;
    bool m_checkingForJumpMove = false;
};

}  // namespace bg
