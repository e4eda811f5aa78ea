#pragma once

#include "link/codec/Json.h"

namespace bg {

class ServerCommunication;

// Fills the models from the table data the server sends: a rejoined table (models, board, clocks,
// buttons and a pending offer), the table data of a start, and the joiner's table data. A failure
// ends that step with a diagnostics line; what was changed before stays.
class TableRestore {
public:
    // The rejoin answer: AccountId, Balance and TableInfo (with its nested TableInfo).
    static void restoreTable(const link::Json& answer);
    // An object's `Table`: the table of a guest, a tournament game or a completed table.
    static void tableData(const link::Json& table);
    // The JOIN_TABLE answer: GameTypeId, BoardState and TableDetails.
    static void joinerTableData(const link::Json& answer);
    // The opponent is back: the request the server refused with return code 34 goes again.
    static void replayRememberedOperation(ServerCommunication& session);
};

}  // namespace bg
