#pragma once

#include <QString>

#include "link/codec/Json.h"

namespace bglobby {

// The table-list filter; the connections turn it into the fields of the table-list request.
// -1 stands for "any" in the game type, the table type and both stake bounds.
struct Filter {
    bool isAvailble = false;
    int operatorId = -1;  // not sent
    int gameType = -1;
    int tableType = -1;
    double maxLimit = -1;
    double minLimit = -1;
    QString propertyName = QStringLiteral("StateId");
    bool ascending = false;

    // The record of one table-list request, fields in the order the server is sent them:
    // "GameTypeId", "IsFree", "MaxLimit", "MinLimit", "TableTypeId", "Index", "Count",
    // "PropertyName", "Ascending".
    link::Json tableListFields(int index, int count) const;
};

}  // namespace bglobby
