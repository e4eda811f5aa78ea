#pragma once

#include "link/codec/Json.h"

namespace bglobby {

// Turns one server record into the row record a lobby grid draws: column name → cell record,
// plus "id", the key the grid matches when it changes or removes the row.
class RowParser {
public:
    RowParser() = delete;

    // The games tab's row of a marked table record: cells "Player1", "Type", "Stake", "Score"
    // and "Player2" (the free seat). A "Type" such as "Series(5)" names a series whose length
    // stands in the parentheses; a "Score" such as "x3" gives the length after the "x".
    static link::Json parseTableRowMob(const link::Json& record);
    // {"id", "ALLDATA": the whole record}; an empty record when the record's `id` is missing or 0.
    static link::Json parseTournamentRow(const link::Json& record);
};

}  // namespace bglobby
