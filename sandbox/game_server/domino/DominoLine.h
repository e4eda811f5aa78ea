#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "domino/Stone.h"

namespace sandbox::domino {

// The server's line of play, judged by its own rules: the first stone opens a left and a right
// end; the first double becomes the spinner, whose top and bottom ends open once stones lie on
// both its left and its right. A stone goes to an end named by side and axis as the table names
// them (side 1 left or top, 2 right or bottom; axis 1 horizontal, 2 vertical; side 0 for the
// first stone) and must show the end's open pip; its other side becomes the new open pip.
class DominoLine {
public:
    enum class End { Left, Right, Top, Bottom };

    // A stone on the line as the table records it.
    struct Placed {
        Stone stone;   // as laid (the first stone keeps the sides the player sent)
        int side = 0;  // 0 first stone, 1 left or top, 2 right or bottom
        int axis = 1;  // 1 horizontal, 2 vertical
        bool spinner = false;
        std::optional<Stone> pre;  // the stone it joins; none for the first
        int playedSide = 0;        // the side touching `pre`: 1 side A, 2 side B; 0 for the first
    };
    // Where a stone may go: side and axis as the table sends them.
    struct Move {
        int side = 0;
        int axis = 0;
        bool operator==(const Move&) const = default;
    };

    bool empty() const { return m_placed.empty(); }
    const std::vector<Placed>& stones() const { return m_placed; }
    bool contains(const Stone& stone) const;
    // Every place the stone fits now (one place, side 0, on an empty line).
    std::vector<Move> movesFor(const Stone& stone) const;
    bool fits(const Stone& stone) const { return !movesFor(stone).empty(); }
    // Lays the stone, or says why not (the line is unchanged then).
    std::optional<QString> play(const Stone& stone, int side, int axis);
    // The stones in playing order ("F" first, "L", "R", "T", "B" for the end each went to, its
    // pips as laid, "*" for the spinner) and the open ends with their pips.
    QString describe() const;
    QString describeEnds() const;

private:
    struct OpenEnd {
        bool open = false;
        int stone = -1;  // index of the stone at this end
        int pip = 0;
    };
    static std::optional<End> endOf(int side, int axis);
    static Move moveOf(End end);
    const OpenEnd& end(End e) const { return m_ends[static_cast<size_t>(e)]; }
    OpenEnd& end(End e) { return m_ends[static_cast<size_t>(e)]; }

    std::vector<Placed> m_placed;
    std::vector<char> m_endLetters;
    std::array<OpenEnd, 4> m_ends;
    int m_spinner = -1;
    bool m_spinnerLeftTaken = false;
    bool m_spinnerRightTaken = false;
};

}  // namespace sandbox::domino
