#include "games/bura/game/model/GameProxy.h"

#include <cmath>

#include "games/bura/game/model/WireValues.h"
#include "platform/Trace.h"

namespace bura {

namespace {

// A limit amount of a row; a missing or unreadable amount counts as 0 and is traced, so that
// the stake fields it bounds stay usable.
double amount(const link::Json& row, const char* name) {
    const double value = WireValues::toNumber(WireValues::member(row, name));
    if (std::isnan(value)) {
        platform::trace("bura", QStringLiteral("limit row without a number in %1").arg(QLatin1String(name)));
        return 0;
    }
    return value;
}

// Calls match(row) for each record row of a row list, tracing a list or row of the wrong kind.
template <typename Match>
void eachRow(const link::Json& rows, const char* listName, Match match) {
    if (rows.is_null()) return;
    if (!rows.is_array()) {
        platform::trace("bura", QStringLiteral("%1 is not a list").arg(QLatin1String(listName)));
        return;
    }
    for (const auto& row : rows) {
        if (!row.is_object()) {
            platform::trace(
                "bura", QStringLiteral("%1 holds a row that is not a record").arg(QLatin1String(listName)));
            continue;
        }
        match(row);
    }
}

// Exactly the number: a currency id of 1.7 is not currency 1.
bool isInt(const link::Json& value, int wanted) {
    return !value.is_null() && WireValues::toNumber(value) == wanted;
}

}  // namespace

StakeLimits GameProxy::limits() const {
    StakeLimits result;
    eachRow(currencyLimits, "currencyLimits", [&](const link::Json& row) {
        if (!isInt(WireValues::member(row, "CurrencyId"), currency)) return;
        result = {amount(row, "MinBet"), amount(row, "MaxBet")};
    });
    return result;
}

StakeLimits GameProxy::getLimitsByScore(int score) const {
    std::optional<StakeLimits> atEnd;
    std::optional<StakeLimits> inRange;
    eachRow(createTableLimits, "createTableLimits", [&](const link::Json& row) {
        if (!isInt(WireValues::member(row, "CurrencyId"), currency)) return;
        const link::Json& start = WireValues::member(row, "StartScore");
        const link::Json& finish = WireValues::member(row, "FinishScore");
        const StakeLimits limits{amount(row, "MinAmount"), amount(row, "MaxAmount")};
        if (isInt(start, score) || isInt(finish, score)) {
            atEnd = limits;
            return;
        }
        const double low = WireValues::toNumber(start);
        const double high = WireValues::toNumber(finish);
        if (!start.is_null() && !finish.is_null() && low <= score && score <= high) inRange = limits;
    });
    return atEnd.value_or(inRange.value_or(StakeLimits{}));
}

void GameProxy::reset() {
    player1Name.clear();
    player2Name.clear();
    player1Avatar = 0;
    player2Avatar = 0;
    playerRank = nullptr;
    rivalRank = nullptr;
    playerStar = 0;
    rivalStar = 0;
}

}  // namespace bura
