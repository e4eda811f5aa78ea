#pragma once

#include <QString>

#include <vector>

#include "link/codec/Json.h"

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
    // The member of a record, or null.
    static const link::Json& member(const link::Json& record, const char* field);
    // A text as it stands, a number in its shortest decimal form, a boolean as "true"/"false",
    // "" for anything else.
    static QString text(const link::Json& value);
    // A whole number from a number or a numeric text (a fraction is cut); 0 for anything else.
    static int integer(const link::Json& value);
    // Whether a value counts as true: true, a number other than 0, a non-empty text, a record
    // or a list.
    static bool truthy(const link::Json& value);
};

}  // namespace domlobby
