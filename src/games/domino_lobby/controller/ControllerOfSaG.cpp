/*
 * Filters tournament records down to the sit-and-go ones, wraps them, keeps them in the lobby
 * model and announces the change on the bus. Whole lists and additions pass through parseSaGRows
 * and sortByStatus; a change or removal of one tournament finds its row with indexOf. The
 * controller holds no rows itself and fetches the model on each call. The model is changed before
 * the notification is sent, so a listener that reads it sees the new rows.
 */
#include "games/domino_lobby/controller/ControllerOfSaG.h"

#include <algorithm>
#include <memory>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/enums/TournamentTypes.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace domlobby {

namespace {

std::shared_ptr<ModelOfLobby> lobbyModel(const char* what) {
    auto model = platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
    if (!model) {
        platform::trace("domlobby",
                        QStringLiteral("sit-and-go rows: no lobby model for ") + QLatin1String(what));
    }
    return model;
}

// The order is that of text, not numbers: "9" would come before "10". Rows with equal text keep
// their relative order because the sort is stable.
void sortByStatus(std::vector<link::Json>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const link::Json& a, const link::Json& b) {
        return CellRows::text(CellRows::value(a, "Status")) > CellRows::text(CellRows::value(b, "Status"));
    });
}

std::ptrdiff_t indexOf(const std::vector<link::Json>& rows, int id) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (CellRows::integer(CellRows::member(rows[i], "id")) == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

}  // namespace

ControllerOfSaG& ControllerOfSaG::instance() {
    static ControllerOfSaG controller{Token{}};
    return controller;
}

std::vector<link::Json> ControllerOfSaG::parseSaGRows(const link::Json& records) const {
    std::vector<link::Json> rows;
    for (const link::Json& raw : CellRows::records(records, "a sit-and-go list")) {
        // "Type" is read before wrapping, while it is still a plain value; in the wrapped row it
        // would sit under "value".
        if (CellRows::text(CellRows::member(raw, "Type")) == TournamentTypes::SITANDGO)
            rows.push_back(CellRows::wrapTournamentRow(raw));
    }
    return rows;
}

// A null list or one without sit-and-go records empties the held rows, and the notification still
// goes out.
void ControllerOfSaG::parseSaGs(const link::Json& records) {
    const auto model = lobbyModel("a tournament list");
    if (!model) return;
    std::vector<link::Json> rows = parseSaGRows(records);
    sortByStatus(rows);
    model->sagRows = std::move(rows);
    platform::Facade::getInstance().sendNotification(Notifications::EVENT_NEW_SAG_TABLES_RECIEVED);
}

void ControllerOfSaG::addRows(const link::Json& records) {
    const auto model = lobbyModel("new tournaments");
    if (!model) return;
    std::vector<link::Json> rows = model->sagRows;
    // New rows go behind the held ones, so after the stable sort a held row still precedes a new
    // one with the same "Status".
    for (link::Json& row : parseSaGRows(records)) rows.push_back(std::move(row));
    sortByStatus(rows);
    model->sagRows = std::move(rows);
    platform::Facade::getInstance().sendNotification(Notifications::EVENT_NEW_SAG_TABLES_RECIEVED);
}

// An id that is not held changes nothing and sends nothing. The replaced row keeps its position
// even if its "Status" changed; the next parseSaGs or addRows sorts it.
void ControllerOfSaG::invalidateRow(const link::Json& record) {
    if (!record.is_object()) return;
    const auto model = lobbyModel("a changed tournament");
    if (!model) return;
    link::Json row = CellRows::wrapTournamentRow(record);
    const std::ptrdiff_t at = indexOf(model->sagRows, CellRows::integer(row["id"]));
    if (at < 0) return;
    // The model gets its copy first, because the next statement moves the row into the
    // notification.
    model->sagRows[static_cast<std::size_t>(at)] = row;
    platform::Facade::getInstance().sendNotification(Notifications::EVENT_INVALIDATE_SAG_ROW, std::move(row));
}

void ControllerOfSaG::removeRow(int id) {
    const auto model = lobbyModel("a removed tournament");
    if (!model) return;
    const std::ptrdiff_t at = indexOf(model->sagRows, id);
    if (at < 0) return;
    model->sagRows.erase(model->sagRows.begin() + at);
    platform::Facade::getInstance().sendNotification(Notifications::EVENT_REMOVE_SAG_ROW, id);
}

}  // namespace domlobby
