/*
 * Gives the module's bus one shared vocabulary and the tests that route it. GameMediator
 * subscribes to the joined list, then asks the three set tests where an arriving name goes. The
 * lists decide membership, not the grouping of the constants here, so a new constant is relayed to
 * no command until it is added to a set. The relayed notification carries the name as its type, so
 * a changed text must change wherever it is written out.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace bura {

// The module's notification names and their three routing sets: the mediator relays a global
// name to both commands, a table name to the table command, a lobby name to the lobby command
// ("bura.joinToTable" is in both the table and the lobby set). The names are the wire of the
// module's bus, spelled as the senders and the commands expect them.
class notify {
public:
    // Global set
    inline static const QString STAGE_RESIZE = QStringLiteral("bura.stage_resize");
    // The body is read as an int error code, 0 when there is none; GameMediator shows the error
    // message before relaying the name.
    inline static const QString SERVER_ERROR = QStringLiteral("bura.serverError");
    inline static const QString COLOR_CHANGED = QStringLiteral("bura.colorChanged");
    // The doubled L is in the text too; "bura.updateBalance" would match no set.
    inline static const QString UPDATE_BALLANCE = QStringLiteral("bura.updateBallance");

    // Table set
    inline static const QString JOINED_INGAME = QStringLiteral("bura.joinedInGame");
    // Some texts join words with an underscore, others with a capital letter. Comparison is exact,
    // so one form never stands in for the other.
    inline static const QString NEW_HAND = QStringLiteral("bura.new_hand");
    inline static const QString PASS = QStringLiteral("bura.pass");
    // Pass, move and double spell the ending "Responce" in full, while the offer and finish form
    // texts end in "Resp".
    inline static const QString PASS_RESPONCE = QStringLiteral("bura.passResponce");
    inline static const QString PASS_ACTION = QStringLiteral("bura.passAction");
    // Whole names are compared, so this text does not also match "bura.buraAction".
    inline static const QString BURA = QStringLiteral("bura.bura");
    inline static const QString BURA_ACTION = QStringLiteral("bura.buraAction");
    inline static const QString MOVE = QStringLiteral("bura.move");
    inline static const QString MOVE_RESPONCE = QStringLiteral("bura.moveResponce");
    inline static const QString MOVE_ACTION = QStringLiteral("bura.moveAction");
    inline static const QString DOUBLE = QStringLiteral("bura.double");
    inline static const QString DOUBLE_RESPONCE = QStringLiteral("bura.doubleResponce");
    inline static const QString DOUBLE_OFFER = QStringLiteral("bura.doubleOffer");
    inline static const QString SCORE = QStringLiteral("bura.score");
    inline static const QString CONTINUE = QStringLiteral("bura.continue");
    inline static const QString ROYAL_BURA = QStringLiteral("bura.royalBura");
    inline static const QString THREE_OF_A_KIND = QStringLiteral("bura.threeOfAKind");
    inline static const QString TIME_BANK = QStringLiteral("bura.timeBank");
    inline static const QString START_TIMER = QStringLiteral("bura.startTimer");
    inline static const QString GAMBLER_CARDS = QStringLiteral("bura.gamblerCards");
    inline static const QString SUB_WIN = QStringLiteral("bura.subWin");
    inline static const QString WIN = QStringLiteral("bura.win");
    inline static const QString FINISHED = QStringLiteral("bura.finished");
    inline static const QString TABLE_INFO = QStringLiteral("bura.tableInfo");
    inline static const QString CARD_CHOOSED = QStringLiteral("bura.card_choosed");
    inline static const QString YES = QStringLiteral("bura.yes");
    inline static const QString NO = QStringLiteral("bura.no");
    inline static const QString OFFER_CONFIRM_RESP = QStringLiteral("bura.offerConfirmationResp");
    // The text differs from the constant's name, and it is the text that the bus matches.
    inline static const QString OFFER_CONFIRMED = QStringLiteral("bura.offerConfirmaed");
    inline static const QString FINISH_FORM = QStringLiteral("bura.finishForm");
    // Ends in a capital NO although its counterpart ends in Yes; case counts, so
    // "bura.finishFormNo" is in no set.
    inline static const QString FINISH_FORM_NO = QStringLiteral("bura.finishFormNO");
    inline static const QString FINISH_FORM_YES = QStringLiteral("bura.finishFormYes");
    inline static const QString FINISH_FORM_RESP = QStringLiteral("bura.finishFormResp");
    // Has a capital N inside, unlike "bura.renewRules".
    inline static const QString RENEW_TABLE = QStringLiteral("bura.reNewTable");
    inline static const QString TABLE_RENEWED = QStringLiteral("bura.tableRenewed");
    inline static const QString NEW_TABLE_RULES = QStringLiteral("bura.newTableRules");
    // A separate name from the one without the 2; both go to the table command, which can tell
    // them apart by the relayed type.
    inline static const QString FINISH_FORM_NO2 = QStringLiteral("bura.finishFormNO2");
    inline static const QString FINISH_FORM_YES2 = QStringLiteral("bura.finishFormYes2");
    inline static const QString RENEW_RULES = QStringLiteral("bura.renewRules");
    inline static const QString RESTORE = QStringLiteral("bura.restore");
    // A table name in spite of its wording: it reaches the table command and not the lobby
    // command.
    inline static const QString GOTO_LOBBY = QStringLiteral("bura.goToLobby");
    // The four tableHistory names go to the table command, whereas requestTableHistory goes to the
    // lobby command.
    inline static const QString TABLE_HISTORY_LOADED = QStringLiteral("bura.tableHistoryLoaded");
    inline static const QString TABLE_HISTORY_ACTION = QStringLiteral("bura.tableHistoryAction");
    inline static const QString TABLE_HISTORY_ITEM = QStringLiteral("bura.tableHistoryItem");
    inline static const QString TABLE_HISTORY_GAME = QStringLiteral("bura.tableHistoryGame");
    // One send is relayed twice, first to the table command and then to the lobby command.
    inline static const QString JOIN_TO_TABLE = QStringLiteral("bura.joinToTable");

    // Lobby set (and JOIN_TO_TABLE)
    inline static const QString FILTER_UPDATE = QStringLiteral("bura.filterUpdate");
    // A lobby name, although "bura.newTableRules" is a table name.
    inline static const QString NEW_TABLE = QStringLiteral("bura.newTable");
    inline static const QString GAME_OFFER = QStringLiteral("bura.gameOffer");
    inline static const QString GAME_OFFER_ANSWER = QStringLiteral("bura.gameOfferAnswer");
    inline static const QString CREATE_TABLE_CLICKED = QStringLiteral("bura.createTableClicked");
    inline static const QString TOURNAMENT_INFO = QStringLiteral("bura.tournamentInfo");
    // Goes to the lobby command alone, unlike "bura.joinToTable".
    inline static const QString REJOIN_TO_TABLE = QStringLiteral("bura.rejoinToTable");
    // The text shares little with the constant's name, so search for both when tracing its use.
    inline static const QString REQUEST_TABLES_LIST = QStringLiteral("bura.activeTablesList");
    inline static const QString REQUEST_HISTORY = QStringLiteral("bura.requestHistory");
    inline static const QString LOAD_HISTORY = QStringLiteral("bura.loadHistory");
    inline static const QString REQUEST_TABLE_HISTORY = QStringLiteral("bura.requestTableHistory");

    // In no set
    inline static const QString JOINED_LOBBY = QStringLiteral("bura.joined_lobby");
    // Like its two neighbours, it is in the joined list, so GameMediator receives it but relays it
    // to neither command.
    inline static const QString ROOM_CHOOSED = QStringLiteral("bura.room_choosed");
    inline static const QString JOINED_GAME = QStringLiteral("bura.joined_game");

    static const QStringList& globalEvents();
    static const QStringList& tableEvents();
    static const QStringList& lobbyEvents();
    // All 64 names.
    static const QStringList& notificationEvents();
    // These tests are not exclusive: "bura.joinToTable" is true for both table and lobby. An
    // unknown name is false in all three.
    static bool isGlobalEvent(const QString& name) { return globalEvents().contains(name); }
    static bool isTableEvent(const QString& name) { return tableEvents().contains(name); }
    static bool isLobbyEvent(const QString& name) { return lobbyEvents().contains(name); }
};

}  // namespace bura
