/*
 * Implements the model's setters that do more than store. The announcing ones store first and send
 * second, so a listener that reads the model during the notification already gets the new value.
 */
#include "games/backgammon_lobby/model/ModelOfLobby.h"

#include "games/backgammon_lobby/enums/Notifications.h"

namespace bglobby {

ModelOfLobby::ModelOfLobby(int operatorId) : platform::Proxy(NAME) {
    // A plain Filter starts with this flag off; the lobby's first filter turns it on, so its
    // requests carry "IsFree" as true.
    m_selectedFilter.isAvailble = true;
    m_selectedFilter.operatorId = operatorId;
}

void ModelOfLobby::userName(const QString& value) {
    m_userName = value;
    sendNotification(Notifications::UPDATE_USER_NAME);
}

void ModelOfLobby::userRank(int value) {
    m_userRank = value;
    sendNotification(Notifications::UPDATE_USER_RANK);
}

void ModelOfLobby::userBalance(double value) {
    m_userBalance = value;
    sendNotification(Notifications::UPDATE_USER_BALANCE);
}

void ModelOfLobby::avatarId(int value) {
    m_avatarId = value;
    // The id also travels in the body, unlike the other announcements here.
    sendNotification(Notifications::UPDATE_AVATAR, value);
}

void ModelOfLobby::onlineUsersCount(int value) {
    m_onlineUsersCount = value;
    sendNotification(Notifications::UPDATE_ONLINE_USERS_COUNT);
}

void ModelOfLobby::tablesCount(int value) {
    m_tablesCount = value;
    sendNotification(Notifications::UPDATE_TABLES_COUNT);
}

void ModelOfLobby::limits(const link::Json& value) {
    m_limits = value;
    sendNotification(Notifications::UPDATE_RANK_LIMITS);
}

void ModelOfLobby::isHistory(bool value) {
    m_isHistory = value;
    // Paging restarts even when the flag keeps its value, and nothing is announced.
    m_historyTablesCount = 0;
    m_isAllHistoryTablesLoaded = false;
}

}  // namespace bglobby
