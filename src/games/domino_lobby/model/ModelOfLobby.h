#pragma once

#include <QString>

#include <vector>

#include "games/domino_lobby/model/Filter.h"
#include "link/codec/Json.h"
#include "platform/bus/Proxy.h"

namespace domlobby {

// The lists the lobby screens show (cell-wrapped rows), the selected table filter and the
// tournament whose details are open. The row controllers keep the lists.
class ModelOfLobby : public platform::Proxy {
public:
    static inline const QString NAME = QStringLiteral("domino.ModelOfLobby");

    ModelOfLobby() : platform::Proxy(NAME) {}

    std::vector<link::Json> tableRows;
    std::vector<link::Json> tournamentRowsBig;    // every type but sit-and-go
    std::vector<link::Json> tournamentRowsSmall;  // any type, announced or open for registration
    std::vector<link::Json> sagRows;
    Filter selectedFilter;
    int selectedDetailsTournamentId = -1;
    int selectedTournamentId = -1;
    bool isGame = true;

    // Setters that announce each set (without a body).
    int onlineUsersCount() const { return m_onlineUsersCount; }
    void onlineUsersCount(int value);
    int tablesCount() const { return m_tablesCount; }
    void tablesCount(int value);
    const QString& userName() const { return m_userName; }
    void userName(const QString& value);
    double userBalance() const { return m_userBalance; }
    void userBalance(double value);

private:
    int m_onlineUsersCount = 0;
    int m_tablesCount = 0;
    QString m_userName;
    double m_userBalance = 0;
};

}  // namespace domlobby
