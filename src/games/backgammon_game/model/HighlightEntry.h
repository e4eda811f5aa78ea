#pragma once

#include <QString>

namespace bg {

// One legal target offered for the checker under the pointer. `dice` is the distance that
// reaches it (a die, the sum or k steps of a double); a drop plays stIndex minus dice, so every
// bear-off shares placeIndex 27 and the list order decides which distance a tray drop plays.
struct HighlightEntry {
    int placeIndex = 0;
    QString action;
    int dice = 0;
    int stIndex = 0;

    bool operator==(const HighlightEntry&) const = default;
};

}  // namespace bg
