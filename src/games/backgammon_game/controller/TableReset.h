#pragma once

namespace bg {

// What the table module does each time it leaves the display, so that a reused module shows the
// next table from nothing: the replay and the join timer stopped, scores, board, dice, popups,
// clocks and names back to an empty table's, the table's delayed steps cancelled and the link
// closed.
class TableReset {
public:
    TableReset() = delete;

    static void leaveDisplay();
};

}  // namespace bg
