#pragma once

#include "link/limits/ProcessLimitTable.h"

namespace bg {

// Which series lengths a stake allows: entries in the order received, only ever appended, so a
// list received again answers as before (the first match wins). Amounts must be numbers.
class LimitBounds : public link::ProcessLimitTable<LimitBounds> {
public:
    static link::LimitTable::Settings settings();
};

}  // namespace bg
