#pragma once

#include <QByteArray>

#include <array>
#include <vector>

#include "backgammon/Board.h"
#include "backgammon/Step.h"

namespace sandbox::backgammon {

// A position seen by the side to move, in its own numbering: own checkers on 1..24 and the
// bar 25, opposing checkers on 1..24 and their bar 0, both trays. Each own checker carries the
// Georgian home-killer mark (it hit a lone checker on 1..6 in this turn); a place's last
// checker is its top one.
class SideBoard {
public:
    static SideBoard from(const Board& board, Colour mover, Variant variant);
    Board toBoard() const;

    int own(int place) const { return static_cast<int>(m_own[place].size()); }
    bool topIsKiller(int place) const { return !m_own[place].empty() && m_own[place].back(); }
    int opposing(int place) const { return m_opposing[place]; }
    int ownOff() const { return m_ownOff; }
    Colour mover() const { return m_mover; }
    Variant variant() const { return m_variant; }

    // The position as bytes: equal for equal positions (home-killer marks included).
    QByteArray key() const;

    // Plays a step that the rules allow; returns it with its hit mark.
    Step apply(int from, int to, int die);

private:
    Colour m_mover = Colour::White;
    Variant m_variant = Variant::International;
    std::array<std::vector<bool>, 26> m_own{};
    std::array<int, 26> m_opposing{};
    int m_ownOff = 0;
    int m_opposingOff = 0;
};

}  // namespace sandbox::backgammon
