/*
 * Builds the table-list request from the filter's values plus the page's start index and size,
 * which the caller supplies and which go in unchecked.
 */
#include "games/backgammon_lobby/model/Filter.h"

namespace bglobby {

link::Json Filter::tableListFields(int index, int count) const {
    link::Json fields = link::Json::object();
    fields["GameTypeId"] = gameType;
    fields["IsFree"] = isAvailble;
    fields["MaxLimit"] = maxLimit;
    fields["MinLimit"] = minLimit;
    fields["TableTypeId"] = tableType;
    fields["Index"] = index;
    fields["Count"] = count;
    // The JSON value takes a standard string, here in UTF-8.
    fields["PropertyName"] = propertyName.toStdString();
    fields["Ascending"] = ascending;
    return fields;
}

}  // namespace bglobby
