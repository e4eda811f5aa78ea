#pragma once

#include <optional>
#include <vector>

#include "link/limits/LimitTable.h"

namespace bglobby {

// Which series length a stake allows, from the latest join-lobby reply: each parse replaces the
// table. Amounts may come as numbers or as text holding one.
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

}  // namespace bglobby
