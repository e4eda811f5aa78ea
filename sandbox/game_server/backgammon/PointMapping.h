#pragma once

#include "backgammon/Variant.h"

namespace sandbox::backgammon {

// Points 1 to 24 between the white-based numbering and a player's own numbering, in which the
// player moves from 24 toward 1 and has the home 1 to 6. White's own numbering is the
// white-based one; black's is 25 - i in the Georgian and International games, and in the Long
// game i - 12 for 13..24 and i + 12 for 1..12 (black starts on white's 12).
class PointMapping {
public:
    static int toLocal(Colour colour, Variant variant, int point) {
        if (colour == Colour::White) return point;
        if (variant != Variant::Long) return 25 - point;
        return point > 12 ? point - 12 : point + 12;
    }
    static int toWhiteBased(Colour colour, Variant variant, int local) {
        if (colour == Colour::White) return local;
        if (variant != Variant::Long) return 25 - local;
        return local > 12 ? local - 12 : local + 12;
    }
};

}  // namespace sandbox::backgammon
