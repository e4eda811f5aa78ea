#include "games/backgammon_lobby/model/LimitBounds.h"

namespace bglobby {

link::LimitTable& LimitBounds::table() {
    static link::LimitTable instance({.traceCategory = "bglobby",
                                      .onParse = link::LimitTable::OnParse::Replace,
                                      .acceptNumberText = true});
    return instance;
}

}  // namespace bglobby
