#include "games/backgammon_lobby/controller/ControllerOfTournaments.h"

#include <algorithm>
#include <memory>

#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/enums/TournamentTypes.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "link/codec/JsonFields.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bglobby {

namespace {

std::shared_ptr<ModelOfLobby> lobbyModel(const char* what) {
    auto model = platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
    if (!model) platform::trace("bglobby", QStringLiteral("tournament rows: no lobby model for ") + what);
    return model;
}

int idOf(const link::Json& row) {
    return link::JsonFields::integer(link::JsonFields::member(row, "id"));
}

void send(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

}  // namespace

ControllerOfTournaments& ControllerOfTournaments::instance() {
    static ControllerOfTournaments controller{Token{}};
    return controller;
}

void ControllerOfTournaments::markTournament(link::Json& record) {
    record["id"] = link::JsonFields::integer(link::JsonFields::member(record, "TournamentId"));
}

void ControllerOfTournaments::sortByStartDate(std::vector<link::Json>& rows) {
    // Texts compare by character code, as the server's date texts sort.
    std::stable_sort(rows.begin(), rows.end(), [](const link::Json& a, const link::Json& b) {
        return link::JsonFields::text(a, "StartDate") > link::JsonFields::text(b, "StartDate");
    });
}

std::vector<link::Json> ControllerOfTournaments::parseTournamentRows(const link::Json& records) const {
    std::vector<link::Json> marked;
    if (!records.is_array()) {
        if (!records.is_null()) platform::trace("bglobby", "tournament rows: not a list");
        return marked;
    }
    for (const link::Json& item : records) {
        if (!item.is_object()) {
            platform::trace("bglobby", "tournament rows: skipped a non-record");
            continue;
        }
        marked.push_back(item);
        markTournament(marked.back());
    }
    return marked;
}

void ControllerOfTournaments::parseTable(const link::Json& records) {
    const auto model = lobbyModel("a tournament list");
    if (!model) return;
    std::vector<link::Json> rows = parseTournamentRows(records);
    sortByStartDate(rows);
    model->tournamentRowsBig(std::move(rows));
    send(Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED);
}

void ControllerOfTournaments::addRows(const link::Json& records) {
    const auto model = lobbyModel("a new tournament");
    if (!model) return;
    std::vector<link::Json> added = parseTournamentRows(records);
    std::vector<link::Json> rows = model->tournamentRowsBig();
    // One row per tournament: a new record of a held one replaces it.
    for (const link::Json& record : added) {
        std::erase_if(rows, [&](const link::Json& row) { return idOf(row) == idOf(record); });
    }
    rows.insert(rows.end(), added.begin(), added.end());
    sortByStartDate(rows);
    model->tournamentRowsBig(std::move(rows));
    send(Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED);
}

void ControllerOfTournaments::invalidateRow(const link::Json& record) {
    if (!record.is_object()) {
        platform::trace("bglobby", "tournament rows: a changed tournament without a record");
        return;
    }
    const auto model = lobbyModel("a changed tournament");
    if (!model) return;
    link::Json marked = record;
    markTournament(marked);
    const int id = idOf(marked);
    if (id == 0) {
        platform::trace("bglobby", "tournament rows: a changed tournament without \"TournamentId\"");
        return;
    }
    const QString state = link::JsonFields::text(marked, "State");
    // The positions are fixed first: a listener may change the list while the row is announced.
    std::vector<std::size_t> held;
    for (std::size_t i = 0; i < model->tournamentRowsBig().size(); ++i) {
        if (idOf(model->tournamentRowsBig()[i]) == id) held.push_back(i);
    }
    for (const std::size_t at : held) {
        std::vector<link::Json> rows = model->tournamentRowsBig();
        if (at < rows.size() && idOf(rows[at]) == id) {
            rows[at] = marked;
            model->tournamentRowsBig(std::move(rows));
        }
        send(Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW, TournamentRowBody{marked});
        if (state == TournamentTypes::REG_FINISHED || state == TournamentTypes::ACTIVE) {
            send(Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE,
                 RegistrationStatusBody{0, id});
        }
        if (state == TournamentTypes::ACTIVE) {
            send(Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE, RefreshToggleBody{id, true});
        } else if (state == TournamentTypes::FINISHED) {
            send(Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE, RefreshToggleBody{id, false});
        }
    }
}

void ControllerOfTournaments::removeTournament(int tournamentId) {
    const auto model = lobbyModel("a removed tournament");
    if (!model) return;
    std::vector<link::Json> rows = model->tournamentRowsBig();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const link::Json& row) { return idOf(row) == tournamentId; });
    if (it == rows.end()) return;
    rows.erase(it);
    model->tournamentRowsBig(std::move(rows));
    send(Notifications::EVENT_REMOVE_TOURNAMENT_ROW, tournamentId);
}

}  // namespace bglobby
