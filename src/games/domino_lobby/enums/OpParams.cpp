/*
 * Maps a numeric parameter key to its property name by scanning a constant table, and reports a
 * key without an entry as nullopt rather than as an empty name.
 */
#include "games/domino_lobby/enums/OpParams.h"

namespace domlobby {

std::optional<QString> OpParams::getPropertyName(int key) {
    struct Entry {
        int key;
        const char* name;
    };
    // The keys are written as numbers, so a constant changed in the header must be changed here
    // too. Key 8 gives "userName"; key 3 has a constant but no entry and gives nullopt.
    static constexpr Entry table[] = {
        {1, "operatorId"},       {2, "tables"},
        {6, "randomText"},       {7, "encreptedRandomText"},
        {8, "userName"},         {10, "tablePoint"},
        {13, "minLimit"},        {14, "maxLimit"},
        {15, "available"},       {37, "customBool"},
        {44, "tableId"},         {87, "balance"},
        {102, "thinkTime"},      {110, "gamblerTables"},
        {124, "table"},          {127, "onlineUsers"},
        {128, "ping"},           {129, "dateTime"},
        {130, "rating"},         {133, "colorParams"},
        {141, "gameId"},         {143, "tournamentId"},
        {145, "tournament"},     {146, "tournamentDetails"},
        {147, "tournaments"},    {151, "enum"},
        {156, "avatarId"},       {160, "tableCreationState"},
        {163, "tournamentInfo"}, {207, "tournamentPlayerInfo"},
    };
    // The first match wins, so a key entered twice would never reach its second name.
    for (const Entry& e : table) {
        if (e.key == key) return QString::fromLatin1(e.name);
    }
    return std::nullopt;
}

}  // namespace domlobby
