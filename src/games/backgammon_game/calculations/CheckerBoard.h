#pragma once

#include <array>
#include <memory>

#include "games/backgammon_game/calculations/CheckerPlace.h"

namespace bg {

// The rules engine's copy of the position, in local numbering: 1..24 points (the user moves from
// 24 toward 1, home 1..6), 25 the user's bar, 0 the opponent's bar, 27 the user's tray, 26 the
// opponent's tray. Never shown; the board model owns one for the life of the module.
class CheckerBoard {
public:
    static constexpr int PLACE_COUNT = 28;
    static constexpr int USER_BAR = 25;
    static constexpr int OPPONENT_BAR = 0;
    static constexpr int USER_TRAY = 27;
    static constexpr int OPPONENT_TRAY = 26;

    CheckerBoard();
    CheckerBoard(const CheckerBoard&) = delete;
    CheckerBoard& operator=(const CheckerBoard&) = delete;

    // Throws std::out_of_range for an index outside 0..27; the rules catch it and answer safely.
    CheckerPlace& getCheckerPlaceOn(int index);
    const CheckerPlace& getCheckerPlaceOn(int index) const;

    static bool isValidIndex(int index) { return index >= 0 && index < PLACE_COUNT; }

    // Whether a place 7..25 (outside the user's home, the bar included) has the colour: the
    // bear-off test, answered without a scan.
    bool hasColorOutsideHome(unsigned color) const {
        return color <= 2 ? m_outsideHome[color] > 0 : false;
    }

private:
    // Places 7..25 per colour 0..2; kept by the places themselves.
    int m_outsideHome[3] = {0, 0, 0};
    std::array<std::unique_ptr<CheckerPlace>, PLACE_COUNT> m_places;
};

}  // namespace bg
