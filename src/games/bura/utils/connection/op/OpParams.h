/*
 * Gives the protocol's parameters one table with three columns: a constant's name, its number and
 * the text used as member name after decoding. The list is a macro that takes another macro, X,
 * and applies it to each row, so each user picks the columns it needs. The class below expands it
 * into integer constants, and the source file expands it again into an array indexed by number,
 * which getPropertyName reads. Because both come from the same rows, a constant and its wire name
 * can't drift apart.
 */
#pragma once

#include <QString>

namespace bura {

// Parameter keys of the card-game protocol. Requests are built with the numbers; a decoded
// reply or event stores each top-level member under its key's wire name (nested members keep
// the server's names). The list below is the one source of the constants and the wire names;
// SIT_AND_GO and IS_LOBBY have none, so such a member keeps its number.
#define BURA_OP_PARAMS(X)                                              \
    X(ERROR_MASSAGE, 1, "errorMessage")                                \
    X(SESSION_ID, 2, "sessionId")                                      \
    X(MONEY_TYPE, 3, "moneyType")                                      \
    X(STAKE, 4, "stake")                                               \
    X(RANDOM_TEXT, 5, "randomText")                                    \
    X(ENCRYPTED_RANDOM_TEXT, 6, "encryptedRandomText")                 \
    X(USER_NAME, 7, "userName")                                        \
    X(HAND_STATE, 8, "handState")                                      \
    X(BALANCE, 9, "balance")                                           \
    X(DATE, 10, "date")                                                \
    X(ADMIN_OPERATION_KEY, 11, "adminOpKey")                           \
    X(ACCOUNT_ID, 12, "accountID")                                     \
    X(TIME, 13, "time")                                                \
    X(MAX_BET, 14, "maxBet")                                           \
    X(MIN_BET, 15, "minBet")                                           \
    X(ONLINE_USERS_LIST, 16, "onlineUsersList")                        \
    X(HAND_ID, 17, "handID")                                           \
    X(HAS_JOINED, 18, "hasJoined")                                     \
    X(PINCODE, 19, "pinCode")                                          \
    X(IS_DISCONNECTED, 20, "isDisconnected")                           \
    X(ACCOUNT_STATE_CHANGED, 21, "accountStateChanged")                \
    X(CURRENT_TABLES, 22, "currentTables")                             \
    X(SECONDS_AFTER_NEW_HAND, 23, "secondsAfterNewHand")               \
    X(WIN_AMOUNT, 25, "winAmount")                                     \
    X(GAME_TYPE, 26, "gameType")                                       \
    X(OPERATOR_ID, 27, "operatorID")                                   \
    X(BOOL, 28, "bool")                                                \
    X(TABLE, 29, "table")                                              \
    X(TABLES, 30, "tables")                                            \
    X(TABLE_ID, 31, "tableID")                                         \
    X(CARDS, 32, "cards")                                              \
    X(TRUMP_CARD, 33, "trumpCard")                                     \
    X(IS_CURRENT, 34, "isCurrent")                                     \
    X(WON_PLAYER, 35, "wonPlayer")                                     \
    X(HAND_SCORE, 36, "handScore")                                     \
    X(FIRST_PLAYER_GAME_SCORE, 37, "firstPlayerGameScore")             \
    X(SECOND_PLAYER_GAME_SCORE, 38, "secondPlayerGameScore")           \
    X(IS_WINNER, 39, "isWinner")                                       \
    X(VIP_STATUS_CHANGED, 40, "vipStatusChanged")                      \
    X(VIP_STATUS, 41, "vipStatus")                                     \
    X(ACTION_TYPE, 42, "actionType")                                   \
    X(IS_CONFIRM, 43, "isConfirm")                                     \
    X(IS_ROYAL_BURA, 44, "isRoyalBura")                                \
    X(IS_BURA, 45, "isBura")                                           \
    X(IS_THREE_OF_KIND, 46, "isThreeOfKind")                           \
    X(THREE_OF_A_KIND, 47, "threeOfAKind")                             \
    X(FREE, 48, "free")                                                \
    X(SCORE, 49, "score")                                              \
    X(BUTTONS, 50, "buttons")                                          \
    X(IS_ANSWER, 52, "isAnswer")                                       \
    X(CAN_DO_DOUBLE_ACTION, 53, "canDoDoubleAction")                   \
    X(CARDS_COUNT, 54, "cardsCount")                                   \
    X(TIMEBANK_START, 55, "timeBankStart")                             \
    X(TIMEBANK, 56, "timeBank")                                        \
    X(IS_CALCULATE, 57, "isCalculate")                                 \
    X(FIRST_PLAYER_TIME_BANK, 58, "firstPlayerTimeBank")               \
    X(SECOND_PLAYER_TIME_BANK, 59, "secondPlayerTimeBank")             \
    X(SECOND_PLAYER_CARD_COUNT, 60, "secondPlayerCardCount")           \
    X(PLAYER_ACTION_CARD, 61, "playerActionCard")                      \
    X(START_TIMER, 62, "startTimer")                                   \
    X(FLOP_CARDS, 63, "flopCards")                                     \
    X(CARDS_SCORE, 64, "cardsScore")                                   \
    X(TABLE_COUNT, 65, "tableCount")                                   \
    X(USER_COUNT, 66, "userCount")                                     \
    X(PLAY_AGAIN_OFFER_CONFIRMATION, 67, "playAgainOfferConfirmation") \
    X(USERDETAILS, 68, "userDetails")                                  \
    X(GAMEHISTORY, 69, "gameHistory")                                  \
    X(FIRST_PLAYER_USERNAME, 70, "firstPlayerUsername")                \
    X(SECOND_PLAYER_USERNAME, 71, "secondPlayerUsername")              \
    X(FIRST_PLAYER_RANK, 72, "firstPlayerRank")                        \
    X(SECOND_PLAYER_RANK, 73, "secondPlayerRank")                      \
    X(RESTORE_TIME, 74, "restoreTime")                                 \
    X(CURRENT_TIME_BANK, 75, "currentTimeBank")                        \
    X(WHOLE_TIME_BANK, 76, "wholeTimeBank")                            \
    X(FIRST_PLAYER_TAKENCARDS, 77, "firstPlayerTakenCards")            \
    X(SECOND_PLAYER_TAKENCARDS, 78, "secondPlayerTakenCards")          \
    X(SAVED_CARDS, 79, "savedCards")                                   \
    X(ANSWER, 80, "answer")                                            \
    X(CREATE_TABLE_LIMITS, 81, "createTableLimits")                    \
    X(CURRENCY_LIMITS, 82, "currencyLimits")                           \
    X(CURRENT_CURRENTY, 83, "currentCurrency")                         \
    X(RANK_LIST, 84, "rankList")                                       \
    X(PING, 85, "ping")                                                \
    X(SIZE, 86, "size")                                                \
    X(PAGE_NUMBER, 87, "pageNumber")                                   \
    X(TOURNAMENT_ID, 88, "tournamentID")                               \
    X(TOURNAMENT_INFO, 95, "tournamentInfo")                           \
    X(IS_REGISTERING, 98, "isRegistering")                             \
    X(PRICE_INFO, 99, "priceInfo")                                     \
    X(LEVEL_INFO, 100, "levelInfo")                                    \
    X(TOURNAMENT_PLAYER_VIEW, 101, "tournamentPlayerView")             \
    X(TOURNAMENT_TABLE_VIEW, 102, "tournamentTableView")               \
    X(REGISTRATION_STATE, 103, "registrationState")                    \
    X(AVATAR_INDEX, 104, "avatarIndex")                                \
    X(PLAYER_2_AVATAR, 105, "player2Avatar")                           \
    X(PLAYER_1_AVATAR, 106, "player1Avatar")                           \
    X(PLAYER_1_CARDS, 107, "player1Cards")                             \
    X(PLAYER_2_CARDS, 108, "player2Cards")                             \
    X(TOURNAMENT_STATE, 109, "tournamentState")                        \
    X(WINNER_PLACE, 110, "winnerPlace")                                \
    X(DISCONNECT_TIME, 111, "disconnectTime")                          \
    X(TOURNAMENT_GAME_START_TIME, 112, "tournamentGameStartTime")      \
    X(REJOIN_OBJ, 113, "rejoinObj")                                    \
    X(TOP_20_OBJ, 114, "top20Obj")                                     \
    X(STATE_ENUMS, 115, "stateEnums")                                  \
    X(REMATCH_TABLE, 116, "rematchTable")                              \
    X(REGULAR, 117, "regular")                                         \
    X(GUARANTEED, 118, "guaranteed")                                   \
    X(FREE_ROLL, 119, "freeRoll")                                      \
    X(PLAYER_INFO, 121, "playerInfo")                                  \
    X(STATISTIC, 122, "statistic")                                     \
    X(SIT_AND_GO, 123, nullptr)                                        \
    X(VIP_POINTS, 124, "vipPoints")                                    \
    X(RATING_POINTS, 125, "ratingPoints")                              \
    X(ACCOUNT_STAR, 126, "accountStar")                                \
    X(IS_ALL, 127, "isAll")                                            \
    X(REGISTERED_IN_TOURNAMENT, 128, "registeredInTournament")         \
    X(TOURNAMENT_STEP, 129, "tournamentStep")                          \
    X(FIRST_PLAYER_STAR, 131, "firstPlayerStar")                       \
    X(SECOND_PLAYER_STAR, 132, "secondPlayerStar")                     \
    X(PATICIPANT_STATE, 133, "participantState")                       \
    X(PATICIPANT_STATUS, 134, "participantStatus")                     \
    X(BACKGROUND, 135, "background")                                   \
    X(CARD_BG, 136, "cardBackground")                                  \
    X(PAGE_COUNT, 137, "pageCount")                                    \
    X(SESSION, 138, "session")                                         \
    X(PLATFORM, 139, "platform")                                       \
    X(SESSION_KEY, 140, "sessionKey")                                  \
    X(ABOUT_CLIENT, 141, "gameID")                                     \
    X(IS_LOBBY, 201, nullptr)

// Holds only static members, so no object is needed: requests use the constants, and decoding goes
// from number to name through getPropertyName. The constant's name and the wire name are
// independent, and the spelling may differ: ABOUT_CLIENT is 141 but reads back as "gameID", and
// PATICIPANT_STATE as "participantState". Code that looks up a decoded member must use the wire
// name. The class scope matters too, since other code lists reuse names with other numbers: SCORE
// is 49 here and 19 in OpCodes, and TOURNAMENT_INFO is 95 here and 41 there.
class OpParams {
public:
// Takes the first two columns and drops wireName, so a row with nullptr still yields a normal
// constant. The row for STAKE becomes "static constexpr int STAKE = 4;", which is usable as a case
// label or an array size. Repeating a name in the list fails to compile here, but repeating a
// number does not: both constants would exist, and in the lookup array the later row would
// overwrite the earlier one's wire name. The helper is undefined right after use, while the list
// macro stays defined because the source file needs it again.
#define BURA_OP_PARAM_CONSTANT(name, value, wireName) static constexpr int name = value;
    // Row order has no effect, as the numbers are explicit; gaps such as 24, 51 or 89 to 94 simply
    // define no constant, and getPropertyName returns an empty string for them. The lookup array
    // ends at IS_LOBBY, 201, so a row with a higher number also needs that upper bound moved, or
    // the array's compile-time filling fails. In the list each row but the last must end in a
    // backslash, and a line comment inside it would swallow all the rows after it.
    BURA_OP_PARAMS(BURA_OP_PARAM_CONSTANT)
#undef BURA_OP_PARAM_CONSTANT

    // The wire name of a key; empty for SIT_AND_GO, IS_LOBBY and every undefined number.
    static QString getPropertyName(int key);
};

}  // namespace bura
