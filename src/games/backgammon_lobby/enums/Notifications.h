#pragma once

#include <QString>

namespace bglobby {

// ACTION_OPEN_SIMPLE_POPUP may carry this in place of the bare key: the popup gets the ticket,
// and an ACTION_CLOSE_POPUP carrying a PopupTicket closes only the popup shown under it.
struct TicketedPopup {
    QString key;
    quint64 ticket = 0;
};
struct PopupTicket {
    quint64 ticket = 0;
};

// The lobby's names on the process-wide bus. The "BGLobby" prefix keeps them apart from the
// other modules' names; the few without it ("Action...", "ShowActiveTablesToolTip") are
// used by no other module. A name whose comment tells no body carries none.
class Notifications {
public:
    // Table list of the games tab.
    // TableRowsBody: the rows to append at the end of the table grid.
    static inline const QString EVENT_NEW_TABLES_RECIEVED = QStringLiteral("BGLobbyEventNewTablesRecieved");
    // TableRowsBody: one row to add at the top of the grid.
    static inline const QString EVENT_NEW_ROW_RECEIVED = QStringLiteral("BGLobbyEventNewRowReceived");
    // The table id as QString.
    static inline const QString EVENT_REMOVE_ROW = QStringLiteral("BGLobbyEventRemoveRow");
    // One held table record, sent for each held row when the balance changes.
    static inline const QString EVENT_INVALIDATE_ROW = QStringLiteral("BGLobbyEventInvalidateRow");
    static inline const QString EVENT_REMOVE_ALL_ROW = QStringLiteral("BGLobbyEventRemoveAllRow");
    // One table record.
    static inline const QString EVENT_ADD_ROW_AT_END = QStringLiteral("BGLobbyEventAddRowAtEnd");

    // Tournament list.
    static inline const QString EVENT_NEW_TOURNAMENT_TABLES_RECIEVED =
        QStringLiteral("BGLobbyEventNewTournamentTablesRecieved");
    // TournamentRowBody.
    static inline const QString EVENT_INVALIDATE_TOURNAMENT_ROW =
        QStringLiteral("BGLobbyEventInvalidateTournamentRow");
    // The tournament id as int.
    static inline const QString EVENT_REMOVE_TOURNAMENT_ROW =
        QStringLiteral("BGLobbyEventRemoveTournamentRow");
    static inline const QString RESET_TOURNAMENT_CHOSEN_ROW =
        QStringLiteral("BGLobbyResetTournamentChosenRow");
    // {id: the row's position, rowId: the tournament id}.
    static inline const QString ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED =
        QStringLiteral("ActionTournamentRowDoubleClicked");
    // A list of tournament records.
    static inline const QString EVENT_NEW_TOURNAMENT_ROW_RECEIVED =
        QStringLiteral("BGLobbyEventNewTournamentRowReceived");

    // Main screen, tabs and module life.
    static inline const QString RESET = QStringLiteral("BGLobbyReset");
    // The stake radios: std::vector<FilterLimit>.
    static inline const QString FILTER_LIMITS_UPDATED = QStringLiteral("BGLobbyEventFilterLimitsUpdated");
    static inline const QString EVENT_LOCALE_CHANGED = QStringLiteral("BGLobbyEventLocaleChanged");

    // Popups.
    // The text key of the message (QString or TicketedPopup).
    static inline const QString ACTION_OPEN_SIMPLE_POPUP = QStringLiteral("BGLobbyActionOpenSimplePopup");
    // The text key ("words.connectingToServer").
    static inline const QString ACTION_OPEN_WAITING_POPUP = QStringLiteral("BGLobbyActionOpenWaitingPopup");
    // None (whatever shows), or a PopupTicket.
    static inline const QString ACTION_CLOSE_POPUP = QStringLiteral("BGLobbyActionClosePopup");

    // Tournament details tab; ignored while no details tab is open.

    // The reply record of the details request; opens a new details tab.
    static inline const QString ACTION_OPEN_TOURNAMENT_DETAILS_POPUP =
        QStringLiteral("BGLobbyActionOpenTournamentDetailsPopup");
    // The reply record of the info request.
    static inline const QString UPDATE_TOURNAMENT_INFO = QStringLiteral("BGLobbyUpdateTournamentInfo");
    // RegistrationStatusBody.
    static inline const QString ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE =
        QStringLiteral("BGLobbyActionTournamentDetailsChangeButtonsState");
    static inline const QString ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER =
        QStringLiteral("BGLobbyActionTournamentDetailsToggleRegister");
    // The next five carry the event record of codes 39, 41, 38, 40 and 48 in turn.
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
    // The reply records of the games page and of the players page.
    static inline const QString ACTION_TOURNAMENT_GAMES_INFO_RECEIVED =
        QStringLiteral("ActionTournamentGamesInfoReceived");
    static inline const QString ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED =
        QStringLiteral("ActionTournamentPlayersInfoReceived");
    // RefreshToggleBody.
    static inline const QString ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE =
        QStringLiteral("ActionTournamentDetailsRefreshToggle");

    // Sent, with no listener in the lobby.

    // The new avatar id as int.
    static inline const QString UPDATE_AVATAR = QStringLiteral("BGLobbyUpdateAvatar");
    static inline const QString UPDATE_RANK_LIMITS = QStringLiteral("BGLobbyUpdateRankLimits");
    static inline const QString UPDATE_ONLINE_USERS_COUNT = QStringLiteral("BGLobbyUpdateOnlineUsersCount");
    static inline const QString UPDATE_TABLES_COUNT = QStringLiteral("BGLobbyUpdatetalbesCount");
    static inline const QString UPDATE_USER_RANK = QStringLiteral("BGLobbyUpdateUserRank");
    static inline const QString UPDATE_USER_NAME = QStringLiteral("BGLobbyUpdateUserName");
    static inline const QString UPDATE_USER_BALANCE = QStringLiteral("BGLobbyUpdateUserBalance");
    // true while creating tables is disabled.
    static inline const QString UPDATE_TABLE_CREATION_STATE =
        QStringLiteral("BGLobbyUpdateTableCreationState");
    // The "PingResult" of the ping event.
    static inline const QString EVENT_UPDATE_PING = QStringLiteral("BGLobbyEventUpdatePing");
    // The held table record.
    static inline const QString ACTION_OPEN_RECREATE_TABLE_POPUP =
        QStringLiteral("BGLobbyActionOpenReCreateTablePopup");
    // {id, rowId}.
    static inline const QString ACTION_TOURNAMENT_ROW_CHOSEN =
        QStringLiteral("BGLobbyActionTournamentRowChosen");
    static inline const QString ACTION_TOGGLE_HISTORY_GRID = QStringLiteral("BGLobbyActionToggleHistoryGrid");
    static inline const QString ACTION_TOGGLE_ACTIVE_TABLES_GRID =
        QStringLiteral("BGLobbyActionToggleActiveGamesGrid");
    // The history rows.
    static inline const QString ACTION_DRAW_HISTORY = QStringLiteral("BGLobbyActionDrawHistory");
    // The kept table records.
    static inline const QString ACTION_DRAW_ACTIVE_TABLES = QStringLiteral("BGLobbyActionDrawActiveTables");
    // The link text.
    static inline const QString ACTION_OPEN_POPUP_IS_BLOCKED =
        QStringLiteral("BGLobbyActionOpenPopupIsBlock");
    // The reply record.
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
