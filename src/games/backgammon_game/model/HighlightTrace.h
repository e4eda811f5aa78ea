#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "games/backgammon_game/calculations/HighlightWalk.h"

namespace bg {

// The trace of the latest highlight computation. A hover keeps only what the computation read
// and the rules' answers; the text is written, by walking again over the kept answers, only when
// someone reads it (a diagnostics line), so a hover builds no text and records no steps.
class HighlightTrace {
public:
    // The most distances a roll gives (the four steps of a double).
    static constexpr int MAX_DISTANCES = 4;

    // Starts the trace of a computation that ends before the walk.
    void clear() {
        m_started = true;
        m_end = End::BeforeWalk;
    }
    // The hovered checker's place cannot move.
    void cannotMove(int place) {
        m_end = End::CannotMove;
        m_place = place;
    }
    // The user's bar holds checkers and the hovered checker is elsewhere.
    void barFirst() { m_end = End::BarFirst; }
    // The walk ran: its turn, the steps left, its distances (at most MAX_DISTANCES are kept) and
    // the rules' answers, bit i for the i-th distance (read for the tried ones only).
    void walked(const HighlightWalk::Turn& turn, int amountOfMoves, const int* distances, int length,
                std::uint32_t answers) {
        m_end = End::Walked;
        m_turn = turn;
        m_amountOfMoves = amountOfMoves;
        m_length = length < 0 ? 0 : length > MAX_DISTANCES ? MAX_DISTANCES : length;
        for (int i = 0; i < m_length; ++i) m_distances[static_cast<size_t>(i)] = distances[i];
        m_answers = answers;
    }

    // "HIGHLIGHT DATA... " followed by each step's text; empty before the first computation.
    QString text() const;

private:
    enum class End : std::uint8_t { BeforeWalk, CannotMove, BarFirst, Walked };

    bool m_started = false;
    End m_end = End::BeforeWalk;
    int m_place = 0;
    HighlightWalk::Turn m_turn;
    int m_amountOfMoves = 0;
    std::array<int, MAX_DISTANCES> m_distances{};
    int m_length = 0;
    std::uint32_t m_answers = 0;
};

}  // namespace bg
