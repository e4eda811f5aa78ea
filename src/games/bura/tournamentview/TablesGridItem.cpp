/*
 * Writes four members of a table record into the row's cells, left to right.
 */
#include "games/bura/tournamentview/TablesGridItem.h"

#include "games/bura/game/model/WireValues.h"

namespace bura::tournament {

using W = WireValues;

TablesGridItem::TablesGridItem(const link::Json& record) : DetailRow(record, std::nullopt) {
    // The base constructor has found the cells by now, so they can be filled.
    bindData();
}

void TablesGridItem::bindData() {
    const link::Json& r = bindObj();
    const char* names[] = {"TableId", "Player1", "Player2", "WonPlayer"};
    for (int i = 0; i < kCells; ++i) setCell(i, W::toText(W::member(r, names[i])));
}

}  // namespace bura::tournament
