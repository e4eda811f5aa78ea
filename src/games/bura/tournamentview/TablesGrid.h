#pragma once

#include "games/bura/tournamentview/DetailGrid.h"

namespace bura::tournament {

// The tournament's tables, one TablesGridItem per table record.
class TablesGrid : public DetailGrid {
public:
    using DetailGrid::DetailGrid;

    std::shared_ptr<kit::BaseGridItem> instantiateItem(const link::Json& record,
                                                       kit::BaseGridItem::Click) override;
};

}  // namespace bura::tournament
