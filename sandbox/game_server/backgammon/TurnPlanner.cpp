/*
 * Works out what a side can play with one roll, by depth-first search over single-die steps. The
 * constructor searches the whole roll and so fixes the greatest number of steps that can be
 * played. Matching then depends on that number: it replays a player's moves on the starting board,
 * picks a die for each, and accepts them only if the turn is complete.
 */
#include "backgammon/TurnPlanner.h"

#include <algorithm>

#include "backgammon/StepRules.h"

namespace sandbox::backgammon {
namespace {

std::vector<int> distinct(std::vector<int> dice) {
    std::sort(dice.begin(), dice.end());
    dice.erase(std::unique(dice.begin(), dice.end()), dice.end());
    return dice;
}

// Removes one copy only, so a pair keeps its other dice; the die must be present, since erasing at
// end() is undefined.
std::vector<int> without(std::vector<int> dice, int die) {
    dice.erase(std::find(dice.begin(), dice.end(), die));
    return dice;
}

}  // namespace

TurnPlanner::TurnPlanner(const SideBoard& board, int die1, int die2)
    : m_start(board), m_isPair(die1 == die2) {
    m_dice = m_isPair ? std::vector<int>(4, die1) : std::vector<int>{die1, die2};
    Play sofar;
    search(m_start, m_dice, sofar);
    std::erase_if(m_plays, [this](const Play& play) { return static_cast<int>(play.size()) < m_maxSteps; });
}

bool TurnPlanner::complete(const SideBoard& board, size_t steps) const {
    return board.ownOff() == Board::kCheckers || static_cast<int>(steps) >= m_maxSteps;
}

void TurnPlanner::search(const SideBoard& board, std::vector<int> dice, Play& sofar) {
    // Orders of the same steps meet in the same position: search it once.
    QByteArray key = board.key();
    key.append(static_cast<char>(dice.size()));
    for (const int die : dice) key.append(static_cast<char>(die));
    // A step from 24 already played is part of the key, because the rules check also sees the
    // earlier steps, not just the board.
    key.append(std::any_of(sofar.begin(), sofar.end(), [](const Step& step) { return step.from == 24; })
                   ? 'h'
                   : '-');
    if (!m_searched.insert(key).second) return;
    bool moved = false;
    if (board.ownOff() < Board::kCheckers) {
        for (const int die : distinct(dice)) {
            for (int from = 25; from >= 1; --from) {
                if (!StepRules::allowed(board, from, die, sofar, m_isPair)) continue;
                moved = true;
                SideBoard next = board;
                sofar.push_back(next.apply(from, from - die, die));
                search(next, without(dice, die), sofar);
                sofar.pop_back();
            }
        }
    }
    if (moved) return;
    const int steps = static_cast<int>(sofar.size());
    // A longer line makes the shorter ones incomplete: once two steps are found, the one-step
    // plays collected so far are dropped.
    if (steps > m_maxSteps) {
        m_maxSteps = steps;
        m_plays.clear();
    }
    if (steps == m_maxSteps || board.ownOff() == Board::kCheckers) m_plays.push_back(sofar);
}

// Writes the final board to after only on success, so it must not be null.
std::optional<TurnPlanner::Play> TurnPlanner::match(const Moves& moves, SideBoard* after) const {
    Play sofar;
    if (!matchFrom(m_start, m_dice, moves, 0, sofar, after)) return std::nullopt;
    return sofar;
}

bool TurnPlanner::matchFrom(const SideBoard& board, std::vector<int> dice, const Moves& moves, size_t index,
                            Play& sofar, SideBoard* after) const {
    if (index == moves.size()) {
        if (!complete(board, sofar.size())) return false;
        *after = board;
        return true;
    }
    const auto [from, to] = moves[index];
    const int distance = from - to;
    std::vector<int> candidates;
    for (const int die : distinct(dice)) {
        // A move on the board needs the exact die, but bearing off from 3 may use a 3 or a 5; the
        // smaller is tried first.
        if (to > 0 ? die == distance : die >= distance) candidates.push_back(die);
    }
    for (const int die : candidates) {
        if (!StepRules::allowed(board, from, die, sofar, m_isPair)) continue;
        SideBoard next = board;
        sofar.push_back(next.apply(from, from - die, die));
        if (matchFrom(next, without(dice, die), moves, index + 1, sofar, after)) return true;
        // Takes the step back so that another die can be tried when the later moves don't fit.
        sofar.pop_back();
    }
    return false;
}

}  // namespace sandbox::backgammon
