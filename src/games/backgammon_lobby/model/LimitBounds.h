#pragma once

#include <optional>
#include <vector>

#include "link/codec/Json.h"

namespace bglobby {

// Which series length a stake allows, from the latest join-lobby reply. The entries keep the
// server's order and are not sorted: lookups stop at the first qualifying entry.
class LimitBounds {
public:
    struct Bound {
        double moneyBound = 0;
        int seriesBound = 0;
    };

    LimitBounds() = delete;

    // Replaces the table with {MaxAmount, SeriaMaxScore} of each element, in list order. An
    // element without those two numbers is skipped with a trace line; anything but a list
    // leaves the table as it was.
    static void parseData(const link::Json& list);
    static void addBound(double moneyBound, int seriesBound);
    // The series bound of the first entry whose money bound is at least the stake; 0 when none.
    static int getSeriesBoundByMoneyBound(double stake);
    // The money bound of the first entry whose series bound is at least the length; 0 when none.
    static double getMoneyBoundBySeriesBound(int length);
    // The entry at 1-based position id; nullopt below 1 or beyond the table.
    static std::optional<Bound> getBoundById(int id);

    static const std::vector<Bound>& bounds();
};

}  // namespace bglobby
