#pragma once

#include <QString>

#include <vector>

#include "games/domino_lobby/model/Filter.h"
#include "link/codec/Json.h"

namespace domlobby {

// Facts of the login session and the player's history and active-table lists. Lives for the
// whole app; several setters announce the new value on the bus.
class LobbyModel {
    class Token {
        friend class LobbyModel;
        explicit Token() = default;
    };

public:
    // Announces FILTER_CHANGED once, for the filter set here.
    explicit LobbyModel(Token);
    LobbyModel(const LobbyModel&) = delete;
    LobbyModel& operator=(const LobbyModel&) = delete;
    static LobbyModel& instance();

    // Plain facts; the table-list request goes out only once loggedIn.
    bool loggedIn = false;
    int thinkTime = 15;
    QString dateTime;
    int userRating = 0;
    Filter selectedFilter;

    // Announcing setters.
    int onlineUsers() const { return m_onlineUsers; }
    void onlineUsers(int value);  // UPDATE_USER_COUNT with the count
    int avatarId() const { return m_avatarId; }
    void avatarId(int value);  // UPDATE_AVATAR with the id
    double balance() const { return m_balance; }
    void balance(double value);  // UPDATE_USER_BALANCE
    const link::Json& rateColors() const { return m_rateColors; }
    void rateColors(link::Json value);  // UPDATE_RATING_COLORS
    const std::vector<link::Json>& gamesHistory() const { return m_gamesHistory; }
    void gamesHistory(std::vector<link::Json> value);  // ACTION_OPEN_HISTORY_POPUP with the list
    const std::vector<link::Json>& myTables() const { return m_myTables; }
    void myTables(std::vector<link::Json> value);  // ACTION_OPEN_ACTIVE_TABLES_POPUP with the list

private:
    int m_onlineUsers = 0;
    int m_avatarId = 0;
    double m_balance = 0;
    link::Json m_rateColors;
    std::vector<link::Json> m_gamesHistory;
    std::vector<link::Json> m_myTables;
};

}  // namespace domlobby
