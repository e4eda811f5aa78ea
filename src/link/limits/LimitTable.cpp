/*
 * Holds stake and series limits read from server lists and answers lookups by scanning them in
 * stored order. parseData checks each element through numberOf and asSeries, and touches the table
 * only after the whole list is read.
 */
#include "link/limits/LimitTable.h"

#include <cmath>

#include "platform/Trace.h"

namespace link {

namespace {
// Series lengths are small whole numbers; a wild value from the server is cut to the int range.
int asSeries(double value) {
    // Written as a negation so that NaN, which fails every comparison, is caught here too;
    // converting it or an out-of-range value to int would be undefined. Fractions are cut: 3.9
    // gives 3.
    if (!(value > -1e9)) return -1'000'000'000;
    if (value > 1e9) return 1'000'000'000;
    return static_cast<int>(value);
}
}  // namespace

std::optional<double> LimitTable::numberOf(const Json& record, const char* field) const {
    const auto it = record.find(field);
    if (it == record.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (m_settings.acceptNumberText && it->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(it->get<std::string>()).toDouble(&ok);
        if (ok) return value;
    }
    return std::nullopt;
}

void LimitTable::parseData(const Json& list) {
    if (!list.is_array()) {
        if (!list.is_null())
            platform::trace(m_settings.traceCategory, "limit bounds kept: \"Limits\" is not a list");
        return;
    }
    std::vector<Bound> fresh;
    for (const Json& item : list) {
        const std::optional<double> money = item.is_object() ? numberOf(item, "MaxAmount") : std::nullopt;
        const std::optional<double> series =
            item.is_object() ? numberOf(item, "SeriaMaxScore") : std::nullopt;
        // A NaN amount could never satisfy the >= test in a lookup, so the entry is skipped.
        if (!money || !series || std::isnan(*money)) {
            platform::trace(m_settings.traceCategory,
                            "limit bound skipped: " + QString::fromStdString(item.dump()).left(80));
            continue;
        }
        fresh.push_back({*money, asSeries(*series)});
    }
    // With Replace, an empty list or one without a usable entry leaves the table empty.
    if (m_settings.onParse == OnParse::Replace) m_bounds.clear();
    m_bounds.insert(m_bounds.end(), fresh.begin(), fresh.end());
}

void LimitTable::addBound(double moneyBound, int seriesBound) {
    m_bounds.push_back({moneyBound, seriesBound});
}

std::optional<LimitTable::Bound> LimitTable::getBoundById(int id) const {
    if (id < 1 || id > static_cast<int>(m_bounds.size())) return std::nullopt;
    return m_bounds[static_cast<std::size_t>(id - 1)];
}

// List order decides, not the closest fit: with {50, 3} before {20, 5}, an amount of 10 gives 3.
int LimitTable::getSeriesBoundByMoneyBound(double moneyBound) const {
    for (const Bound& b : m_bounds) {
        if (b.moneyBound >= moneyBound) return b.seriesBound;
    }
    return 0;
}

double LimitTable::getMoneyBoundBySeriesBound(int seriesBound) const {
    for (const Bound& b : m_bounds) {
        if (b.seriesBound >= seriesBound) return b.moneyBound;
    }
    return 0;
}

}  // namespace link
