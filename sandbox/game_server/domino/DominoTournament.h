#pragma once

#include <QString>
#include <QStringList>

namespace sandbox::domino {

// One tournament of the sandbox's domino tournament server. Money in currency units.
struct DominoTournament {
    int id = 0;
    QString name;
    QString type = QStringLiteral("Regular");  // or "SitAndGo"
    QString status = QStringLiteral("RegistrationOpened");
    QString startDate;
    double buyIn = 0;
    double prize = 0;
    int maxPlayers = 4;
    QStringList players;  // registered, in order
    QString gameTable;    // the person's tournament game once it started

    bool isSitAndGo() const { return type == QStringLiteral("SitAndGo"); }
};

}  // namespace sandbox::domino
