#pragma once

#include <QByteArray>

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "backgammon/SideBoard.h"

namespace sandbox::backgammon {

// The plays of one roll, step by step under StepRules: two dice, or four steps of a double.
// A turn must use as many steps as the position allows (fewer only when the last checker
// has been borne off).
class TurnPlanner {
public:
    using Play = std::vector<Step>;
    using Moves = std::vector<std::pair<int, int>>;  // (from, to) in the mover's numbering, to 0 = off

    TurnPlanner(const SideBoard& board, int die1, int die2);

    // The most steps any play of the roll can use.
    int maxSteps() const { return m_maxSteps; }
    // The plays that use maxSteps() steps (or bear off the last checker), one for each way of
    // getting to a position, in search order.
    const std::vector<Play>& plays() const { return m_plays; }
    // The play that the moves name, with a die found for each step (an exact die before a
    // larger one for a bear-off); nullopt when no assignment of the dice makes every step
    // allowed, or the play uses fewer steps than it must. *after receives the position.
    std::optional<Play> match(const Moves& moves, SideBoard* after) const;

private:
    void search(const SideBoard& board, std::vector<int> dice, Play& sofar);
    bool matchFrom(const SideBoard& board, std::vector<int> dice, const Moves& moves, size_t index,
                   Play& sofar, SideBoard* after) const;
    bool complete(const SideBoard& board, size_t steps) const;

    SideBoard m_start;
    std::vector<int> m_dice;
    bool m_isPair;
    int m_maxSteps = 0;
    std::vector<Play> m_plays;
    // Positions already searched, with the dice left and whether the head was played.
    std::set<QByteArray> m_searched;
};

}  // namespace sandbox::backgammon
