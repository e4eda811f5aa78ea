/*
 * Gives senders and receivers on the notification bus one shared spelling for their message names.
 * A notification is matched by its string value, so both sides should use the constant and not
 * type the text again. The common prefix keeps these names apart from those of other users of the
 * same bus. Several values are spelled differently from their constants, which matters when a name
 * seen in a trace is searched for in the code.
 */
#pragma once

#include <QString>

namespace dom {

// The names the table's parts post to each other on the shared notification bus. The module
// has no bus of its own; this class only holds the names.
class ApplicationFacade {
public:
    // The other constants repeat this text because QStringLiteral takes a literal and cannot join
    // it to a variable. Changing PREFIX alone therefore renames nothing else.
    inline static const QString PREFIX = QStringLiteral("DOMGameMobApplicationFacade");

    // Domino::startUp binds StartCommand to this name and then sends it with the module's display
    // object as the body.
    inline static const QString STARTUP = QStringLiteral("DOMGameMobApplicationFacadeStart");
    // GameController::updateTable posts this before it writes the new state, so a receiver that
    // reads the model at that moment still finds the previous hand.
    inline static const QString NEW_HAND = QStringLiteral("DOMGameMobApplicationFacadenewHand");
    inline static const QString GAMBLERS_CHANGED =
        QStringLiteral("DOMGameMobApplicationFacadegamblersChanged");
    inline static const QString TABLE_STYLE_CHNGE =
        QStringLiteral("DOMGameMobApplicationFacadetableStyleChange");
    inline static const QString STONE_STYLE_CHNGE =
        QStringLiteral("DOMGameMobApplicationFacadestoneStyleChange");
    inline static const QString STAGE_RESIZE = QStringLiteral("DOMGameMobApplicationFacadestageResize");
    inline static const QString REORDER = QStringLiteral("DOMGameMobApplicationFacadereorder");
    inline static const QString LAST_STONE_CHANGED =
        QStringLiteral("DOMGameMobApplicationFacadelastStoneChanged");
    inline static const QString RESERVE_CHAGED = QStringLiteral("DOMGameMobApplicationFacadereserveChaged");
    // Also posted by addStoneFromReseve after it changes the playable stones, although the active
    // player is not rewritten there. A receiver must not take it as proof that the turn has
    // passed.
    inline static const QString ACTIVE_GAMBLER_CHANGED =
        QStringLiteral("DOMGameMobApplicationFacadeactiveGamblerChanged");
    inline static const QString RESERVE_STATUS_CHANGED =
        QStringLiteral("DOMGameMobApplicationFacadereserveStatusChanged");
    inline static const QString GAMBLERS_POINT_CHANGE =
        QStringLiteral("DOMGameMobApplicationFacadegamblersPointChange");
    inline static const QString GAMBLERS_SCORE_CHANGE =
        QStringLiteral("DOMGameMobApplicationFacadegamblersScoreChange");
    inline static const QString GAMBLER_TWO_STONES_CHANGED =
        QStringLiteral("DOMGameMobApplicationFacadegamblerTwoStonesChange");
    inline static const QString DATA_CHANGED = QStringLiteral("DOMGameMobApplicationFacadedataChanged");
    // handGameFinish posts either this or GAME_OVER for one server message, never both. Either one
    // goes out before the final points, scores and revealed hands are written to the players.
    inline static const QString HAND_FINISHED = QStringLiteral("DOMGameMobApplicationFacadehandFinished");
    inline static const QString GAME_OVER = QStringLiteral("DOMGameMobApplicationFacadegameOver");
    inline static const QString REPEAT_REFUSED = QStringLiteral("DOMGameMobApplicationFacaderepeateRefused");
    // A string for the bus, unlike the integers of the same name in OpCodes, 18, and EventCodes,
    // 28.
    inline static const QString DOUBLE_REQUEST = QStringLiteral("DOMGameMobApplicationFacadedoubleRequest");
    inline static const QString TIME_BANK_CHANGE =
        QStringLiteral("DOMGameMobApplicationFacadetimeBankChange");
    inline static const QString OPPONENT_DISCONNECTED =
        QStringLiteral("DOMGameMobApplicationFacadeopponentDisconnected");
    inline static const QString OPPONENT_CONNECTED =
        QStringLiteral("DOMGameMobApplicationFacadeopponentConnected");
    // Not a variant of STARTUP: GamblerMove posts it when it finds the stone that opened the
    // table.
    inline static const QString STARTUP_CHANGE = QStringLiteral("DOMGameMobApplicationFacadestartapChange");
    inline static const QString DOUBLE_APPROVED = QStringLiteral("DOMGameMobApplicationFacadedoubleAproved");
    inline static const QString GAME_DESPOSSED = QStringLiteral("DOMGameMobApplicationFacadegameDesposed");
    inline static const QString GAME_LOCKED = QStringLiteral("DOMGameMobApplicationFacadegameLocked");
    inline static const QString SERVER_OFFLINE = QStringLiteral("DOMGameMobApplicationFacadeServerOffline");
    inline static const QString OPPONENT_IS_IN_RESERVE =
        QStringLiteral("DOMGameMobApplicationFacadeOpponentIsInReserve");
    // updateTable posts this whether or not its rejoin argument is set. The times and scores are
    // written by then, but the stones on the table are not yet added.
    inline static const QString UPDATE_TIME_ON_REJOIN =
        QStringLiteral("DOMGameMobApplicationFacadeUpdateTime");
    inline static const QString UPDATE_USER_AVATAR =
        QStringLiteral("DOMGameMobApplicationFacadeUpdateUserAvatar");
    inline static const QString UPDATE_OPPONENT_AVATAR =
        QStringLiteral("DOMGameMobApplicationFacadeUpdateOpponentAvatar");
    inline static const QString TABLE_MEDIATOR_RESIZE_DATA_UPDATE =
        QStringLiteral("DOMGameMobApplicationFacadeTableContResizeDataUpdate");
    inline static const QString CLOSE_POPUP = QStringLiteral("DOMGameMobApplicationFacadeClosePopup");
    // The value ends in "LoadedAgain", so searching for the constant's name will not find it in a
    // trace.
    inline static const QString GLOBAL_RESET = QStringLiteral("DOMGameMobApplicationFacadeLoadedAgain");
    // restorePlayedMove posts this before it empties and refills the player's own hand in the
    // model.
    inline static const QString REMOVE_CURRENT_GAMBLER_STONES =
        QStringLiteral("DOMGameMobApplicationFacadeRemoveCurrentGamblerStones");
    // Posted last in restorePlayedMove, once the hand, the playable stones and the turn have been
    // restored.
    inline static const QString OPEN_TRY_AGAIN_POPUP =
        QStringLiteral("DOMGameMobApplicationFacadeOpenTryAgainPopup");
    inline static const QString DOUBLE_CLICKED = QStringLiteral("DOMGameMobApplicationFacadeDoubleClicked");
    inline static const QString CONNECTION_OFFLINE =
        QStringLiteral("DOMGameMobApplicationFacadeconnectionOffline");
    inline static const QString CONNECTION_ONLINE =
        QStringLiteral("DOMGameMobApplicationFacadeconnectionOnline");
    inline static const QString LOGGED_IN_ERROR = QStringLiteral("DOMGameMobApplicationFacadeloggedInError");
    inline static const QString UNKNOWN_ERROR = QStringLiteral("DOMGameMobApplicationFacadeunknownError");
    inline static const QString UNKNOWN_SESSION = QStringLiteral("DOMGameMobApplicationFacadeunknownSession");
    // ErrorCodes and EventCodes have integers under this same name, 7 and 30. This string is what
    // travels on the bus.
    inline static const QString INSUFFICIENT_FUNDS =
        QStringLiteral("DOMGameMobApplicationFacadeinsufficentFunds");
    inline static const QString TABLE_LIMIT = QStringLiteral("DOMGameMobApplicationFacadetableLimitError");
    inline static const QString INVALID_REQUEST = QStringLiteral("DOMGameMobApplicationFacadeinvalidRequest");
    inline static const QString DEALER_STATUS_CHANGE =
        QStringLiteral("DOMGameMobApplicationFacadedealerStatusChange");
};

}  // namespace dom
