#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "link/codec/Json.h"

namespace link {

// Which series lengths a stake allows: entries {MaxAmount, SeriaMaxScore} in the order the server
// sent them, never sorted, so every lookup answers from the first qualifying entry.
class LimitTable {
public:
    struct Bound {
        double moneyBound = 0;
        int seriesBound = 0;
    };

    // What a list received again does to the entries already held.
    enum class OnParse { Append, Replace };

    struct Settings {
        const char* traceCategory = "link";
        OnParse onParse = OnParse::Append;
        // Whether an amount written as text ("15") counts as the number it holds.
        bool acceptNumberText = false;
    };

    explicit LimitTable(Settings settings) : m_settings(std::move(settings)) {}

    // Reads {MaxAmount, SeriaMaxScore} of every object of the list, in order, and appends or
    // replaces as set. An element without those two numbers is skipped with a trace line;
    // anything but a list leaves the entries as they were (traced unless null).
    void parseData(const Json& list);
    void addBound(double moneyBound, int seriesBound);

    // The entry at 1-based position id; nullopt below 1 or beyond the table.
    std::optional<Bound> getBoundById(int id) const;
    // The series bound of the first entry whose money bound is at least the amount; 0 when none.
    int getSeriesBoundByMoneyBound(double moneyBound) const;
    // The money bound of the first entry whose series bound is at least the length; 0 when none.
    double getMoneyBoundBySeriesBound(int seriesBound) const;

    const std::vector<Bound>& bounds() const { return m_bounds; }

private:
    std::optional<double> numberOf(const Json& record, const char* field) const;

    Settings m_settings;
    std::vector<Bound> m_bounds;
};

}  // namespace link
