/*
 * Keeps the limit tabs' stake ranges in a table built once; its unbounded last row is the one
 * DEFAULT_INDEX picks.
 */
#include "games/domino_lobby/model/FilterConfig.h"

namespace domlobby {

const std::array<FilterConfig::Limit, 4>& FilterConfig::limits() {
    static const std::array<Limit, 4> table{{
        {QStringLiteral("words.10Gel"), 0, 10},
        {QStringLiteral("words.100Gel"), 10, 100},
        {QStringLiteral("100 +"), 100, 1000},
        {QStringLiteral("words.all"), -1, -1},
    }};
    return table;
}

}  // namespace domlobby
