#pragma once

#include <QString>

#include <vector>

namespace sandbox::backgammon {

// Tests (all off by default): a page asked without "IsFree" also lists the tables in play,
// their second seat taken; DISABLE_CREATE_TABLE (8) tells a lobby whether its player may create
// a table (not while seated at one); UPDATE_PING (33) goes to every lobby this often (0: never);
// HAS_ACTIVE_TABLE (54) follows the join of a player whose match is in play; the tournament
// server follows the details of a tournament whose game of the player waits for its rejoin with
// REJOIN_TOURNAMENT_GAME (48).
struct LobbyOptions {
    bool listTakenTables = false;
    bool createTableState = false;
    int pingEveryMs = 0;
    bool activeTableNotice = false;
    bool tournamentRejoinNotice = false;
};

// What the lobby tells a player at the join: the stake ranges of the list's filter, the longest
// series per stake, and the bets a new table may have.
struct LobbySettings {
    struct StakeRange {
        double min = 0;
        double max = 0;
    };
    struct SeriesBound {
        double maxAmount = 0;
        int seriesMaxScore = 0;
    };
    QString currency = QStringLiteral("GEL");
    std::vector<StakeRange> stakeRanges{{0.5, 5}, {5.01, 50}, {50.01, 1000}};
    std::vector<SeriesBound> seriesBounds{{5, 3}, {50, 5}, {1000, 7}};
    double minBet = 0.5;
    double maxBet = 1000;
    int maxPage = 100;  // rows one list request may ask for
    LobbyOptions options;
};

}  // namespace sandbox::backgammon
