#pragma once

#include <QString>

#include <limits>
#include <vector>

#include "games/backgammon_lobby/model/Filter.h"
#include "games/backgammon_lobby/model/FilterLimit.h"
#include "link/codec/Json.h"
#include "platform/bus/Proxy.h"

namespace bglobby {

// The lobby's state on the bus: the player's lobby data, the open-table and tournament rows,
// the table-list filter and paging state, and the tab flags. Seven setters announce every set,
// also of an unchanged value; the others only store. The unset numbers are NaN, so an unset
// balance compares false with every stake.
class ModelOfLobby : public platform::Proxy {
public:
    static inline const QString NAME = QStringLiteral("ModelOfLobby");

    // The operator id goes into the initial filter.
    explicit ModelOfLobby(int operatorId = -1);

    // Player data (announcing setters).
    const QString& userName() const { return m_userName; }
    void userName(const QString& value);
    int userRank() const { return m_userRank; }
    void userRank(int value);
    double userBalance() const { return m_userBalance; }
    void userBalance(double value);
    int avatarId() const { return m_avatarId; }
    void avatarId(int value);
    int onlineUsersCount() const { return m_onlineUsersCount; }
    void onlineUsersCount(int value);
    int tablesCount() const { return m_tablesCount; }
    void tablesCount(int value);
    const link::Json& limits() const { return m_limits; }
    void limits(const link::Json& value);

    // Player data (storing setters).
    const link::Json& userImage() const { return m_userImage; }
    void userImage(const link::Json& value) { m_userImage = value; }
    double startingBet() const { return m_startingBet; }
    void startingBet(double value) { m_startingBet = value; }
    double maxLimit() const { return m_maxLimit; }
    void maxLimit(double value) { m_maxLimit = value; }
    const std::vector<FilterLimit>& filterLimits() const { return m_filterLimits; }
    void filterLimits(std::vector<FilterLimit> value) { m_filterLimits = std::move(value); }

    // Lists, in display order (tables) and sorted (tournaments); the row controllers keep them.
    const std::vector<link::Json>& tableRows() const { return m_tableRows; }
    void tableRows(std::vector<link::Json> value) { m_tableRows = std::move(value); }
    const std::vector<link::Json>& tournamentRowsBig() const { return m_tournamentRowsBig; }
    void tournamentRowsBig(std::vector<link::Json> value) { m_tournamentRowsBig = std::move(value); }
    // The list as the tournament row controller keeps it in place.
    std::vector<link::Json>& heldTournamentRows() { return m_tournamentRowsBig; }

    // Filter and paging.
    const Filter& selectedFilter() const { return m_selectedFilter; }
    void selectedFilter(const Filter& value) { m_selectedFilter = value; }
    int selectedTournamentType() const { return m_selectedTournamentType; }
    void selectedTournamentType(int value) { m_selectedTournamentType = value; }
    bool isAllTablesLoaded() const { return m_isAllTablesLoaded; }
    void isAllTablesLoaded(bool value) { m_isAllTablesLoaded = value; }

    // Tabs and modes.
    bool isGame() const { return m_isGame; }
    void isGame(bool value) { m_isGame = value; }
    bool rejoin() const { return m_rejoin; }
    void rejoin(bool value) { m_rejoin = value; }
    bool isHistory() const { return m_isHistory; }
    // Any set also restarts the history paging.
    void isHistory(bool value);
    bool isActiveTables() const { return m_isActiveTables; }
    void isActiveTables(bool value) { m_isActiveTables = value; }
    bool isMyTournaments() const { return m_isMyTournaments; }
    void isMyTournaments(bool value) { m_isMyTournaments = value; }

    // History paging.
    bool isAllHistoryTablesLoaded() const { return m_isAllHistoryTablesLoaded; }
    void isAllHistoryTablesLoaded(bool value) { m_isAllHistoryTablesLoaded = value; }
    int historyTablesCount() const { return m_historyTablesCount; }
    void historyTablesCount(int value) { m_historyTablesCount = value; }
    int historyTablesCountInit() const { return 50; }
    int historyPageMaxNum() const { return m_historyPageMaxNum; }
    void historyPageMaxNum(int value) { m_historyPageMaxNum = value; }

    int selectedTournamentId() const { return m_selectedTournamentId; }
    void selectedTournamentId(int value) { m_selectedTournamentId = value; }

    // Plain fields: the "Count" of the last table-list request, and the tournament whose
    // details tab is open (-1 when none).
    int avaitingFilterTablesCount = 0;
    // The table list under its current filter: a new one at each restart, and the records its
    // pages brought so far (taken tables too), where the next page starts.
    quint64 tableListGeneration = 0;
    int tableListOffset = 0;
    int selectedDetailsTournamentId = -1;

private:
    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

    QString m_userName;
    int m_userRank = 0;
    double m_userBalance = kUnset;
    link::Json m_userImage;
    int m_avatarId = 0;
    int m_onlineUsersCount = 0;
    int m_tablesCount = 0;
    link::Json m_limits;
    double m_startingBet = kUnset;
    double m_maxLimit = kUnset;
    std::vector<FilterLimit> m_filterLimits;
    std::vector<link::Json> m_tableRows;
    std::vector<link::Json> m_tournamentRowsBig;
    Filter m_selectedFilter;
    int m_selectedTournamentType = -1;
    bool m_isGame = true;
    bool m_isAllTablesLoaded = false;
    bool m_rejoin = false;
    bool m_isHistory = false;
    bool m_isActiveTables = false;
    bool m_isMyTournaments = false;
    bool m_isAllHistoryTablesLoaded = false;
    int m_historyTablesCount = 0;
    int m_historyPageMaxNum = 0;
    int m_selectedTournamentId = -1;
};

}  // namespace bglobby
