/*
 * Holds the texts by which notifications are told apart on the bus; the strings are constant and
 * there is no logic. A sender passes one as the name, and a listener such as MediatorOfApplication
 * lists those it wants and compares the incoming name with them. The text decides the match, not
 * the constant's name, so two constants with equal text are one notification and odd spellings
 * inside a text are part of it. The body travels apart from the name as a std::any, so both ends
 * must also agree on its type.
 */
#pragma once

#include <QString>

namespace domlobby {

// Names of the lobby's notifications on the bus; the values are what senders and listeners share.
class Notifications {
public:
    // Table list.
    static inline const QString EVENT_NEW_TABLES_RECIEVED = QStringLiteral("DOM LobbyEventNewTablesRecieved");
    // Has the same text as EVENT_NEW_ROW_RECEIVED, so a listener to either hears both and the two
    // cannot carry different bodies.
    static inline const QString NEW_ROWS_RECEIVED = QStringLiteral("DOM LobbyEventNewRowRecieved");
    // MediatorOfApplication reads the body as NewRowsBody and adds its front row; an empty list
    // adds nothing.
    static inline const QString EVENT_NEW_ROW_RECEIVED = QStringLiteral("DOM LobbyEventNewRowRecieved");
    // The body is the changed row as link::Json; a body of another type is ignored by
    // MediatorOfApplication.
    static inline const QString EVENT_INVALIDATE_ROW_AT_END =
        QStringLiteral("DOM LobbyEventInvalidateRowAtEnd");

    // Tournament lists.
    static inline const QString EVENT_NEW_TOURNAMENT_TABLES_RECIEVED =
        QStringLiteral("DOM LobbyEventNewTournamentTablesRecieved");
    // The body is the tournament id as a plain int. An id wrapped in link::Json would not match
    // the cast and the row would stay.
    static inline const QString EVENT_REMOVE_TOURNAMENT_ROW =
        QStringLiteral("DOM LobbyEventRemoveTournamentRow");
    // Carries the whole row as link::Json, where the removal above needs just the id.
    static inline const QString EVENT_INVALIDATE_TOURNAMENT_ROW =
        QStringLiteral("DOM LobbyEventInvalidateTournamentRow");
    // The text is distinct from the one without "Small", so a sender that wants both lists updated
    // has to post both names.
    static inline const QString EVENT_INVALIDATE_TOURNAMENT_ROW_SMALL =
        QStringLiteral("DOM LobbyEventInvalidateTournamentRowSmall");
    static inline const QString EVENT_REMOVE_TOURNAMENT_ROW_SMALL =
        QStringLiteral("DOM LobbyEventRemoveTournamentRowSmall");
    static inline const QString EVENT_ADD_INVALIDATED_TOUR_TO_SMALL =
        QStringLiteral("DOM LobbyEventAddInvalidatedTourToSmall");
    // The body is a ToggleBody, handed on to the screen as it came.
    static inline const QString ACTION_TOGGLE_BUTTONS_TO = QStringLiteral("DOM LobbyActionToggleButtonsTo");
    // Takes a ToggleBody like ACTION_TOGGLE_BUTTONS_TO but leads to a different screen call, so
    // posting one does not stand in for the other.
    static inline const QString ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE =
        QStringLiteral("DOM LobbyActionTournamentDetailsRefreshToggle");

    // Sit-and-go list.
    static inline const QString EVENT_NEW_SAG_TABLES_RECIEVED =
        QStringLiteral("DOM LobbyEventNewSagTablesRecieved");
    // The body is an int id, as for tournament rows; the name alone tells the screen which of the
    // two lists to change.
    static inline const QString EVENT_REMOVE_SAG_ROW = QStringLiteral("DOM LobbyEventRemoveSaGRow");
    // The body is the row as link::Json.
    static inline const QString EVENT_INVALIDATE_SAG_ROW = QStringLiteral("DOM LobbyEventInvalidateSaGRow");

    // Promotion replies.
    static inline const QString UPDATE_PROMOTIONS = QStringLiteral("DOM LobbyUpdatePromotions");
    // Names are compared whole, so a listener to UPDATE_PROMOTIONS does not hear this one although
    // its text starts the same.
    static inline const QString UPDATE_PROMOTION_POINTS = QStringLiteral("DOM LobbyUpdatePromotionsPoints");

    // Session facts and the player's own lists.
    static inline const QString UPDATE_RATING_COLORS = QStringLiteral("DOM LobbyUpdateRatingColors");
    static inline const QString UPDATE_USER_COUNT = QStringLiteral("DOM LobbyUpdateUserCount");
    static inline const QString UPDATE_USER_BALANCE = QStringLiteral("DOM LobbyUpdateUserBalance");
    static inline const QString UPDATE_USER_NAME = QStringLiteral("DOM LobbyUpdateUserName");
    static inline const QString UPDATE_AVATAR = QStringLiteral("DOM LobbyUpdateAvatar");
    // Separate from UPDATE_USER_COUNT: the texts differ, so a listener to one is not told of the
    // other.
    static inline const QString UPDATE_ONLINE_USERS_COUNT = QStringLiteral("DOM LobbyUpdateOnlineUsersCount");
    static inline const QString UPDATE_TABLES_COUNT = QStringLiteral("DOM LobbyUpdateTablesCount");
    static inline const QString FILTER_CHANGED = QStringLiteral("DOM LobbyEventFilterChanged");
    static inline const QString ACTION_OPEN_HISTORY_POPUP = QStringLiteral("DOM LobbyActionOpenHistoryPopup");
    static inline const QString ACTION_OPEN_ACTIVE_TABLES_POPUP =
        QStringLiteral("DOM LobbyActionOpenActioveTablesPopup");
    // The details tab and the tournament grid.
    static inline const QString EVENT_LOCALE_CHANGED = QStringLiteral("DOM LobbyEventLocaleChanged");
    // The body is a std::vector of link::Json, unlike the table list's new-row notification, which
    // wraps its rows in a NewRowsBody.
    static inline const QString EVENT_NEW_TOURNAMENT_ROW_RECEIVED =
        QStringLiteral("DOM LobbyEventNewTournamentRowRecieved");
    // Takes a std::vector of link::Json too, and its rows go to the sit-and-go list.
    static inline const QString EVENT_NEW_SAG_ROW_RECEIVED = QStringLiteral("DOM LobbyEventNewSaGRowRecieved");
    // MediatorOfApplication reads no body here; the name is the whole message.
    static inline const QString RESET_TOURNAMENT_CHOSEN_ROW = QStringLiteral("DOM LobbyResetTournamentChosenRow");
    // Needs the details as a link::Json body: without it MediatorOfApplication leaves the details
    // closed.
    static inline const QString ACTION_OPEN_TOURNAMENT_DETAILS_POPUP =
        QStringLiteral("DOM LobbyActionOpenTournamentDetailsPopup");
    // No body is read, in contrast to ACTION_TOGGLE_BUTTONS_TO, whose ToggleBody is passed to the
    // screen.
    static inline const QString ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER =
        QStringLiteral("DOM LobbyActionTournamentDetailsToggleRegister");
    static inline const QString ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED =
        QStringLiteral("DOM LobbyActionTournamentPlayersInfoReceived");
    static inline const QString ACTION_TOURNAMENT_DETAILS_ADD_USER =
        QStringLiteral("DOM LobbyActionTournamentDetailsAddUser");
    // Accepts two bodies: a kit::RowClick, or a link::Json object with a "rowId".
    // MediatorOfApplication acts on it even when there is no screen.
    static inline const QString ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED =
        QStringLiteral("DOM LobbyActionTournamentRowDoubleClicked");
    static inline const QString ACTION_TOURNAMENT_ROW_CHOSEN =
        QStringLiteral("DOM LobbyDOM LobbyActionTournamentRowChosen");
    // The body is link::Json and updates the open details; it does not open them.
    static inline const QString UPDATE_TOURNAMENT_INFO = QStringLiteral("DOM LobbyUpdateTournamentInfo");
    static inline const QString ACTION_UPDATE_TOURNAMENT_DETAILS =
        QStringLiteral("DOM LobbyActionUpdateTournamentDetails");

    // What the sessions post beside the message box.
    static inline const QString ACTION_CLOSE_POPUP = QStringLiteral("DOM LobbyActionClosePopup");
    static inline const QString ACTION_OPEN_SIMPLE_POPUP = QStringLiteral("DOM LobbyActionOpenSimplePopup");
    static inline const QString ACTION_OPEN_INFO_POPUP = QStringLiteral("DOM LobbyActionOpenInfoPopup");
    static inline const QString ACTION_OPEN_WAITING_POPUP = QStringLiteral("DOM LobbyActionOpenWaitingPopup");
    static inline const QString ACTION_OPEN_POPUP_IS_BLOCKED = QStringLiteral("DOM LobbyActionOpenPopupIsBlocked");
    static inline const QString UPDATE_DATETIME = QStringLiteral("DOM LobbyUpdateDateTime");
    static inline const QString UPDATE_ACTIVE_GAMES_TOOLTIP = QStringLiteral("DOM LobbyUpdateActiveGamesToolTip");
    static inline const QString UPDATE_ACTIVE_GAMES_TOOLTIP_DEC =
        QStringLiteral("DOM LobbyUpdateActiveGamesToolTipDec");
    static inline const QString TABLE_CREATION_IS_BLOCKED = QStringLiteral("DOM LobbyTableCreationIsBlocked");
    // Carries no "DOM Lobby" prefix, so code that picks out the lobby's notifications by that
    // prefix would miss it. The same holds for the error names at the end of the class.
    static inline const QString INSUFFICIENT_FUNDS = QStringLiteral("ErrorInsufficientFounds");
    // Posted only by members nothing calls, and declared without a sender; kept so every name
    // the lobby's screens and peers know has one spelling.
    static inline const QString UPDATE_JACKPOT = QStringLiteral("DOM LobbyUpdateJackpot");
    // Shares its text with EVENT_INVALIDATE_ROW and is therefore the same notification, but not
    // the same as EVENT_INVALIDATE_ROW_AT_END, whose text is longer.
    static inline const QString INVALIDATE_ROW = QStringLiteral("DOM LobbyEventInvalidateRow");
    static inline const QString EVENT_INVALIDATE_ROW = QStringLiteral("DOM LobbyEventInvalidateRow");
    static inline const QString NEW_TOURNAMENTS_RECEIVED = QStringLiteral("DOM LobbyEventNewTournamentsRecieved");
    // The text lacks the "Row" of EVENT_INVALIDATE_TOURNAMENT_ROW, so posting this does not
    // refresh a row through MediatorOfApplication.
    static inline const QString INVALIDATE_TOURNAMENT = QStringLiteral("DOM LobbyEventInvalidateTournament");
    static inline const QString REMOVE_TOURNAMENT = QStringLiteral("DOM LobbyEventRemoveTournament");
    static inline const QString GAME_TOURNAMENTS_CHANGED = QStringLiteral("DOM LobbyEventGameTournamentsChanged");
    static inline const QString EVENT_NEW_TOURNAMENT_BIG_TABLES_RECIEVED =
        QStringLiteral("DOM LobbyEventNewTournamentBigTablesRecieved");
    // Not interchangeable with UPDATE_USER_BALANCE, which has a text of its own.
    static inline const QString UPDATE_BALANCE = QStringLiteral("DOM LobbyUpdateBalance");
    static inline const QString UPDATE_PROMOTION_TICKETS = QStringLiteral("DOM LobbyUpdatePromotionsTickets");
    static inline const QString TOURNAMENT_ROW_CHOSEN = QStringLiteral("DOM LobbyTournamentRowChosen");
    // Differs from ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED, the name MediatorOfApplication listens
    // for to request a tournament's details.
    static inline const QString TOURNAMENT_ROW_DOUBLE_CLICKED = QStringLiteral("DOM LobbyTournamentRowDoubleClicked");
    static inline const QString GAMES_HISTORY_RECEIVED = QStringLiteral("DOM LobbyEventGameHistoryRecieved");
    static inline const QString MY_TABLE_RECEIVED = QStringLiteral("DOM LobbyEventMyTableRecieved");
    static inline const QString TOURNAMENT_SMALL_RECIEVED = QStringLiteral("DOM LobbyEventTournamentSmallRecieved");
    static inline const QString TOURNAMENT_RECIEVED_BIG = QStringLiteral("DOM LobbyEventTournamentRecievedBig");
    // The constant speaks of a table and its text of a game; a search for the text in a trace has
    // to use "CreateGame".
    static inline const QString EVENT_CREATETABLE_BUTTON_CLICK = QStringLiteral("DOM LobbyEventCreateGameButtonClicked");
    static inline const QString EVENT_ACTIVETABLES_BUTTON_CLICK =
        QStringLiteral("DOM LobbyEventActiveTablesButtonClick");
    static inline const QString EVENT_FILTER_BUTTON_CLICK = QStringLiteral("DOM LobbyEventFilterButtonClick");
    static inline const QString EVENT_HISTORY_BUTTON_CLICK = QStringLiteral("DOM LobbyEventHistoryButtonClick");
    static inline const QString EVENT_REMOVE_ROW = QStringLiteral("DOM LobbyEventRemoveRow");
    static inline const QString EVENT_SEND_FILTER = QStringLiteral("DOM LobbyEventSendFilter");
    static inline const QString EVENT_UPPER_TABS_CHANGED = QStringLiteral("DOM LobbyEventUpperTabsChanged");
    static inline const QString ACTION_FULL_SCREAN_CLICKED = QStringLiteral("DOM LobbyActionFullScreenClicked");
    static inline const QString ACTION_GETHER_FILTER = QStringLiteral("DOM LobbyActionGetherFilter");
    static inline const QString ACTION_OPEN_CREATE_TABLE_POPUP = QStringLiteral("DOM LobbyActionOpenCreateTablePopup");
    static inline const QString ACTION_OPEN_HISTORY_TAB = QStringLiteral("DOM LobbyActionOpenHistoryTab");
    static inline const QString ACTION_OPEN_AVATARS_POPUP = QStringLiteral("DOM LobbyActionOpenAvatarsPopup");
    static inline const QString TABLE_CREATION_STATUS_CHANGE = QStringLiteral("DOM LobbyTableCreationStatusChange");
    static inline const QString UNKNOWN_SESSION = QStringLiteral("ErrorUnknownSession");
    static inline const QString UNKNOWN_ERROR = QStringLiteral("ErrorUnknownError");
    static inline const QString INVALID_REQUEST = QStringLiteral("ErrorInvalidRequest");
    static inline const QString ALREADY_LOGGED_IN = QStringLiteral("ErrorAlreadyLoggedIn");
    static inline const QString CONNECTION_OFFLINE = QStringLiteral("ErrorConnectionOffline");
    static inline const QString CONNECTION_ONLINE = QStringLiteral("ConnectionOnline");
};



}  // namespace domlobby
