/*
 * Makes a TablesGridItem from each table record it is handed, and ignores the click handler that
 * comes with it.
 */
#include "games/bura/tournamentview/TablesGrid.h"

#include "games/bura/tournamentview/TablesGridItem.h"

namespace bura::tournament {

std::shared_ptr<kit::BaseGridItem> TablesGrid::instantiateItem(const link::Json& record,
                                                               kit::BaseGridItem::Click) {
    return std::make_shared<TablesGridItem>(record);
}

}  // namespace bura::tournament
