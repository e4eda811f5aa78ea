/*
 * Stores the lobby's counts, user name and balance and announces each set, even of an equal value.
 * The field is written before the send because the notification carries no body, so receivers have
 * to read the value back from here.
 */
#include "games/domino_lobby/model/ModelOfLobby.h"

#include "games/domino_lobby/enums/Notifications.h"

namespace domlobby {

void ModelOfLobby::onlineUsersCount(int value) {
    m_onlineUsersCount = value;
    sendNotification(Notifications::UPDATE_ONLINE_USERS_COUNT);
}

void ModelOfLobby::tablesCount(int value) {
    m_tablesCount = value;
    sendNotification(Notifications::UPDATE_TABLES_COUNT);
}

void ModelOfLobby::userName(const QString& value) {
    m_userName = value;
    sendNotification(Notifications::UPDATE_USER_NAME);
}

void ModelOfLobby::userBalance(double value) {
    m_userBalance = value;
    sendNotification(Notifications::UPDATE_USER_BALANCE);
}

}  // namespace domlobby
