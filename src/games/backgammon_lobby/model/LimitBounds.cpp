#include "games/backgammon_lobby/model/LimitBounds.h"

#include <QString>

#include <cmath>

#include "platform/Trace.h"

namespace bglobby {

namespace {

std::vector<LimitBounds::Bound>& entries() {
    static std::vector<LimitBounds::Bound> list;
    return list;
}

// A number, or a text holding one, as the server may write either.
std::optional<double> numberOf(const link::Json& record, const char* field) {
    const auto it = record.find(field);
    if (it == record.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(it->get<std::string>()).toDouble(&ok);
        if (ok) return value;
    }
    return std::nullopt;
}

// Series lengths are small whole numbers; a wild value is cut to the int range.
int asSeries(double value) {
    if (!(value > -1e9)) return -1'000'000'000;
    if (value > 1e9) return 1'000'000'000;
    return static_cast<int>(value);
}

}  // namespace

void LimitBounds::parseData(const link::Json& list) {
    if (!list.is_array()) {
        platform::trace("bglobby", "limit bounds kept: \"Limits\" is not a list");
        return;
    }
    std::vector<Bound> fresh;
    for (const link::Json& item : list) {
        const std::optional<double> money = item.is_object() ? numberOf(item, "MaxAmount") : std::nullopt;
        const std::optional<double> series =
            item.is_object() ? numberOf(item, "SeriaMaxScore") : std::nullopt;
        if (!money || !series || std::isnan(*money)) {
            platform::trace("bglobby",
                            "limit bound skipped: " + QString::fromStdString(item.dump()).left(80));
            continue;
        }
        fresh.push_back({*money, asSeries(*series)});
    }
    entries() = std::move(fresh);
}

void LimitBounds::addBound(double moneyBound, int seriesBound) {
    entries().push_back({moneyBound, seriesBound});
}

int LimitBounds::getSeriesBoundByMoneyBound(double stake) {
    for (const Bound& b : entries()) {
        if (b.moneyBound >= stake) return b.seriesBound;
    }
    return 0;
}

double LimitBounds::getMoneyBoundBySeriesBound(int length) {
    for (const Bound& b : entries()) {
        if (b.seriesBound >= length) return b.moneyBound;
    }
    return 0;
}

std::optional<LimitBounds::Bound> LimitBounds::getBoundById(int id) {
    if (id < 1 || id > static_cast<int>(entries().size())) return std::nullopt;
    return entries()[static_cast<std::size_t>(id - 1)];
}

const std::vector<LimitBounds::Bound>& LimitBounds::bounds() {
    return entries();
}

}  // namespace bglobby
