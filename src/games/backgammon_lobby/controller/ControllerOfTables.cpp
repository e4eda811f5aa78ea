/*
 * Keeps the table rows of the lobby model in step with the server and announces each change to
 * listeners. Pages are filtered, marked and appended, while a single new table goes to the top;
 * both first pass through invalidateRow(), so a table has one row at most. Rows are compared by
 * the text of "id", which markTable() derives from "TableId", so a row must be marked before it is
 * stored. The list, its offset, its end flag and its generation all live in the model, and
 * restartTableList() resets them together.
 */
#include "games/backgammon_lobby/controller/ControllerOfTables.h"

#include <memory>

#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "link/codec/JsonFields.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bglobby {

namespace {

// Looks the model up at each call and traces when it is absent; callers then return without
// touching anything.
std::shared_ptr<ModelOfLobby> lobbyModel(const char* what) {
    auto model = platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
    if (!model) platform::trace("bglobby", QStringLiteral("table rows: no lobby model for ") + what);
    return model;
}

// The records of a list; anything else is traced and reads as no records.
std::vector<link::Json> recordsOf(const link::Json& list, const char* what) {
    std::vector<link::Json> records;
    if (!list.is_array()) {
        // A null list is what an absent member reads as, so it passes without a trace; other
        // non-lists are worth one.
        if (!list.is_null()) platform::trace("bglobby", QStringLiteral("table rows: not a list in ") + what);
        return records;
    }
    for (const link::Json& item : list) {
        if (item.is_object()) {
            records.push_back(item);
        } else {
            platform::trace("bglobby", QStringLiteral("table rows: skipped a non-record in ") + what);
        }
    }
    return records;
}

// A missing second player, or one without a user name, counts as a free seat.
bool secondSeatTaken(const link::Json& record) {
    const link::Json& player2 = link::JsonFields::member(record, "Player2");
    return !link::JsonFields::text(player2, "UserName").isEmpty();
}

}  // namespace

ControllerOfTables& ControllerOfTables::instance() {
    static ControllerOfTables controller{Token{}};
    return controller;
}

// Gives the row its "id" and copies the table's "IsAllowChange" into both player records. Players
// are looked up with find, since indexing would create a member that is not there; a free seat
// stays as it came.
void ControllerOfTables::markTable(link::Json& record) {
    record["id"] = link::JsonFields::member(record, "TableId");
    const auto allow = record.find("IsAllowChange");
    if (allow == record.end()) return;
    const link::Json flag = *allow;
    for (const char* player : {"Player1", "Player2"}) {
        const auto it = record.find(player);
        if (it != record.end() && it->is_object()) (*it)["IsAllowChange"] = flag;
    }
}

// Works on copies and leaves the model alone. Tables with both seats taken are left out, so the
// result can be shorter than the page, which is why the offset is not counted from it.
std::vector<link::Json> ControllerOfTables::parseTableRows(const link::Json& records) const {
    std::vector<link::Json> kept;
    for (link::Json& record : recordsOf(records, "a table list")) {
        if (secondSeatTaken(record)) continue;
        markTable(record);
        kept.push_back(std::move(record));
    }
    return kept;
}

void ControllerOfTables::parseTable(const link::Json& records) {
    const auto model = lobbyModel("a table page");
    if (!model) return;
    std::vector<link::Json> kept;
    // Pages can overlap once taken tables drop out: a later row of a table replaces the earlier.
    for (link::Json& record : parseTableRows(records)) {
        const QString id = link::JsonFields::text(record["id"]);
        // For ids 7, 8, 7 the result is 8, 7: the first 7 is erased and the later record goes to
        // the end.
        std::erase_if(kept, [&](const link::Json& row) { return link::JsonFields::text(row["id"]) == id; });
        kept.push_back(std::move(record));
    }
    // Removes the rows the model already holds for these tables. It must finish before the list is
    // copied below, or the copy would bring the removed rows back.
    for (const link::Json& record : kept) invalidateRow(record);
    std::vector<link::Json> rows = model->tableRows();
    rows.insert(rows.end(), kept.begin(), kept.end());
    model->tableRows(std::move(rows));
    // Sent after the model is updated, so a listener finds the new rows there. The rows can be
    // moved out now because the model received copies.
    platform::Facade::getInstance().sendNotification(Notifications::EVENT_NEW_TABLES_RECIEVED,
                                                     TableRowsBody{std::move(kept), model->isGame()});
}

void ControllerOfTables::receiveTablePage(const link::Json& records) {
    const auto model = lobbyModel("a table page");
    if (!model) return;
    // Counts the raw records, taken tables included, because the next request must start after
    // everything the server has already sent.
    const std::size_t received = records.is_array() ? records.size() : 0;
    model->tableListOffset += static_cast<int>(received);
    // With 22 asked for, 9 received means the end of the list, while 22 leaves it open. The flag
    // is set before parseTable() sends its notification, so listeners already see it.
    if (static_cast<long long>(received) < model->avaitingFilterTablesCount) model->isAllTablesLoaded(true);
    parseTable(records);
}

void ControllerOfTables::addRows(const link::Json& records) {
    const auto model = lobbyModel("an added table");
    if (!model) return;
    std::vector<link::Json> list = recordsOf(records, "an added table");
    if (list.empty()) {
        platform::trace("bglobby", "table rows: an added table without a record");
        return;
    }
    // The first record is the one used. It goes to the top of the list, unlike page rows, which
    // are appended.
    link::Json record = std::move(list.front());
    invalidateRow(record);  // one row per table
    markTable(record);
    std::vector<link::Json> rows = model->tableRows();
    rows.insert(rows.begin(), record);
    model->tableRows(std::move(rows));
    platform::Facade::getInstance().sendNotification(Notifications::EVENT_NEW_ROW_RECEIVED,
                                                     TableRowsBody{{std::move(record)}, model->isGame()});
}

// Removes all rows of the record's table, announcing each one. It serves both the server's change
// events and the callers here that are about to store a fresh row.
void ControllerOfTables::invalidateRow(const link::Json& record) {
    if (!record.is_object()) {
        platform::trace("bglobby", "table rows: a changed table without a record");
        return;
    }
    const auto model = lobbyModel("a changed table");
    if (!model) return;
    // Marks a copy, so the id is derived exactly as it was for the stored rows and the caller's
    // record stays unchanged.
    link::Json marked = record;
    markTable(marked);
    const QString id = link::JsonFields::text(marked["id"]);
    if (id.isEmpty()) {
        platform::trace("bglobby", "table rows: a changed table without \"TableId\"");
        return;
    }
    // Each removal is announced before the row leaves the model, so a listener still finds it.
    // A listener may change the list meanwhile: each round looks the row up again, and the
    // rounds are bounded by the rows held at the start.
    const auto firstHeld = [&]() -> std::ptrdiff_t {
        const std::vector<link::Json>& rows = model->tableRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (link::JsonFields::text(link::JsonFields::member(rows[i], "id")) == id)
                return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    };
    std::size_t rounds = 0;
    for (const link::Json& row : model->tableRows()) {
        if (link::JsonFields::text(link::JsonFields::member(row, "id")) == id) ++rounds;
    }
    // Two rows with the same id give two rounds, each with its own notification. The count is
    // taken beforehand, so a listener that keeps adding such rows cannot make the loop endless.
    for (; rounds > 0; --rounds) {
        platform::Facade::getInstance().sendNotification(Notifications::EVENT_REMOVE_ROW, id);
        const std::ptrdiff_t at = firstHeld();
        // A listener has already removed the row, so nothing is left to erase.
        if (at < 0) break;
        // Copied after the notification, so that changes a listener made to the list are kept and
        // the index fits.
        std::vector<link::Json> rows = model->tableRows();
        rows.erase(rows.begin() + at);
        model->tableRows(std::move(rows));
    }
}

// Prepares history rows without storing them: full tables stay in, and the model is not used.
std::vector<link::Json> ControllerOfTables::parseHistoryRows(const link::Json& records) const {
    std::vector<link::Json> marked = recordsOf(records, "a history list");
    for (link::Json& record : marked) {
        // Taken before "TableId" is overwritten with its text below, so the nested "RowInfo"
        // records receive the id in its original form.
        const link::Json tableId = link::JsonFields::member(record, "TableId");
        const auto info = record.find("RowInfo");
        if (info != record.end() && info->is_structured()) {
            for (link::Json& member : *info) {
                if (member.is_object()) member["TableId"] = tableId;
            }
        }
        const std::string idText = link::JsonFields::text(tableId).toStdString();
        record["TableId"] = idText;
        // A "Win" of 12.5 gives {"Bool": true}, while 0 or a loss gives false.
        record["State"] =
            link::Json{{"Bool", link::JsonFields::number(link::JsonFields::member(record, "Win")) > 0}};
        record["id"] = idText;
    }
    return marked;
}

// Everything is reset before the notification, so a listener that asks for a page at once gets
// offset 0 and the new generation. The raised generation makes tablePage() drop answers still on
// their way for the old list.
void ControllerOfTables::restartTableList() {
    const auto model = lobbyModel("a restart of the list");
    if (!model) return;
    model->tableRows({});
    model->isAllTablesLoaded(false);
    ++model->tableListGeneration;
    model->tableListOffset = 0;
    platform::Facade::getInstance().sendNotification(Notifications::EVENT_REMOVE_ALL_ROW);
}

int ControllerOfTables::pageSize(std::size_t heldRows, int unscrollableRows) {
    // With 12 visible rows the first page asks for 22, ten more than fit, so the grid can scroll;
    // later pages ask for 15.
    return heldRows == 0 ? unscrollableRows + 10 : 15;
}

}  // namespace bglobby
