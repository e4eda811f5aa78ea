#include "games/backgammon_lobby/view/FilterConfig.h"

namespace bglobby {

const std::vector<FilterLimit>& FilterConfig::limits() {
    static const std::vector<FilterLimit> list{
        {QStringLiteral("words.available"), -1, -1},
        {QStringLiteral("GEL 0.50 - 5.00"), 5, 0.5},
        {QStringLiteral("GEL 5.01 - 50.00"), 15, 5.01},
        {QStringLiteral("GEL 50.01+"), 25, 15.01},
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
        record.id = id++;
        record.extra = {{QStringLiteral("minLimit"), limit.minLimit},
                        {QStringLiteral("maxLimit"), limit.maxLimit}};
        radios.push_back(record);
    }
    return radios;
}

}  // namespace bglobby
