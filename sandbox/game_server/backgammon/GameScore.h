#pragma once

#include "backgammon/Board.h"

namespace sandbox::backgammon {

// Points of a won game: 1; 2 when the loser has borne off nothing; in the Georgian and
// International games 3 when the loser has borne off nothing and still has a checker on the
// bar or in the winner's home.
class GameScore {
public:
    static int points(const Board& board, Colour winner, Variant variant) {
        const Colour loser = other(winner);
        if (board.borneOff(loser) > 0) return 1;
        if (variant == Variant::Long) return 2;
        if (board.count(loser, Board::kBar) > 0) return 3;
        for (int local = 1; local <= 6; ++local) {
            // The winner's home, in white-based numbering.
            const int point = winner == Colour::White ? local : 25 - local;
            if (board.count(loser, point) > 0) return 3;
        }
        return 2;
    }
};

}  // namespace sandbox::backgammon
