/*
 * Translates the numeric parameter keys of the lobby protocol into the field names under which
 * decoded payloads are read. The names sit in a table built at compile time, one slot per key, and
 * a lookup is a range check followed by an index. The table is constant, so lookups share no
 * mutable state and can be made in any order.
 */
#include "games/backgammon_lobby/enums/OpParams.h"

#include <array>

namespace bglobby {

namespace {

// One more than the highest key, TOURNAMENT_TYPE at 88. A key added above that needs this raised
// too, or getPropertyName() turns it away as out of range.
constexpr int kKeyCount = 89;

// Indexed by key; nullptr where a key has no name. The wire-side spellings stand as the
// server reads and writes them ("responce", "tablesCount", "waitTimeAmount").
constexpr std::array<const char*, kKeyCount> kNames = [] {
    // The empty braces set each slot to nullptr, so a key left out below, such as 7 or 19, reads
    // as nameless.
    std::array<const char*, kKeyCount> names{};
    names[0] = "bool";
    names[1] = "operation";
    names[2] = "responce";
    names[3] = "event";
    names[4] = "wonAmount";
    names[5] = "accountId";
    names[6] = "userName";
    names[8] = "balance";
    names[9] = "tables";
    names[10] = "table";
    names[11] = "tableId";
    names[12] = "tableType";
    names[13] = "tablesCount";
    names[14] = "matchId";
    names[15] = "gameType";
    names[16] = "stake";
    names[17] = "limit";
    names[18] = "score";
    names[20] = "timeType";
    names[21] = "isAllowChange";
    names[22] = "minLimit";
    names[23] = "maxLimit";
    names[24] = "available";
    names[25] = "terms";
    names[26] = "player1";
    names[27] = "player2";
    names[28] = "player1Score";
    names[29] = "player2Score";
    names[30] = "player1Rank";
    names[31] = "player2Rank";
    names[32] = "wonPlayer";
    names[33] = "rank";
    names[36] = "boardState";
    names[37] = "dice1";
    names[38] = "dice2";
    names[39] = "pips1";
    names[40] = "pips2";
    names[41] = "waitTimeAmount";
    names[43] = "timeBank";
    names[44] = "disconnectTime";
    names[45] = "disconnectCurrentTime";
    names[46] = "action";
    names[47] = "isFirst";
    names[48] = "longPairRule";
    names[49] = "isAbleToDouble";
    names[50] = "isReCreate";
    names[51] = "miss";
    names[52] = "points";
    names[53] = "currentAction";
    names[54] = "thisUser";
    names[57] = "usersCount";
    names[58] = "ratingList";
    names[59] = "userImage";
    names[60] = "isBeaver";
    names[61] = "color";
    names[63] = "playAgain";
    names[64] = "flashErrorMessage";
    names[65] = "flashInfoMessage";
    names[66] = "filterLimits";
    names[67] = "historyPageIndex";
    names[68] = "historyMaxPage";
    names[69] = "ping";
    names[70] = "tournamentId";
    names[72] = "tournament";
    names[73] = "tournaments";
    names[74] = "priceDetails";
    names[75] = "levelPoint";
    names[76] = "tournamentResults";
    names[77] = "tournamentGameResults";
    names[78] = "tournamentState";
    names[79] = "offerConfirmState";
    names[80] = "tournamentGameStartingTime";
    names[84] = "avatarId";
    return names;
}();

}  // namespace

std::optional<QString> OpParams::getPropertyName(int key) {
    // The range test comes first because it guards the index into kNames. Key 11 gives "tableId";
    // 88 is in range but its slot is empty, so it gives nullopt, as do -1 and 89.
    if (key < 0 || key >= kKeyCount || kNames[key] == nullptr) return std::nullopt;
    return QString::fromLatin1(kNames[key]);
}

}  // namespace bglobby
