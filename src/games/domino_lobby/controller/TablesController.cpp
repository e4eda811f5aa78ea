/*
 * Wraps the history and active-table lists and hands them to LobbyModel, replacing what it was
 * given before. Both methods test for a list before calling CellRows::records, which returns no
 * rows for null and would otherwise lead to an empty list being set.
 */
#include "games/domino_lobby/controller/TablesController.h"

#include <vector>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/model/LobbyModel.h"
#include "platform/Trace.h"

namespace domlobby {

TablesController& TablesController::instance() {
    static TablesController controller{Token{}};
    return controller;
}

void TablesController::parseGamesHistory(const link::Json& records) {
    if (!records.is_array()) {
        if (!records.is_null()) platform::trace("domlobby", "history rows: not a list");
        return;
    }
    // An empty list, unlike an absent one, gets this far and sets an empty history.
    std::vector<link::Json> rows;
    for (const link::Json& raw : CellRows::records(records, "a history list"))
        rows.push_back(CellRows::wrapHistoryRow(raw));
    LobbyModel::instance().gamesHistory(std::move(rows));
}

void TablesController::parseMyTable(const link::Json& records) {
    if (!records.is_array()) {
        if (!records.is_null()) platform::trace("domlobby", "active-table rows: not a list");
        return;
    }
    std::vector<link::Json> rows;
    for (const link::Json& raw : CellRows::records(records, "an active-table list")) {
        rows.push_back(CellRows::wrapActiveTableRow(raw));
    }
    LobbyModel::instance().myTables(std::move(rows));
}

}  // namespace domlobby
