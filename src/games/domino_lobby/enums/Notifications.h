#pragma once

#include <QString>

namespace domlobby {

// Names of the lobby's notifications that its models and row controllers post on the bus.
class Notifications {
public:
    // Table list.
    static inline const QString EVENT_NEW_TABLES_RECIEVED = QStringLiteral("DOM LobbyEventNewTablesRecieved");
    static inline const QString NEW_ROWS_RECEIVED = QStringLiteral("DOM LobbyEventNewRowRecieved");
    static inline const QString EVENT_NEW_ROW_RECEIVED = QStringLiteral("DOM LobbyEventNewRowRecieved");
    static inline const QString EVENT_INVALIDATE_ROW_AT_END =
        QStringLiteral("DOM LobbyEventInvalidateRowAtEnd");

    // Tournament lists.
    static inline const QString EVENT_NEW_TOURNAMENT_TABLES_RECIEVED =
        QStringLiteral("DOM LobbyEventNewTournamentTablesRecieved");
    static inline const QString EVENT_REMOVE_TOURNAMENT_ROW =
        QStringLiteral("DOM LobbyEventRemoveTournamentRow");
    static inline const QString EVENT_INVALIDATE_TOURNAMENT_ROW =
        QStringLiteral("DOM LobbyEventInvalidateTournamentRow");
    static inline const QString EVENT_INVALIDATE_TOURNAMENT_ROW_SMALL =
        QStringLiteral("DOM LobbyEventInvalidateTournamentRowSmall");
    static inline const QString EVENT_REMOVE_TOURNAMENT_ROW_SMALL =
        QStringLiteral("DOM LobbyEventRemoveTournamentRowSmall");
    static inline const QString EVENT_ADD_INVALIDATED_TOUR_TO_SMALL =
        QStringLiteral("DOM LobbyEventAddInvalidatedTourToSmall");
    static inline const QString ACTION_TOGGLE_BUTTONS_TO = QStringLiteral("DOM LobbyActionToggleButtonsTo");
    static inline const QString ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE =
        QStringLiteral("DOM LobbyActionTournamentDetailsRefreshToggle");

    // Sit-and-go list.
    static inline const QString EVENT_NEW_SAG_TABLES_RECIEVED =
        QStringLiteral("DOM LobbyEventNewSagTablesRecieved");
    static inline const QString EVENT_REMOVE_SAG_ROW = QStringLiteral("DOM LobbyEventRemoveSaGRow");
    static inline const QString EVENT_INVALIDATE_SAG_ROW = QStringLiteral("DOM LobbyEventInvalidateSaGRow");

    // Promotion replies.
    static inline const QString UPDATE_PROMOTIONS = QStringLiteral("DOM LobbyUpdatePromotions");
    static inline const QString UPDATE_PROMOTION_POINTS = QStringLiteral("DOM LobbyUpdatePromotionsPoints");

    // Session facts and the player's own lists.
    static inline const QString UPDATE_RATING_COLORS = QStringLiteral("DOM LobbyUpdateRatingColors");
    static inline const QString UPDATE_USER_COUNT = QStringLiteral("DOM LobbyUpdateUserCount");
    static inline const QString UPDATE_USER_BALANCE = QStringLiteral("DOM LobbyUpdateUserBalance");
    static inline const QString UPDATE_USER_NAME = QStringLiteral("DOM LobbyUpdateUserName");
    static inline const QString UPDATE_AVATAR = QStringLiteral("DOM LobbyUpdateAvatar");
    static inline const QString UPDATE_ONLINE_USERS_COUNT = QStringLiteral("DOM LobbyUpdateOnlineUsersCount");
    static inline const QString UPDATE_TABLES_COUNT = QStringLiteral("DOM LobbyUpdateTablesCount");
    static inline const QString FILTER_CHANGED = QStringLiteral("DOM LobbyEventFilterChanged");
    static inline const QString ACTION_OPEN_HISTORY_POPUP = QStringLiteral("DOM LobbyActionOpenHistoryPopup");
    static inline const QString ACTION_OPEN_ACTIVE_TABLES_POPUP =
        QStringLiteral("DOM LobbyActionOpenActioveTablesPopup");
};

}  // namespace domlobby
