#include "games/domino_lobby/controller/ControllerOfTournaments.h"

#include <algorithm>
#include <memory>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/controller/ControllerOfSaG.h"
#include "games/domino_lobby/controller/RowBodies.h"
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
                        QStringLiteral("tournament rows: no lobby model for ") + QLatin1String(what));
    }
    return model;
}

void send(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

bool isSitAndGo(const link::Json& raw) {
    return CellRows::text(CellRows::member(raw, "Type")) == TournamentTypes::SITANDGO;
}

bool isOpen(const QString& status) {
    return status == TournamentTypes::ANNOUNCED || status == TournamentTypes::REG_OPENED;
}

// Text order by character code, largest first.
void sortWrappedByStartDate(std::vector<link::Json>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const link::Json& a, const link::Json& b) {
        return CellRows::text(CellRows::value(a, "StartDate")) >
               CellRows::text(CellRows::value(b, "StartDate"));
    });
}

std::ptrdiff_t indexOf(const std::vector<link::Json>& rows, int id) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (CellRows::integer(CellRows::member(rows[i], "id")) == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

}  // namespace

ControllerOfTournaments& ControllerOfTournaments::instance() {
    static ControllerOfTournaments controller{Token{}};
    return controller;
}

std::vector<link::Json> ControllerOfTournaments::parseTournamentRows(const link::Json& records) const {
    std::vector<link::Json> rows;
    for (const link::Json& raw : CellRows::records(records, "a tournament list")) {
        if (!isSitAndGo(raw)) rows.push_back(CellRows::wrapTournamentRow(raw));
    }
    return rows;
}

std::vector<link::Json> ControllerOfTournaments::parseTournamentRowsSmall(const link::Json& records) const {
    std::vector<link::Json> rows;
    for (const link::Json& raw : CellRows::records(records, "a tournament list")) {
        if (isOpen(CellRows::text(CellRows::member(raw, "Status"))))
            rows.push_back(CellRows::wrapTournamentRow(raw));
    }
    return rows;
}

void ControllerOfTournaments::parseTournaments(const link::Json& records) {
    const auto model = lobbyModel("a tournament list");
    if (!model) return;
    link::Json sorted = link::Json::array();
    for (link::Json& raw : CellRows::records(records, "a tournament list")) sorted.push_back(std::move(raw));
    std::stable_sort(sorted.begin(), sorted.end(), [](const link::Json& a, const link::Json& b) {
        return CellRows::text(CellRows::member(a, "StartDate")) >
               CellRows::text(CellRows::member(b, "StartDate"));
    });
    ControllerOfSaG::instance().parseSaGs(sorted);
    model->tournamentRowsBig = parseTournamentRows(sorted);
    model->tournamentRowsSmall = parseTournamentRowsSmall(sorted);
    send(Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED);
}

void ControllerOfTournaments::addRows(const link::Json& records) {
    const auto model = lobbyModel("new tournaments");
    if (!model) return;
    ControllerOfSaG::instance().addRows(records);
    std::vector<link::Json> big = model->tournamentRowsBig;
    std::vector<link::Json> small = model->tournamentRowsSmall;
    for (link::Json& row : parseTournamentRows(records)) big.push_back(std::move(row));
    for (link::Json& row : parseTournamentRowsSmall(records)) small.push_back(std::move(row));
    sortWrappedByStartDate(big);
    sortWrappedByStartDate(small);
    model->tournamentRowsBig = std::move(big);
    model->tournamentRowsSmall = std::move(small);
    send(Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED);
}

void ControllerOfTournaments::invalidateRow(const link::Json& record) {
    if (!record.is_object()) {
        if (!record.is_null())
            platform::trace("domlobby", "tournament rows: a changed tournament that is no record");
        return;
    }
    const auto model = lobbyModel("a changed tournament");
    if (!model) return;
    ControllerOfSaG::instance().invalidateRow(record);

    const link::Json row = CellRows::wrapTournamentRow(record);
    const int id = CellRows::integer(CellRows::member(row, "id"));
    const QString status = CellRows::text(CellRows::member(record, "Status"));

    const std::ptrdiff_t big = indexOf(model->tournamentRowsBig, id);
    if (big >= 0) {
        model->tournamentRowsBig[static_cast<std::size_t>(big)] = row;
        send(Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW, row);
    }

    // Each lookup happens after the listeners of the previous notification have run.
    const std::ptrdiff_t small = indexOf(model->tournamentRowsSmall, id);
    if (small >= 0) {
        if (isOpen(status)) {
            model->tournamentRowsSmall[static_cast<std::size_t>(small)] = row;
            send(Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW_SMALL, row);
        } else {
            model->tournamentRowsSmall.erase(model->tournamentRowsSmall.begin() + small);
            send(Notifications::EVENT_REMOVE_TOURNAMENT_ROW_SMALL, id);
        }
    } else if (isOpen(status)) {
        model->tournamentRowsSmall.push_back(row);
        send(Notifications::EVENT_ADD_INVALIDATED_TOUR_TO_SMALL, std::vector<link::Json>{row});
    }

    if (status != TournamentTypes::REG_OPENED)
        send(Notifications::ACTION_TOGGLE_BUTTONS_TO, ToggleBody{id, false});
    if (status == TournamentTypes::ACTIVE) {
        send(Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE, ToggleBody{id, true});
    } else if (status == TournamentTypes::FINISHED) {
        send(Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE, ToggleBody{id, false});
    }
}

void ControllerOfTournaments::removeTournament(int tournamentId) {
    const auto model = lobbyModel("a removed tournament");
    if (!model) return;
    ControllerOfSaG::instance().removeRow(tournamentId);
    const std::ptrdiff_t big = indexOf(model->tournamentRowsBig, tournamentId);
    if (big >= 0) {
        model->tournamentRowsBig.erase(model->tournamentRowsBig.begin() + big);
        send(Notifications::EVENT_REMOVE_TOURNAMENT_ROW, tournamentId);
    }
    const std::ptrdiff_t small = indexOf(model->tournamentRowsSmall, tournamentId);
    if (small >= 0) {
        model->tournamentRowsSmall.erase(model->tournamentRowsSmall.begin() + small);
        send(Notifications::EVENT_REMOVE_TOURNAMENT_ROW_SMALL, tournamentId);
    }
}

}  // namespace domlobby
