#pragma once

#include <optional>
#include <vector>

#include "link/codec/Json.h"

namespace bg {

// Which series lengths a stake allows: entries in the order received, only ever appended, so a
// list received again answers as before (the first match wins).
class LimitBounds {
public:
    struct Bound {
        double moneyBound = 0;
        int seriesBound = 0;
    };

    LimitBounds() = delete;

    // Appends {MaxAmount, SeriaMaxScore} of every object of the list, in order. An element
    // without two numbers is skipped with a trace line; anything but an array adds nothing.
    static void parseData(const link::Json& list);
    static void addBound(double moneyBound, int seriesBound);
    // The entry at 1-based position id, or nullopt.
    static std::optional<Bound> getBoundById(int id);
    // The series bound of the first entry whose money bound is at least the amount; 0 when none.
    static int getSeriesBoundByMoneyBound(double moneyBound);
    // The money bound of the first entry whose series bound is at least the length; 0 when none.
    static double getMoneyBoundBySeriesBound(int seriesBound);

    static const std::vector<Bound>& bounds();
};

}  // namespace bg
