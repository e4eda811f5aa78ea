/*
 * Stores session facts and announces them through the bus facade. Each setter writes its field
 * before it sends, so a handler that reads the model back finds the new value, and it sends even
 * when the value is unchanged.
 */
#include "games/domino_lobby/model/LobbyModel.h"

#include "games/domino_lobby/enums/Notifications.h"
#include "platform/bus/Facade.h"

namespace domlobby {

namespace {

void send(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

}  // namespace

// Runs inside the first instance() call, so a handler called during this send must not call
// instance() itself: the static is not built yet.
LobbyModel::LobbyModel(Token) {
    send(Notifications::FILTER_CHANGED);
}

LobbyModel& LobbyModel::instance() {
    static LobbyModel model{Token{}};
    return model;
}

void LobbyModel::onlineUsers(int value) {
    m_onlineUsers = value;
    send(Notifications::UPDATE_USER_COUNT, value);
}

void LobbyModel::avatarId(int value) {
    m_avatarId = value;
    send(Notifications::UPDATE_AVATAR, value);
}

void LobbyModel::balance(double value) {
    m_balance = value;
    send(Notifications::UPDATE_USER_BALANCE);
}

void LobbyModel::rateColors(link::Json value) {
    m_rateColors = std::move(value);
    send(Notifications::UPDATE_RATING_COLORS);
}

void LobbyModel::gamesHistory(std::vector<link::Json> value) {
    m_gamesHistory = std::move(value);
    // The body holds a copy of the stored list; the parameter has been moved from and can no
    // longer be sent.
    send(Notifications::ACTION_OPEN_HISTORY_POPUP, m_gamesHistory);
}

void LobbyModel::myTables(std::vector<link::Json> value) {
    m_myTables = std::move(value);
    send(Notifications::ACTION_OPEN_ACTIVE_TABLES_POPUP, m_myTables);
}

}  // namespace domlobby
