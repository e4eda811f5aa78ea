/*
 * Fixes the table's settings: trace category, appending on parse, no number text.
 */
#include "games/backgammon_game/model/LimitBounds.h"

namespace bg {

link::LimitTable::Settings LimitBounds::settings() {
    return {.traceCategory = "bg", .onParse = link::LimitTable::OnParse::Append, .acceptNumberText = false};
}

}  // namespace bg
