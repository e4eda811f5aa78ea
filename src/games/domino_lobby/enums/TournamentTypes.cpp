/*
 * Looks up a label colour by comparing the state text with a small constant table. The match is
 * exact and case-sensitive, so "active" gives nullopt where "Active" gives 0x9ED300.
 */
#include "games/domino_lobby/enums/TournamentTypes.h"

namespace domlobby {

std::optional<unsigned> TournamentTypes::COLORS(const QString& state) {
    struct Entry {
        const char* state;
        unsigned color;
    };
    static constexpr Entry table[] = {
        {"Announced", 0x00B9FE}, {"RegistrationOpened", 0x0000FF}, {"RegistrationFinished", 0xFFFF00},
        {"Active", 0x9ED300},    {"Finished", 0xFF6600},           {"Canceled", 0xFF0000},
        {"Failed", 0xFF0000},
    };
    for (const Entry& e : table) {
        if (state == QLatin1String(e.state)) return e.color;
    }
    return std::nullopt;
}

}  // namespace domlobby
