/*
 * Turns raw server records into wrapped rows and sifts server lists down to their records.
 * wrapFields builds the cells, picked chooses the fields copied into them, and the public wrappers
 * differ in the extras they pass and in how they set "id". The "id" is written after the wrapping,
 * so a raw field of that name gives way to it. Nothing is kept between calls.
 */
#include "games/domino_lobby/controller/CellRows.h"

#include <cmath>

#include "platform/Trace.h"

namespace domlobby {

namespace {

// picked takes an array of exactly five names, so adding or removing one here means changing its
// signature too.
const char* const kRowInfoMembers[] = {"OrderPriority", "RowId", "TableId", "Name", "Status"};
// These are lookup keys, matched letter for letter: with another spelling of "Opponnent" that
// extra would drop out of the cells.
const char* const kHistoryMembers[] = {"Amount", "IsWon", "MatchId", "Opponnent", "Point"};

// Each field of the raw row as {"value": field, extras...}.
link::Json wrapFields(const link::Json& raw, const link::Json& extras) {
    link::Json row = link::Json::object();
    if (!raw.is_object()) return row;
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        link::Json cell = link::Json::object();
        cell["value"] = it.value();
        // Extras go in after "value", so an extra of that name would overwrite the field itself.
        for (auto extra = extras.begin(); extra != extras.end(); ++extra) cell[extra.key()] = extra.value();
        row[it.key()] = std::move(cell);
    }
    return row;
}

// A name the record lacks is left out, not set to null; a null that is present is copied.
link::Json picked(const link::Json& from, const char* const (&names)[5]) {
    link::Json out = link::Json::object();
    if (!from.is_object()) return out;
    for (const char* name : names) {
        const auto it = from.find(name);
        if (it != from.end()) out[name] = *it;
    }
    return out;
}

link::Json wrapWithRowInfo(const link::Json& raw, bool allInfoInTableId) {
    const link::Json& info = CellRows::member(raw, "RowInfo");
    if (!info.is_null() && !info.is_object())
        platform::trace("domlobby", "table rows: \"RowInfo\" is no record");
    const link::Json infoMembers = picked(info, kRowInfoMembers);
    link::Json row = wrapFields(raw, infoMembers);
    // With RowInfo {"TableId": "T1", "RowId": 4, "Status": 1}, a table row gets "TableId" =
    // {"value": "T1", "RowId": 4}, and an active-table row gets {"value": "T1", "TableId": "T1",
    // "RowId": 4, "Status": 1}.
    link::Json tableId = allInfoInTableId ? infoMembers : link::Json::object();
    if (!info.is_object()) {
        // Without RowInfo the table has no id.
        row["TableId"] = link::Json::object();
        // The null is what ControllerOfTables::invalidateRow tests to turn away a record without
        // an id.
        row["id"] = nullptr;
        return row;
    }
    tableId["value"] = CellRows::member(info, "TableId");
    if (!allInfoInTableId) tableId["RowId"] = CellRows::member(info, "RowId");
    row["TableId"] = std::move(tableId);
    row["id"] = CellRows::member(info, "TableId");
    return row;
}

}  // namespace

link::Json CellRows::wrapTableRow(const link::Json& raw) {
    return wrapWithRowInfo(raw, false);
}

link::Json CellRows::wrapActiveTableRow(const link::Json& raw) {
    return wrapWithRowInfo(raw, true);
}

link::Json CellRows::wrapHistoryRow(const link::Json& raw) {
    link::Json row = wrapFields(raw, picked(raw, kHistoryMembers));
    row["id"] = member(raw, "MatchId");
    return row;
}

link::Json CellRows::wrapTournamentRow(const link::Json& raw) {
    link::Json row = wrapFields(raw, link::Json{{"tableId", member(raw, "TournamentId")}});
    // The id is made an int here because ControllerOfSaG looks its rows up by int; the "tableId"
    // extra keeps the server's own form.
    row["id"] = integer(member(raw, "TournamentId"));
    return row;
}

std::vector<link::Json> CellRows::records(const link::Json& list, const char* what) {
    std::vector<link::Json> out;
    if (list.is_null()) return out;
    if (!list.is_array()) {
        platform::trace("domlobby", QStringLiteral("rows: not a list in ") + QLatin1String(what));
        return out;
    }
    for (const link::Json& item : list) {
        if (item.is_object()) {
            out.push_back(item);
        } else {
            platform::trace("domlobby",
                            QStringLiteral("rows: skipped a non-record in ") + QLatin1String(what));
        }
    }
    return out;
}

const link::Json& CellRows::value(const link::Json& row, const char* field) {
    return member(member(row, field), "value");
}

// Text is judged by length alone, so "0" and "false" count as true. An empty record or list is
// true as well, while null is false.
bool CellRows::truthy(const link::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) {
        const double n = value.get<double>();
        // NaN differs from 0, so it needs a test of its own to count as false.
        return n != 0 && !std::isnan(n);
    }
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    return value.is_structured();
}

}  // namespace domlobby
