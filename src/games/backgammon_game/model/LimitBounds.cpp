#include "games/backgammon_game/model/LimitBounds.h"

#include <QString>

#include "platform/Trace.h"

namespace bg {

namespace {
// Series lengths are small whole numbers; a wild value from the server is cut to the int range.
int asSeries(double value) {
    if (!(value > -1e9)) return -1'000'000'000;
    if (value > 1e9) return 1'000'000'000;
    return static_cast<int>(value);
}

std::vector<LimitBounds::Bound>& entries() {
    static std::vector<LimitBounds::Bound> list;
    return list;
}
}  // namespace

void LimitBounds::parseData(const link::Json& list) {
    if (!list.is_array()) {
        if (!list.is_null()) platform::trace("bg", "limit bounds ignored: not a list");
        return;
    }
    for (const link::Json& item : list) {
        const auto money = item.is_object() ? item.find("MaxAmount") : item.end();
        const auto series = item.is_object() ? item.find("SeriaMaxScore") : item.end();
        if (!item.is_object() || money == item.end() || series == item.end() || !money->is_number() ||
            !series->is_number()) {
            platform::trace("bg", "limit bound skipped: " + QString::fromStdString(item.dump()).left(80));
            continue;
        }
        addBound(money->get<double>(), asSeries(series->get<double>()));
    }
}

void LimitBounds::addBound(double moneyBound, int seriesBound) {
    entries().push_back({moneyBound, seriesBound});
}

std::optional<LimitBounds::Bound> LimitBounds::getBoundById(int id) {
    if (id < 1 || id > static_cast<int>(entries().size())) return std::nullopt;
    return entries()[id - 1];
}

int LimitBounds::getSeriesBoundByMoneyBound(double moneyBound) {
    for (const Bound& b : entries()) {
        if (b.moneyBound >= moneyBound) return b.seriesBound;
    }
    return 0;
}

double LimitBounds::getMoneyBoundBySeriesBound(int seriesBound) {
    for (const Bound& b : entries()) {
        if (b.seriesBound >= seriesBound) return b.moneyBound;
    }
    return 0;
}

const std::vector<LimitBounds::Bound>& LimitBounds::bounds() {
    return entries();
}

}  // namespace bg
