#include "games/backgammon_game/model/LimitBounds.h"

namespace bg {

link::LimitTable& LimitBounds::table() {
    static link::LimitTable instance(
        {.traceCategory = "bg", .onParse = link::LimitTable::OnParse::Append, .acceptNumberText = false});
    return instance;
}

}  // namespace bg
