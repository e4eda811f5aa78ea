#pragma once

#include <QString>

#include <vector>

namespace sandbox::backgammon {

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
};

}  // namespace sandbox::backgammon
