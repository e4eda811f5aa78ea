/*
 * Turns server tournament records into held rows and keeps up to three lists owned by the module's
 * model, reached through the settings' hooks at each use. Whole lists and additions are filtered
 * by type or state, made into rows and sorted; changed and removed tournaments are found by id and
 * handled in place. Notifications go out between the list updates, and their listeners may change
 * the lists, so a list is asked for again after a notification instead of keeping its pointer.
 */
#include "kit/lobby/ControllerOfTournaments.h"

#include <algorithm>

#include "kit/lobby/TournamentTypes.h"
#include "link/codec/JsonFields.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace kit {

namespace {

using F = link::JsonFields;

// An empty name means the lobby does not want this notification.
void send(const QString& name, std::any body = {}) {
    if (!name.isEmpty()) platform::Facade::getInstance().sendNotification(name, std::move(body));
}

int idOf(const link::Json& row) {
    return F::integer(F::member(row, "id"));
}

// A null list gives -1 like an id that is not held, so callers test only the index before they use
// the pointer. With duplicates, the first row wins.
std::ptrdiff_t indexOf(const std::vector<link::Json>* rows, int id) {
    if (!rows) return -1;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        if (idOf((*rows)[i]) == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// An unset hook and a hook that gives nullptr look the same to the caller: no list.
template <typename Hook>
auto listOf(const Hook& hook) -> decltype(hook()) {
    return hook ? hook() : nullptr;
}

// A notice's body from its hook; none when the lobby gives no hook.
template <typename Hook, typename... Args>
std::any bodyOf(const Hook& hook, Args&&... args) {
    return hook ? hook(std::forward<Args>(args)...) : std::any();
}

}  // namespace

ControllerOfTournaments::ControllerOfTournaments(TournamentRowSettings settings)
    : m_settings(std::move(settings)) {
    // The plain forms, for a lobby that gives none.
    if (!m_settings.makeRow) {
        // The record is copied whole and gains "id" beside its own fields, so the default date
        // reader below still finds "StartDate" in the row.
        m_settings.makeRow = [](const link::Json& record) {
            link::Json row = record;
            row["id"] = F::integer(F::member(record, "TournamentId"));
            return row;
        };
    }
    if (!m_settings.startDate) m_settings.startDate = [](const link::Json& row) { return F::text(row, "StartDate"); };
    // Must follow the line above: it copies startDate, and an empty copy would throw when the sort
    // calls it.
    if (!m_settings.sitAndGoOrder) m_settings.sitAndGoOrder = m_settings.startDate;
}

std::vector<link::Json> ControllerOfTournaments::records(const link::Json& list) const {
    std::vector<link::Json> out;
    if (list.is_null()) return out;
    if (!list.is_array()) {
        platform::trace(m_settings.traceTag, "tournament rows: not a list");
        return out;
    }
    for (const link::Json& item : list) {
        if (item.is_object()) {
            out.push_back(item);
        } else {
            platform::trace(m_settings.traceTag, "tournament rows: skipped a non-record");
        }
    }
    return out;
}

// Type and state are read from the server record, before makeRow, because a lobby's own row form
// need not carry those fields.
bool ControllerOfTournaments::isSitAndGo(const link::Json& record) const {
    return F::text(F::member(record, m_settings.typeField)) == TournamentTypes::SITANDGO;
}

QString ControllerOfTournaments::stateOf(const link::Json& record) const {
    return F::text(F::member(record, m_settings.stateField));
}

// The main list stands for the whole model: without it a change is skipped even if the other hooks
// would give their lists.
bool ControllerOfTournaments::modelPresent(const char* what) const {
    if (listOf(m_settings.rows)) return true;
    platform::trace(m_settings.traceTag, QStringLiteral("tournament rows: no lobby model for ") + QLatin1String(what));
    return false;
}

// Largest text first, and rows with equal texts keep their order. As texts, "9" stands ahead of
// "10", so the order follows the dates only if their parts have a fixed width, largest unit first.
void ControllerOfTournaments::sortByStartDate(Rows& rows) const {
    // Texts compare by character code, as the servers' date texts sort.
    std::stable_sort(rows.begin(), rows.end(), [this](const link::Json& a, const link::Json& b) {
        return m_settings.startDate(a) > m_settings.startDate(b);
    });
}

void ControllerOfTournaments::sortSitAndGo(Rows& rows) const {
    std::stable_sort(rows.begin(), rows.end(), [this](const link::Json& a, const link::Json& b) {
        return m_settings.sitAndGoOrder(a) > m_settings.sitAndGoOrder(b);
    });
}

// Sit-and-go records are left out as soon as the sitAndGoRows hook is set, whatever it gives at
// the moment. Without the hook they stay among the other tournaments.
std::vector<link::Json> ControllerOfTournaments::parseTournamentRows(const link::Json& records) const {
    std::vector<link::Json> rows;
    const bool splitSitAndGo = static_cast<bool>(m_settings.sitAndGoRows);
    for (const link::Json& record : this->records(records)) {
        if (!splitSitAndGo || !isSitAndGo(record)) rows.push_back(m_settings.makeRow(record));
    }
    return rows;
}

// Chosen by state alone, so an open sit-and-go tournament gets a row here as well as in its own
// list.
std::vector<link::Json> ControllerOfTournaments::parseTournamentRowsSmall(const link::Json& records) const {
    std::vector<link::Json> rows;
    for (const link::Json& record : this->records(records)) {
        if (TournamentTypes::isOpen(stateOf(record))) rows.push_back(m_settings.makeRow(record));
    }
    return rows;
}

std::vector<link::Json> ControllerOfTournaments::parseSaGRows(const link::Json& records) const {
    std::vector<link::Json> rows;
    for (const link::Json& record : this->records(records)) {
        if (isSitAndGo(record)) rows.push_back(m_settings.makeRow(record));
    }
    return rows;
}

void ControllerOfTournaments::parseTournaments(const link::Json& records) {
    if (!modelPresent("a tournament list")) return;
    if (Rows* sag = listOf(m_settings.sitAndGoRows)) {
        Rows rows = parseSaGRows(records);
        sortByStartDate(rows);
        // The second sort is stable, so rows equal in the sit-and-go order stay sorted by start
        // date from the first. With the default order both sorts use the same text and this one
        // changes nothing.
        sortSitAndGo(rows);
        *sag = std::move(rows);
        // Sent before the other two lists are replaced: a listener that reads them here still sees
        // the former rows. listChanged goes out last, when both are in place.
        send(m_settings.sitAndGoListChanged);
    }
    Rows rows = parseTournamentRows(records);
    sortByStartDate(rows);
    if (Rows* held = listOf(m_settings.rows)) *held = std::move(rows);
    if (Rows* open = listOf(m_settings.openRows)) {
        Rows small = parseTournamentRowsSmall(records);
        sortByStartDate(small);
        *open = std::move(small);
    }
    send(m_settings.listChanged);
}

void ControllerOfTournaments::addRows(const link::Json& records) {
    if (!modelPresent("new tournaments")) return;
    if (Rows* sag = listOf(m_settings.sitAndGoRows)) {
        for (link::Json& row : parseSaGRows(records)) sag->push_back(std::move(row));
        // Sorted by the sit-and-go order alone, so among equals the rows already held stay ahead
        // of the added ones.
        sortSitAndGo(*sag);
        send(m_settings.sitAndGoListChanged);
    }
    if (Rows* held = listOf(m_settings.rows)) {
        const Rows added = parseTournamentRows(records);
        if (m_settings.addReplacesHeld) {
            // One row per tournament: a new record of a held one replaces it.
            for (const link::Json& row : added) {
                // Only held rows are erased, before the insert below. Held ids 1, 2, 3 with added
                // 2, 4 leave 1, 3 and then 1, 3, 2, 4 before sorting; two added records with one
                // id both stay. The replacement covers this list, while the other two just append.
                std::erase_if(*held, [&](const link::Json& h) { return idOf(h) == idOf(row); });
            }
        }
        held->insert(held->end(), added.begin(), added.end());
        sortByStartDate(*held);
    }
    if (Rows* open = listOf(m_settings.openRows)) {
        for (link::Json& row : parseTournamentRowsSmall(records)) open->push_back(std::move(row));
        sortByStartDate(*open);
    }
    send(m_settings.listChanged);
}

// The two notices are independent: a state that closes registration and is also Active or Finished
// sends both, registration first. Any other state leaves the refresh button as it is.
void ControllerOfTournaments::announceState(int id, const QString& state) const {
    if (m_settings.closesRegistration && m_settings.closesRegistration(state)) {
        send(m_settings.registrationClosed, bodyOf(m_settings.registrationClosedBody, id));
    }
    if (state == TournamentTypes::ACTIVE) {
        send(m_settings.refreshToggle, bodyOf(m_settings.refreshToggleBody, id, true));
    } else if (state == TournamentTypes::FINISHED) {
        send(m_settings.refreshToggle, bodyOf(m_settings.refreshToggleBody, id, false));
    }
}

void ControllerOfTournaments::invalidateRow(const link::Json& record) {
    if (!record.is_object()) {
        if (!record.is_null())
            platform::trace(m_settings.traceTag, "tournament rows: a changed tournament that is no record");
        return;
    }
    if (!modelPresent("a changed tournament")) return;
    // The row is made before the id is checked, since makeRow is what puts "id" on it.
    const link::Json row = m_settings.makeRow(record);
    const int id = idOf(row);
    // 0 counts as no id. Going on with it could match held rows that have no id either.
    if (id == 0) {
        platform::trace(m_settings.traceTag, "tournament rows: a changed tournament without its id");
        return;
    }
    const QString state = stateOf(record);
    if (m_settings.changeEveryHeldRow) {
        changeEveryHeld(row, id, state);
    } else {
        changeFirstHeld(row, id, state);
    }
}

// Works on the main list only. When no row has the id nothing is sent, not even the state notices,
// unlike changeFirstHeld.
void ControllerOfTournaments::changeEveryHeld(const link::Json& row, int id, const QString& state) {
    // The positions are fixed first: a listener may change the list while a row is announced.
    std::vector<std::size_t> held;
    if (const Rows* rows = listOf(m_settings.rows)) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            if (idOf((*rows)[i]) == id) held.push_back(i);
        }
    }
    for (const std::size_t at : held) {
        Rows* rows = listOf(m_settings.rows);
        // Checked again because listeners of an earlier round may have moved or removed rows. With
        // positions 2 and 5 noted and the list cut to four rows meanwhile, position 5 is not
        // written, but its notices still go out.
        if (rows && at < rows->size() && idOf((*rows)[at]) == id) (*rows)[at] = row;
        send(m_settings.rowChanged, bodyOf(m_settings.rowChangedBody, row));
        announceState(id, state);
    }
}

// Goes through the sit-and-go, main and open lists in that order, telling of each change as it is
// made, and ends with the state notices.
void ControllerOfTournaments::changeFirstHeld(const link::Json& row, int id, const QString& state) {
    // Each lookup happens after the listeners of the previous notification have run.
    if (Rows* sag = listOf(m_settings.sitAndGoRows)) {
        const std::ptrdiff_t at = indexOf(sag, id);
        if (at >= 0) {
            (*sag)[static_cast<std::size_t>(at)] = row;
            send(m_settings.sitAndGoRowChanged, row);
        }
    }
    Rows* rows = listOf(m_settings.rows);
    const std::ptrdiff_t big = indexOf(rows, id);
    if (big >= 0) {
        (*rows)[static_cast<std::size_t>(big)] = row;
        send(m_settings.rowChanged, bodyOf(m_settings.rowChangedBody, row));
    }
    if (m_settings.openRows) {
        Rows* open = listOf(m_settings.openRows);
        const std::ptrdiff_t small = indexOf(open, id);
        const bool isOpen = TournamentTypes::isOpen(state);
        // The new state decides membership of the open list: a held row is replaced while still
        // open and removed otherwise, so one going from "RegistrationOpened" to "Active" leaves. A
        // row not held joins if its state is open, at the end and without sorting.
        if (small >= 0) {
            if (isOpen) {
                (*open)[static_cast<std::size_t>(small)] = row;
                send(m_settings.openRowChanged, row);
            } else {
                open->erase(open->begin() + small);
                send(m_settings.openRowRemoved, id);
            }
        } else if (isOpen && open) {
            open->push_back(row);
            // The body is a vector even for one row, and a listener must cast the std::any to
            // exactly that type.
            send(m_settings.openRowAdded, std::vector<link::Json>{row});
        }
    }
    announceState(id, state);
}

// Each list is searched on its own and sends its notification only if a row was removed, so an
// unknown id is silent. The state notices are not sent here.
void ControllerOfTournaments::removeTournament(int tournamentId) {
    if (!modelPresent("a removed tournament")) return;
    if (Rows* sag = listOf(m_settings.sitAndGoRows)) {
        const std::ptrdiff_t at = indexOf(sag, tournamentId);
        if (at >= 0) {
            sag->erase(sag->begin() + at);
            send(m_settings.sitAndGoRowRemoved, tournamentId);
        }
    }
    Rows* rows = listOf(m_settings.rows);
    const std::ptrdiff_t big = indexOf(rows, tournamentId);
    if (big >= 0) {
        rows->erase(rows->begin() + big);
        send(m_settings.rowRemoved, tournamentId);
    }
    // No test of the hook is needed: an unset one gives a null list, and indexOf answers -1 for
    // it.
    Rows* open = listOf(m_settings.openRows);
    const std::ptrdiff_t small = indexOf(open, tournamentId);
    if (small >= 0) {
        open->erase(open->begin() + small);
        send(m_settings.openRowRemoved, tournamentId);
    }
}

}  // namespace kit
