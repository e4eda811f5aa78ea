#pragma once

#include <QString>

#include <any>
#include <functional>
#include <vector>

#include "link/codec/Json.h"

namespace kit {

// What one lobby asks of the tournament row controller: where its lists live, the form of a
// held row, and the notifications that tell its screens what changed. A hook left empty turns
// its part off (no open list, no sit-and-go list, no registration or refresh notices).
struct TournamentRowSettings {
    using Rows = std::vector<link::Json>;

    const char* traceTag = "lobby";

    // The module's lists; each gives nullptr while the module's model is not registered.
    std::function<Rows*()> rows;          // the tournament grid's list
    std::function<Rows*()> openRows;      // announced or open tournaments of every type
    std::function<Rows*()> sitAndGoRows;  // sit-and-go tournaments, kept out of `rows`

    // The held form of a server record (it carries "id", the tournament id as a whole number),
    // and the readers of a held row; unset, the record with "id" from "TournamentId", its
    // "StartDate", and the start date again for the sit-and-go order.
    std::function<link::Json(const link::Json& record)> makeRow;
    std::function<QString(const link::Json& row)> startDate;
    std::function<QString(const link::Json& row)> sitAndGoOrder;
    // The server record's field with the tournament's state, and the one with its type.
    const char* stateField = "State";
    const char* typeField = "Type";

    // A new record of a held tournament replaces its row instead of joining beside it.
    bool addReplacesHeld = false;
    // A changed record replaces every held row with its id and each is announced with its state
    // notices; otherwise it replaces the first, and the state notices go out once, held or not.
    bool changeEveryHeldRow = false;

    QString listChanged;
    QString rowChanged;
    std::function<std::any(const link::Json& row)> rowChangedBody;
    QString rowRemoved;  // body: the tournament id (int)
    QString openRowChanged;
    QString openRowRemoved;
    QString openRowAdded;  // body: the added rows
    QString sitAndGoListChanged;
    QString sitAndGoRowChanged;
    QString sitAndGoRowRemoved;

    // The details tab's registration buttons close for these states.
    QString registrationClosed;
    std::function<bool(const QString& state)> closesRegistration;
    std::function<std::any(int tournamentId)> registrationClosedBody;
    // The details tab's refresh button shows for "Active" and hides for "Finished".
    QString refreshToggle;
    std::function<std::any(int tournamentId, bool visible)> refreshToggleBody;
};

}  // namespace kit
