#pragma once

#include "games/bura/tournamentview/DetailRow.h"

namespace bura::tournament {

// A table of the tournament: its id, both players and the winner, each as it comes.
class TablesGridItem : public DetailRow {
public:
    explicit TablesGridItem(const link::Json& record);

    void bindData() override;
};

}  // namespace bura::tournament
