/*
 * Finds a state's label colour by exact, case-sensitive comparison with a short table.
 */
#include "kit/lobby/TournamentTypes.h"

namespace kit {

std::optional<unsigned> TournamentTypes::COLORS(const QString& state) {
    struct Entry {
        const QString& state;
        unsigned color;
    };
    // Built on the first call; its entries refer to the class's static texts, which must be
    // initialised by then.
    static const Entry table[] = {
        {ANNOUNCED, 0x00B9FE}, {REG_OPENED, 0x0000FF}, {REG_FINISHED, 0xFFFF00}, {ACTIVE, 0x9ED300},
        {FINISHED, 0xFF6600},  {CANCELED, 0xFF0000},   {FAILED, 0xFF0000},
    };
    for (const Entry& e : table) {
        if (e.state == state) return e.color;
    }
    return std::nullopt;
}

}  // namespace kit
