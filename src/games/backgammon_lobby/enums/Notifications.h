#pragma once

#include <QString>

namespace bglobby {

// The lobby's names on the process-wide bus. The "BGLobby" prefix keeps them apart from the
// other modules' names; the few without it ("Action...", "ShowActiveTablesToolTip") are
// used by no other module. Bodies are told where the senders are declared.
class Notifications {
public:
    // Table list of the games tab.
    static inline const QString EVENT_NEW_TABLES_RECIEVED = QStringLiteral("BGLobbyEventNewTablesRecieved");
    static inline const QString EVENT_NEW_ROW_RECEIVED = QStringLiteral("BGLobbyEventNewRowReceived");
    static inline const QString EVENT_REMOVE_ROW = QStringLiteral("BGLobbyEventRemoveRow");
    static inline const QString EVENT_INVALIDATE_ROW = QStringLiteral("BGLobbyEventInvalidateRow");
    static inline const QString EVENT_REMOVE_ALL_ROW = QStringLiteral("BGLobbyEventRemoveAllRow");
    static inline const QString EVENT_ADD_ROW_AT_END = QStringLiteral("BGLobbyEventAddRowAtEnd");

    // Tournament list.
    static inline const QString EVENT_NEW_TOURNAMENT_TABLES_RECIEVED =
        QStringLiteral("BGLobbyEventNewTournamentTablesRecieved");
    static inline const QString EVENT_INVALIDATE_TOURNAMENT_ROW =
        QStringLiteral("BGLobbyEventInvalidateTournamentRow");
    static inline const QString EVENT_REMOVE_TOURNAMENT_ROW =
        QStringLiteral("BGLobbyEventRemoveTournamentRow");
    static inline const QString RESET_TOURNAMENT_CHOSEN_ROW =
        QStringLiteral("BGLobbyResetTournamentChosenRow");
    static inline const QString ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED =
        QStringLiteral("ActionTournamentRowDoubleClicked");
    static inline const QString EVENT_NEW_TOURNAMENT_ROW_RECEIVED =
        QStringLiteral("BGLobbyEventNewTournamentRowReceived");

    // Main screen, tabs and module life.
    static inline const QString RESET = QStringLiteral("BGLobbyReset");
    static inline const QString FILTER_LIMITS_UPDATED = QStringLiteral("BGLobbyEventFilterLimitsUpdated");
    static inline const QString EVENT_LOCALE_CHANGED = QStringLiteral("BGLobbyEventLocaleChanged");

    // Popups.
    static inline const QString ACTION_OPEN_SIMPLE_POPUP = QStringLiteral("BGLobbyActionOpenSimplePopup");
    static inline const QString ACTION_OPEN_WAITING_POPUP = QStringLiteral("BGLobbyActionOpenWaitingPopup");
    static inline const QString ACTION_CLOSE_POPUP = QStringLiteral("BGLobbyActionClosePopup");

    // Tournament details tab; ignored while no details tab is open.
    static inline const QString ACTION_OPEN_TOURNAMENT_DETAILS_POPUP =
        QStringLiteral("BGLobbyActionOpenTournamentDetailsPopup");
    static inline const QString UPDATE_TOURNAMENT_INFO = QStringLiteral("BGLobbyUpdateTournamentInfo");
    static inline const QString ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE =
        QStringLiteral("BGLobbyActionTournamentDetailsChangeButtonsState");
    static inline const QString ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER =
        QStringLiteral("BGLobbyActionTournamentDetailsToggleRegister");
    static inline const QString ACTION_TOURNAMENT_DETAILS_ADD_USER =
        QStringLiteral("BGLobbyActionTournamentDetailsAddUser");
    static inline const QString ACTION_TOURNAMENT_DETAILS_UPDATE_USER =
        QStringLiteral("BGLobbyActionTournamentDetailsUpdateUser");
    static inline const QString ACTION_TOURNAMENT_DETAILS_ADD_GAME =
        QStringLiteral("BGLobbyActionTournamentDetailsAddGame");
    static inline const QString ACTION_TOURNAMENT_DETAILS_UPDATE_GAME =
        QStringLiteral("BGLobbyActionTournamentDetailsUpdateGame");
    static inline const QString ACTION_TOURNAMENT_DETAILS_REJOIN_GAME =
        QStringLiteral("BGLobbyActionTournamentDetailsRejoinGame");
    static inline const QString ACTION_TOURNAMENT_GAMES_INFO_RECEIVED =
        QStringLiteral("ActionTournamentGamesInfoReceived");
    static inline const QString ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED =
        QStringLiteral("ActionTournamentPlayersInfoReceived");
    static inline const QString ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE =
        QStringLiteral("ActionTournamentDetailsRefreshToggle");

    // Sent, with no listener in the lobby.
    static inline const QString UPDATE_AVATAR = QStringLiteral("BGLobbyUpdateAvatar");
    static inline const QString UPDATE_RANK_LIMITS = QStringLiteral("BGLobbyUpdateRankLimits");
    static inline const QString UPDATE_ONLINE_USERS_COUNT = QStringLiteral("BGLobbyUpdateOnlineUsersCount");
    static inline const QString UPDATE_TABLES_COUNT = QStringLiteral("BGLobbyUpdatetalbesCount");
    static inline const QString UPDATE_USER_RANK = QStringLiteral("BGLobbyUpdateUserRank");
    static inline const QString UPDATE_USER_NAME = QStringLiteral("BGLobbyUpdateUserName");
    static inline const QString UPDATE_USER_BALANCE = QStringLiteral("BGLobbyUpdateUserBalance");
    static inline const QString UPDATE_TABLE_CREATION_STATE =
        QStringLiteral("BGLobbyUpdateTableCreationState");
    static inline const QString EVENT_UPDATE_PING = QStringLiteral("BGLobbyEventUpdatePing");
    static inline const QString ACTION_OPEN_RECREATE_TABLE_POPUP =
        QStringLiteral("BGLobbyActionOpenReCreateTablePopup");
    static inline const QString ACTION_TOURNAMENT_ROW_CHOSEN =
        QStringLiteral("BGLobbyActionTournamentRowChosen");
    static inline const QString ACTION_TOGGLE_HISTORY_GRID = QStringLiteral("BGLobbyActionToggleHistoryGrid");
    static inline const QString ACTION_TOGGLE_ACTIVE_TABLES_GRID =
        QStringLiteral("BGLobbyActionToggleActiveGamesGrid");
    static inline const QString ACTION_DRAW_HISTORY = QStringLiteral("BGLobbyActionDrawHistory");
    static inline const QString ACTION_DRAW_ACTIVE_TABLES = QStringLiteral("BGLobbyActionDrawActiveTables");
    static inline const QString ACTION_OPEN_POPUP_IS_BLOCKED =
        QStringLiteral("BGLobbyActionOpenPopupIsBlock");
    static inline const QString ACTION_MY_TICKETS_RECEIVED = QStringLiteral("ActionMyTicketsReceived");
    static inline const QString SHOW_ACTIVE_TABLES_TOOLTIP = QStringLiteral("ShowActiveTablesToolTip");
    static inline const QString ACTION_SWAP_TAB_TO_TOURNAMENTS = QStringLiteral("ActionSwapTabToTournaments");

    // Declared, neither sent nor heard.
    static inline const QString UPDATE_FILTER_LIMITS = QStringLiteral("BGLobbyUpdateFilterLimits");
    static inline const QString UPDATE_REGISTRATION_BUTTON =
        QStringLiteral("BGLobbyUpdateRegistrationButton");
    static inline const QString EVENT_ACTIVE_TABLES_BUTTON_CLICK =
        QStringLiteral("BGLobbyEventActiveTablesButtonClick");
    static inline const QString EVENT_CREATE_TABLE_BUTTON_CLICK =
        QStringLiteral("BGLobbyEventCreateTableButtonClick");
    static inline const QString EVENT_HISTORY_BUTTON_CLICK = QStringLiteral("BGLobbyEventHistoryButtonClick");
    static inline const QString EVENT_FILTER_BUTTON_CLICK = QStringLiteral("BGLobbyEventFilterButtonClick");
    static inline const QString EVENT_ADD_ROW = QStringLiteral("BGLobbyEventAddRow");
    static inline const QString EVENT_GAME_TOURNAMETNS_CHANGED =
        QStringLiteral("BGLobbyEventGameTournametnsChanged");
    static inline const QString EVENT_SEND_FILTER = QStringLiteral("BGLobbyEventSendFilter");
    static inline const QString EVENT_MY_ACCOUNT_CLICKED = QStringLiteral("BGLobbyEventMyAccountClicked");
    static inline const QString EVENT_MY_TOURNAMENTS_BUTTON_CLICKED =
        QStringLiteral("BGLobbyEventMyTournamentsButtonClicked");
    static inline const QString EVENT_SCROLL_REACHED_THE_END =
        QStringLiteral("BGLobbyEventScrollReachedTheEnd");
    static inline const QString ACTION_GETHER_FILTER = QStringLiteral("BGLobbyActionGetherFilter");
    static inline const QString ACTION_OPEN_CREATE_TABLE_POPUP =
        QStringLiteral("BGLobbyActionOpenCreateTablePopup");
    static inline const QString ACTION_OPEN_HISTORY_POPUP = QStringLiteral("BGLobbyActionOpenHistoryPopup");
    static inline const QString ACTION_OPEN_ACTIVE_TABLES_POPUP =
        QStringLiteral("BGLobbyActionOpenActiveTablesPopup");
    static inline const QString ACTION_RE_DRAW_GRID = QStringLiteral("BGLobbyActionReDrawGrid");
    static inline const QString ACTION_FULL_SCREAN_CLICKED = QStringLiteral("BGLobbyActionFullScreanClicked");
    static inline const QString ACTION_OPEN_AVATARS_POPUP = QStringLiteral("BGLobbyActionOpenAvatarsPopup");
    static inline const QString ACTION_OPEN_GAME_HISTORY = QStringLiteral("BGLobbyActionOpenGameHistory");
    static inline const QString ACTION_TICKET_DOUBLE_CLICKED = QStringLiteral("ActionTicketDoubleClicked");
    static inline const QString ACTION_MY_TOURNAMENTS_RECEIVED =
        QStringLiteral("ActionMyTournamentsReceived");
    static inline const QString ACTION_OPEN_CONFIRM_POPUP = QStringLiteral("ActionOpenConfirmPopup");
    static inline const QString ACTION_OPEN_INFO_POPUP = QStringLiteral("ActionOpenInfoPopup");
    static inline const QString ACTION_CLOSE_POPUP_ON_POPUP = QStringLiteral("ActionClosePopupOnPopup");
};

}  // namespace bglobby
