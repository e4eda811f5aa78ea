/*
 * Gives the shared limit table its settings; the parsing itself is not done here.
 */
#include "games/backgammon_lobby/model/LimitBounds.h"

namespace bglobby {

link::LimitTable::Settings LimitBounds::settings() {
    return {
        .traceCategory = "bglobby", .onParse = link::LimitTable::OnParse::Replace, .acceptNumberText = true};
}

}  // namespace bglobby
