/*
 * Reshapes rows that CellRows has wrapped, for use by the grids.
 */
#include "games/domino_lobby/controller/RowParser.h"

#include "games/domino_lobby/controller/CellRows.h"

namespace domlobby {

link::Json RowParser::parseTournamentRow(const link::Json& row) {
    const int id = CellRows::integer(CellRows::member(row, "id"));
    if (id == 0) return link::Json::object();
    return {{"id", id}, {"ALLDATA", row}};
}

link::Json& RowParser::parseTableRow(link::Json& row) {
    if (!row.is_object()) return row;
    // This must be a copy: the loop also writes into the "PlayerTwo" cell, and a reference would
    // then carry that cell's own "rowData" into later cells.
    const link::Json playerTwo = CellRows::member(row, "PlayerTwo");
    for (auto& [key, cell] : row.items()) {
        if (cell.is_object()) cell["rowData"] = playerTwo;
    }
    return row;
}

}  // namespace domlobby
