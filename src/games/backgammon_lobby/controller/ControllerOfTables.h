#pragma once

#include <vector>

#include "link/codec/Json.h"

namespace bglobby {

class ModelOfLobby;

// Keeps the games tab's open-table list in ModelOfLobby::tableRows and tells the grid what
// changed. Only tables with a free second seat are listed from a page; a table that changes
// is taken out of the list, not redrawn. Holds no state; without a registered ModelOfLobby
// every change is skipped with a trace line.
class ControllerOfTables {
    class Token {
        friend class ControllerOfTables;
        explicit Token() = default;
    };

public:
    explicit ControllerOfTables(Token) {}
    ControllerOfTables(const ControllerOfTables&) = delete;
    ControllerOfTables& operator=(const ControllerOfTables&) = delete;
    static ControllerOfTables& instance();

    // A page of the table list ("Tables"): the free tables are appended after the rows held.
    void parseTable(const link::Json& records);
    // The table-list reply: a page shorter than the model's avaitingFilterTablesCount marks the
    // list fully loaded (counting the records received, taken seats included), and the records
    // received move the list's offset on; then parseTable.
    void receiveTablePage(const link::Json& records);
    // A table-added event: its first record goes in front, whatever its seats or stake.
    void addRows(const link::Json& records);
    // A table-changed event: every held row with the record's id is removed.
    void invalidateRow(const link::Json& record);

    // The records whose second seat is free, each marked (`id`, IsAllowChange copied into both
    // players). Anything but a list, and elements that are no records, give nothing (traced).
    std::vector<link::Json> parseTableRows(const link::Json& records) const;
    // History records, marked: TableId as text, State = {Bool: Win > 0}, RowInfo members get
    // the TableId, `id` = TableId.
    std::vector<link::Json> parseHistoryRows(const link::Json& records) const;

    // Starts the list again (a join-lobby reply, a new filter, the switch to the games tab):
    // empties the rows, clears isAllTablesLoaded, starts a new list generation at offset 0,
    // then sends EVENT_REMOVE_ALL_ROW. The caller asks for the page at "Index" 0 next.
    void restartTableList();

    // The "Count" of the next table-list page: the rows the grid shows unscrolled plus 10 for
    // the first page, 15 for every later one.
    static int pageSize(std::size_t heldRows, int unscrollableRows);

private:
    static void markTable(link::Json& record);
};

}  // namespace bglobby
