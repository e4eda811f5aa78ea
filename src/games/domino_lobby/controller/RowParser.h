#pragma once

#include "link/codec/Json.h"

namespace domlobby {

// Grid rows made from wrapped rows.
class RowParser {
public:
    RowParser() = delete;

    // {"id", "ALLDATA": the whole wrapped row}; an empty record for a row whose "id" is 0 or
    // absent. The tournament grid has the single column "ALLDATA".
    static link::Json parseTournamentRow(const link::Json& row);
    // Gives every field record of a wrapped table row a "rowData" copy of its "PlayerTwo"
    // record, in place; returns the row.
    static link::Json& parseTableRow(link::Json& row);
};

}  // namespace domlobby
