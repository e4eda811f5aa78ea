#pragma once

#include <QString>

namespace kit {

// The body of a row's click and double-click notifications.
struct RowClick {
    // The row's position in the grid, 0 at the top.
    int id = 0;
    // The row record's id as text ("" when it has none).
    QString rowId;
};

}  // namespace kit
