#include "backgammon/SandboxOpponent.h"

#include "backgammon/BackgammonTable.h"
#include "kit/RandomSource.h"

namespace sandbox::backgammon {

SandboxOpponent::SandboxOpponent(BackgammonTable& table, kit::RandomSource& random, int pauseMs)
    : m_table(table), m_random(random), m_pauseMs(pauseMs) {}

void SandboxOpponent::turn(int seat) {
    m_timer.callLater(m_pauseMs, [this, seat] { act(seat); });
}

void SandboxOpponent::later(std::function<void()> action) {
    m_laterTimer.callLater(m_pauseMs, std::move(action));
}

void SandboxOpponent::act(int seat) {
    if (m_table.turn() != seat) return;
    if (m_table.phase() == BackgammonTable::Phase::Rolling) {
        m_table.roll(seat);
        return;
    }
    if (m_table.phase() != BackgammonTable::Phase::Moving || !m_table.planner()) return;
    const auto& plays = m_table.planner()->plays();
    if (plays.empty()) return;
    m_table.opponentPlay(seat, plays[static_cast<size_t>(m_random.below(static_cast<int>(plays.size())))]);
}

}  // namespace sandbox::backgammon
