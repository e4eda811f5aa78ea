/*
 * Acts for a seat in two halves: the public calls arm a timer, and its callback then decides from
 * the table's state at that moment, not from what held when it was armed. act() handles rolling
 * and moving, answer() the pending offer. matchEnded() shares the offer timer, while turns and
 * delayed actions have their own.
 */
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

void SandboxOpponent::offer(int seat) {
    m_offerTimer.callLater(m_pauseMs, [this, seat] { answer(seat); });
}

void SandboxOpponent::matchEnded(int seat) {
    m_offerTimer.callLater(m_pauseMs, [this, seat] {
        // The other player may have asked for another match during the pause; a pending offer is
        // left to answer().
        if (m_table.phase() == BackgammonTable::Phase::Ended && m_table.pendingOffer() == BackgammonTable::Offer::None)
            m_table.playAgain(seat, true);
    });
}

void SandboxOpponent::answer(int seat) {
    switch (m_table.pendingOffer()) {
        case BackgammonTable::Offer::Double: {
            const Variant variant = m_table.settings().variant;
            // With 80 pips against 100 it beavers where allowed, as 800 < 900; at 90 against 100
            // it merely takes.
            const int mine = m_table.board().pips(m_table.seat(seat).colour, variant);
            const int theirs = m_table.board().pips(m_table.seat(1 - seat).colour, variant);
            // Pips still to go: a race more than a third longer than the other's is hopeless.
            if (m_table.terms().beaver && mine * 10 < theirs * 9) {
                m_table.offerDouble(seat, true);
            } else {
                // Takes at 133 pips against 100 (399 <= 400) and declines at 134 (402).
                m_table.answerDouble(seat, mine * 3 <= theirs * 4);
            }
            return;
        }
        case BackgammonTable::Offer::Surrender:
            m_table.answerSurrender(seat, true);
            return;
        case BackgammonTable::Offer::PlayAgain:
            m_table.playAgain(seat, true);
            return;
        case BackgammonTable::Offer::None:
            return;
    }
}

void SandboxOpponent::act(int seat) {
    // The turn can have passed on during the pause.
    if (m_table.turn() != seat) return;
    if (m_table.phase() == BackgammonTable::Phase::Rolling) {
        if (m_table.pendingOffer() != BackgammonTable::Offer::None) return;
        if (m_doubles && m_table.canDouble(seat)) {
            m_table.offerDouble(seat, false);
            return;
        }
        if (m_surrenders && m_surrenderedAt != m_table.gameNumber()) {
            // Noted before the offer goes out, so a later call in the same game falls through to
            // the roll.
            m_surrenderedAt = m_table.gameNumber();
            // A series gives up the cube's points; a single game the game at the cube's value.
            m_table.offerSurrender(seat, m_table.settings().matchLength > 1 ? m_table.cube() : 1);
            return;
        }
        m_table.roll(seat);
        return;
    }
    if (m_table.phase() != BackgammonTable::Phase::Moving || !m_table.planner()) return;
    const auto& plays = m_table.planner()->plays();
    // Without plays there is no index to draw.
    if (plays.empty()) return;
    m_table.opponentPlay(seat, plays[static_cast<size_t>(m_random.below(static_cast<int>(plays.size())))]);
}

}  // namespace sandbox::backgammon
