/*
 * Turns a Board into the mover's own numbering and back, and plays steps on that copy. Both
 * directions go through PointMapping with the stored mover and variant, so a round trip puts the
 * checkers back on their points. Home-killer marks exist only here: from() starts them clear and
 * toBoard() drops them.
 */
#include "backgammon/SideBoard.h"

#include "backgammon/PointMapping.h"

namespace sandbox::backgammon {

SideBoard SideBoard::from(const Board& board, Colour mover, Variant variant) {
    SideBoard side;
    side.m_mover = mover;
    side.m_variant = variant;
    const Colour them = other(mover);
    for (int i = 1; i <= 24; ++i) {
        const int local = PointMapping::toLocal(mover, variant, i);
        // One unmarked entry per checker; International black's point 19 lands on 25 - 19 = 6.
        side.m_own[local].assign(board.count(mover, i), false);
        side.m_opposing[local] = board.count(them, i);
    }
    side.m_own[Board::kBar].assign(board.count(mover, Board::kBar), false);
    side.m_opposing[0] = board.count(them, Board::kBar);
    side.m_ownOff = board.borneOff(mover);
    side.m_opposingOff = board.borneOff(them);
    return side;
}

Board SideBoard::toBoard() const {
    Board board;
    const Colour them = other(m_mover);
    for (int local = 1; local <= 24; ++local) {
        const int point = PointMapping::toWhiteBased(m_mover, m_variant, local);
        board.set(m_mover, point, own(local));
        board.set(them, point, m_opposing[local]);
    }
    board.set(m_mover, Board::kBar, own(Board::kBar));
    board.set(them, Board::kBar, m_opposing[0]);
    board.set(m_mover, Board::kOff, m_ownOff);
    board.set(them, Board::kOff, m_opposingOff);
    return board;
}

// Mover, variant and the opposing tray are left out, since apply() changes none of them; compare
// keys only between positions of one turn.
QByteArray SideBoard::key() const {
    QByteArray bytes;
    bytes.reserve(96);
    for (int place = 0; place <= 25; ++place) {
        bytes.append(static_cast<char>(m_own[place].size()));
        for (const bool killer : m_own[place])
            if (killer) bytes.append('k');
        bytes.append(static_cast<char>(m_opposing[place]));
    }
    bytes.append(static_cast<char>(m_ownOff));
    return bytes;
}

// The start must hold a checker, as back() and pop_back() on an empty place are undefined.
Step SideBoard::apply(int from, int to, int die) {
    Step step{from, to, die, false};
    bool killer = m_own[from].back();
    m_own[from].pop_back();
    if (to <= 0) {
        // A larger die can overshoot: 3 with a 5 gives -2, stored as 0.
        step.to = 0;
        ++m_ownOff;
        return step;
    }
    if (m_variant != Variant::Long && m_opposing[to] == 1) {
        m_opposing[to] = 0;
        ++m_opposing[0];
        step.hit = true;
        if (m_variant == Variant::Georgian && to <= 6) killer = true;
    }
    // A mark from an earlier hit travels on with its checker.
    m_own[to].push_back(killer);
    return step;
}

}  // namespace sandbox::backgammon
