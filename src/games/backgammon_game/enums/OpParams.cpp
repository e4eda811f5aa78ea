/*
 * Turns integer keys into property names by direct indexing of a table filled at compile time. The
 * key is the array index, so a lookup is a range check and one read, with no search. Unnamed slots
 * inside the table and keys outside it give the same empty result, so a caller cannot tell the two
 * apart.
 */
#include "games/backgammon_game/enums/OpParams.h"

#include <array>

namespace bg {

namespace {

// Indexed by key; nullptr where a key has no name.
constexpr std::array<const char*, 88> kNames = [] {
    // The empty braces set every slot to nullptr, which is what marks gaps such as 7, 13 and 55 to
    // 59 as unnamed. The size of 88 is the highest key, 87, plus one; a higher key needs a larger
    // array.
    std::array<const char*, 88> names{};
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
    names[34] = "rankIncrement";
    names[35] = "rankDecrement";
    names[36] = "boardState";
    names[37] = "dice1";
    names[38] = "dice2";
    names[39] = "pips1";
    names[40] = "pips2";
    names[41] = "waitTimeAmount";
    names[42] = "actionTime";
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
    names[60] = "isBeaver";
    names[61] = "color";
    names[63] = "playAgain";
    names[64] = "flashErrorMessage";
    names[65] = "flashInfoMessage";
    names[79] = "offerConfirmState";
    names[80] = "tournamentGameStartingTime";
    names[84] = "avatarId";
    names[86] = "actionLog";
    names[87] = "avatarIdOpponent";
    return names;
}();

}  // namespace

// The range test must come first, because operator[] does not check its index. Key 87 gives
// "avatarIdOpponent", 85 is in range but finds nullptr, and 88 and -1 fail the range test; the
// last three return nullopt.
std::optional<QString> OpParams::getPropertyName(int key) {
    if (key < 0 || key >= static_cast<int>(kNames.size()) || !kNames[key]) return std::nullopt;
    return QString::fromLatin1(kNames[key]);
}

}  // namespace bg
