#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace sandbox::bura {

// One tournament of the sandbox's card game tournament server. Money in currency units.
struct BuraTournament {
    enum Kind { Regular, Guaranteed, FreeRoll, SitAndGo };
    // One table of a round: two players, the winner once it is played.
    struct Pairing {
        QString tableId;
        QString first, second;
        QString winner;
    };

    int id = 0;
    QString name;
    Kind kind = Regular;
    int state =
        2;  // 1 announced, 2 registration open, 3 registration finished, 4 running, 5 finished, 6 cancelled
    int gameType = 1;
    int score = 1;
    double buyIn = 0;
    double fee = 0;
    double guaranteedPrize = 0;
    int minPlayers = 2;
    int maxPlayers = 4;
    QString registrationStart = QStringLiteral("2026-12-01 10:00");
    QString registrationEnd = QStringLiteral("2026-12-31 20:00");
    QString start = QStringLiteral("2026-12-31 21:00");
    QStringList players;  // registered, in order: people and the sandbox players who filled it
    QStringList out;      // lost, latest last
    int round = 0;
    std::vector<Pairing> pairings;     // every round's, in order
    std::map<QString, double> prizes;  // paid at the end, by player

    bool isPlaying(const QString& player) const { return players.contains(player) && !out.contains(player); }
    double prizePool() const {
        const double collected = buyIn * static_cast<double>(players.size());
        return guaranteedPrize > collected ? guaranteedPrize : collected;
    }
};

}  // namespace sandbox::bura
