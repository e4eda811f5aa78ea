#pragma once

#include <optional>
#include <vector>

#include "link/limits/LimitTable.h"

namespace link {

// A module's one limit table for the life of the process, behind static calls. Owner is the
// module's class; it names its table's settings with a public static settings().
template <typename Owner>
class ProcessLimitTable {
public:
    using Bound = LimitTable::Bound;

    ProcessLimitTable() = delete;

    static void parseData(const Json& list) { table().parseData(list); }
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
    static LimitTable& table() {
        static LimitTable instance(Owner::settings());
        return instance;
    }
};

}  // namespace link
