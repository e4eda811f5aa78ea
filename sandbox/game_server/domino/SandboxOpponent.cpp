/*
 * Plays a seat through the table's public operations, one action per call. turn() starts the
 * seat's timer, and act() then reads the table's current state, not the state at the time of
 * asking. It relies on the table to ask again for the next action.
 */
#include "domino/SandboxOpponent.h"

#include "domino/DominoTable.h"
#include "kit/RandomSource.h"

namespace sandbox::domino {

SandboxOpponent::SandboxOpponent(DominoTable& table, kit::RandomSource& random, int pauseMs)
    : m_table(table), m_random(random), m_pauseMs(pauseMs) {}

void SandboxOpponent::turn(int seat) {
    // The seat indexes m_turns, which has two entries.
    if (seat < 0 || seat > 1) return;
    m_turns[static_cast<size_t>(seat)].callLater(m_pauseMs, [this, seat] { act(seat); });
}

void SandboxOpponent::later(std::function<void()> action) {
    m_later.callLater(m_pauseMs, std::move(action));
}

void SandboxOpponent::act(int seat) {
    if (!m_table.bothPresent()) return;
    switch (m_table.phase()) {
        case DominoTable::Phase::MatchOver:
            if (!m_table.seat(seat).again) m_table.playAgain(seat, true);
            return;
        case DominoTable::Phase::Playing:
            break;
        default:
            return;
    }
    // Comes before the turn test, because an offer can wait on this seat while the turn is the
    // other's.
    if (m_table.doubleOfferedTo() == seat) {
        m_table.answerDouble(seat, true);
        return;
    }
    if (m_table.doubleOfferedTo() >= 0 || m_table.turn() != seat) return;
    const std::pair<int, int> now{m_table.match(), m_table.hand()};
    if (m_table.settings().opponentDoubles && m_doubledAt != now && m_table.canDouble(seat)) {
        // Recorded before the offer, so when act() runs again in this hand the pair matches and it
        // goes on to play.
        m_doubledAt = now;
        // The answer asks this seat to act again.
        m_table.offerDouble(seat);
        return;
    }
    if (m_table.mustDraw()) {
        const auto open = m_table.freeSlots();
        if (!open.empty())
            m_table.draw(seat, open[static_cast<size_t>(m_random.below(static_cast<int>(open.size())))]);
        return;
    }
    const auto plays = m_table.legalPlays(seat);
    if (plays.empty()) return;
    const DominoTable::Play& chosen =
        plays[static_cast<size_t>(m_random.below(static_cast<int>(plays.size())))];
    m_table.play(seat, chosen.first, chosen.second.side, chosen.second.axis);
}

}  // namespace sandbox::domino
