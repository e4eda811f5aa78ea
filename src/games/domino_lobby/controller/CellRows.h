#pragma once

#include <QString>

#include <vector>

#include "link/codec/Json.h"
#include "link/codec/JsonFields.h"

namespace domlobby {

// The client form of a server row: every field becomes a record whose "value" is the field's
// value, carrying the row's ids, and the row gains a plain "id". Also the readers the row
// controllers share. Nothing here throws on odd input.
class CellRows {
public:
    CellRows() = delete;

    // Forms of the lists (the raw row is a JSON record; anything else gives an empty record).
    // Table row: each field record carries the RowInfo members; "TableId" = {value, RowId}.
    static link::Json wrapTableRow(const link::Json& raw);
    // Active-table row: as a table row, but "TableId" carries all RowInfo members.
    static link::Json wrapActiveTableRow(const link::Json& raw);
    // History row: each field record carries the history fields; "id" = MatchId.
    static link::Json wrapHistoryRow(const link::Json& raw);
    // Tournament row: each field record carries "tableId" = TournamentId; "id" as a whole number.
    static link::Json wrapTournamentRow(const link::Json& raw);

    // The records of a list. Null reads as no records; anything but a list, and elements that
    // are no records, are traced under `what` and left out.
    static std::vector<link::Json> records(const link::Json& list, const char* what);

    // The "value" of a wrapped row's field record (null when absent).
    static const link::Json& value(const link::Json& row, const char* field);
    // The link's lenient readers, under the names the row controllers use.
    static const link::Json& member(const link::Json& record, const char* field) {
        return link::JsonFields::member(record, field);
    }
    static QString text(const link::Json& value) { return link::JsonFields::text(value); }
    static int integer(const link::Json& value) { return link::JsonFields::integer(value); }
    // Whether a value counts as true: true, a number other than 0, a non-empty text, a record
    // or a list.
    static bool truthy(const link::Json& value);
};

}  // namespace domlobby
