#pragma once

#include <optional>
#include <vector>

#include "link/limits/LimitTable.h"

namespace bg {

// Which series lengths a stake allows: entries in the order received, only ever appended, so a
// list received again answers as before (the first match wins). Amounts must be numbers.
class LimitBounds {
public:
    using Bound = link::LimitTable::Bound;

    LimitBounds() = delete;

    static void parseData(const link::Json& list) { table().parseData(list); }
    static void addBound(double moneyBound, int seriesBound) { table().addBound(moneyBound, seriesBound); }
    static std::optional<Bound> getBoundById(int id) { return table().getBoundById(id); }
    static int getSeriesBoundByMoneyBound(double moneyBound) {
        return table().getSeriesBoundByMoneyBound(moneyBound);
    }
    static double getMoneyBoundBySeriesBound(int seriesBound) {
        return table().getMoneyBoundBySeriesBound(seriesBound);
    }
    static const std::vector<Bound>& bounds() { return table().bounds(); }

private:
    // One table for the process.
    static link::LimitTable& table();
};

}  // namespace bg
