#pragma once

namespace kit {

// The body of a row's click and double-click notifications.
struct RowClick {
    // The row's position in the grid, 0 at the top.
    int id = 0;
    // The row record's id.
    int rowId = 0;
};

}  // namespace kit
