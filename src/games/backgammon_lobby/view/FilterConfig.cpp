/*
 * Supplies the fixed lists behind the lobby's radio rows and turns stake ranges into radio
 * records. The lists are function-local statics, built on the first call and then shared by
 * reference. radiosOf numbers its records by position, and GameView relies on that to get from the
 * picked radio back to its range.
 */
#include "games/backgammon_lobby/view/FilterConfig.h"

#include "games/backgammon_lobby/model/Amounts.h"

namespace bglobby {

// Each entry runs label, maximum, minimum, the reverse of range()'s arguments: 15, 5.01 admits
// stakes from 5.01 to 15. A pair of -1 stands for no bounds.
const std::vector<FilterLimit>& FilterConfig::limits() {
    const auto range = [](double min, double max) {
        return QStringLiteral("GEL ") + Amounts::text(min) + QStringLiteral(" - ") + Amounts::text(max);
    };
    // Until the server sends its ranges; the bounds stay as listed, whatever the labels read.
    static const std::vector<FilterLimit> list{
        {QStringLiteral("words.available"), -1, -1},
        {range(0.5, 5), 5, 0.5},
        {range(5.01, 50), 15, 5.01},
        {QStringLiteral("GEL ") + Amounts::text(50.01) + QLatin1Char('+'), 25, 15.01},
    };
    return list;
}

const std::vector<kit::RadioRecord>& FilterConfig::gameTournamets() {
    static const std::vector<kit::RadioRecord> list{{QStringLiteral("words.games"), 0},
                                                    {QStringLiteral("words.tournaments"), 1}};
    return list;
}

const std::vector<kit::RadioRecord>& FilterConfig::tournametFilter() {
    static const std::vector<kit::RadioRecord> list{{QStringLiteral("words.all"), -1},
                                                    {QStringLiteral("words.regular"), 1},
                                                    {QStringLiteral("words.guaranteed"), 2},
                                                    {QStringLiteral("words.freeRoll"), 3}};
    return list;
}

std::vector<kit::RadioRecord> FilterConfig::radiosOf(const std::vector<FilterLimit>& limits) {
    std::vector<kit::RadioRecord> radios;
    int id = 0;
    for (const FilterLimit& limit : limits) {
        kit::RadioRecord record;
        record.label = limit.label;
        // Ids count from 0 in list order, so record i describes limits[i]; an empty list gives no
        // radios.
        record.id = id++;
        record.extra = {{QStringLiteral("minLimit"), limit.minLimit},
                        {QStringLiteral("maxLimit"), limit.maxLimit}};
        radios.push_back(record);
    }
    return radios;
}

}  // namespace bglobby
