/*
 * Turns the server's answers into model changes, notifications, hook calls and follow-up requests.
 * handle() needs a game model, lets checkReturnCode() deal with refusals, then decodes the payload
 * under the session key and gives its "responce" object to handleSuccess(), which switches on the
 * operation code. Both steps act through the session, so one answer can lead straight to the next
 * request: a create answer sends the join. The small readers at the top throw on a bad member, and
 * handle() catches that in one place.
 */
#include "games/backgammon_game/connection/ResponseHandler.h"

#include <algorithm>
#include <stdexcept>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/connection/IHostPage.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/enums/ErrorTexts.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/LimitBounds.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/realtime/ResponseRecord.h"
#include "platform/Clock.h"
#include "platform/bus/Facade.h"

namespace bg {

using link::Json;

namespace {

// The body travels as std::any, so a receiver must cast to the exact type put in here. ADD_MOVE
// goes out with either a QString or a Json, and its receiver has to tell them apart.
void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Members of an answer object. A missing or mistyped member is a failure of the handling; the
// message names the member, never its value.
const Json& member(const Json& object, const char* name) {
    // A null member counts as present here but as absent in has(). It passes this check and is
    // then rejected by the typed readers below as the wrong type.
    if (!object.is_object() || !object.contains(name)) {
        throw std::runtime_error(std::string("answer has no member ") + name);
    }
    return object[name];
}

bool has(const Json& object, const char* name) {
    return object.is_object() && object.contains(name) && !object[name].is_null();
}

double numberOf(const Json& object, const char* name) {
    const Json& value = member(object, name);
    if (!value.is_number()) throw std::runtime_error(std::string("answer member is not a number: ") + name);
    return value.get<double>();
}

// A table id arrives as a text or as a whole number.
QString idOf(const Json& object, const char* name) {
    const Json& value = member(object, name);
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<qint64>());
    // Fixed notation with no decimals keeps a large id intact: 1234567.0 gives "1234567", where
    // the default format would give "1.23457e+06".
    if (value.is_number()) return QString::number(value.get<double>(), 'f', 0);
    throw std::runtime_error(std::string("answer member is not an id: ") + name);
}

QString textOf(const Json& object, const char* name) {
    const Json& value = member(object, name);
    if (!value.is_string()) throw std::runtime_error(std::string("answer member is not a text: ") + name);
    return QString::fromStdString(value.get<std::string>());
}

int intOf(const Json& object, const char* name) {
    const double value = numberOf(object, name);
    // The test is negated so that NaN fails it too. It has to come before the cast, because
    // converting a double outside the int range is undefined. A fraction is cut toward zero: 3.9
    // gives 3.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        throw std::runtime_error(std::string("answer member out of range: ") + name);
    }
    return static_cast<int>(value);
}

// One day is 86,400 seconds, or 86,400,000 ms, which fits an int. Without the cap, a start time
// above 2,147,483 seconds would overflow when multiplied by 1000.
constexpr int MAX_START_TIME_S = 24 * 60 * 60;

}  // namespace

ResponseHandler::ResponseHandler(ServerCommunication& session) : m_session(session) {}

// Takes the settings of the current connector, and the module's standard ones when there is no
// connector at the moment.
link::CodecSettings ResponseHandler::codec() const {
    return m_session.sc ? m_session.sc->settings().codec : ServerCommunication::connectorSettings().codec;
}

void ResponseHandler::handle(const link::ResponseRecord& response) {
    try {
        const auto game = m_session.gameModel();
        // Thrown inside the try block, so a missing model is reported the same way as an
        // unreadable answer.
        if (!game) throw std::runtime_error("no game model");
        // The return code comes before the decoding below because a refusal need not use the same
        // payload form: the disconnected-opponent branch reads a different one.
        if (!checkReturnCode(response, *game)) return;
        const QString payload =
            response.data.value(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED).asString();
        const auto record = link::DataParser::parse(codec(), link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED,
                                                    payload, Config::instance().sessionKey);
        if (!record) throw std::runtime_error("answer payload does not decode");
        // Without a "responce" member the answer is null. Operations that read nothing from it,
        // such as SURRENDER, still go through; the others throw at the first member they require.
        const Json answer =
            record->is_object() && record->contains("responce") ? (*record)["responce"] : Json();
        handleSuccess(response, answer, *game);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QStringLiteral("response to operation %1: %2")
                                         .arg(response.code)
                                         .arg(QString::fromUtf8(error.what())),
                                     QStringLiteral("ServerCom 327"));
        // An opening answer that cannot be read is as good as a refused one.
        if (ServerCommunication::isOpeningOperation(response.code))
            m_session.openingFailed(response.code, QString::fromUtf8(error.what()));
    }
}

// Sends the disable notifications before the error popup, then leaves the popup its time before
// closeTable() runs. The close is a tracked timer, so cancelTableTimers() can still call it off.
void ResponseHandler::disableButtonsAndClose(int returnCode) {
    notify(notes::DISABLE_ROLL);
    notify(notes::DISABLE_ACCEPT);
    notify(notes::DISABLE_DOUBLE);
    notify(notes::DISABLE_SURRENDER);
    notify(notes::DISABLE_UNDO);
    notify(notes::POPUP_ERROR_MESSAGE, ErrorTexts::textKey(returnCode));
    m_session.closeTableLater(ServerCommunication::CLOSE_TABLE_DELAY_MS);
}

// Returns true for code 0 alone. The disconnected-opponent and table-unavailable branches return
// at once; other codes, including those without a branch, reach the join-confirmation step at the
// end.
bool ResponseHandler::checkReturnCode(const link::ResponseRecord& response, ModelOfGame& game) {
    const int rCode = response.rCode;
    if (rCode == 0) return true;

    if (rCode == ErrorTexts::JOIN_FORGE_ERROR) {
        // The new id has to be stored before joinGame(), which reads it from the configuration. An
        // empty message keeps the old id.
        if (!response.dMes.isEmpty()) Config::instance().tableId = response.dMes;
        m_session.joinGame(OpCodes::REJOIN_TABLE);
    } else if (rCode == ErrorTexts::RESEND_JOIN_ERROR) {
        m_session.closeTable();
    } else if (rCode == ErrorTexts::TABLE_IS_ACTIVE || rCode == ErrorTexts::INSUFICIENT_BALANCE ||
               rCode == ErrorTexts::USER_IS_ALREADY_LOGGED_IN) {
        disableButtonsAndClose(rCode);
    } else if (rCode == ErrorTexts::OPPONENT_IS_DISCONNECTED) {
        m_session.rememberedOperation = response.code;
        const QString payload = response.data.value(link::DataTypes::SERIALIZED).asString();
        // This refusal is read in the SERIALIZED form with no key, unlike the encrypted payload
        // that handle() decodes.
        const auto record = link::DataParser::parse(codec(), link::DataTypes::SERIALIZED, payload, {});
        if (!record) throw std::runtime_error("answer payload does not decode");
        const Json answer =
            record->is_object() && record->contains("responce") ? (*record)["responce"] : Json();
        game.setDisconnectCurrentTime(intOf(answer, "CurrentDisconnectTime"));
        game.setDisconnectTime(intOf(answer, "DisconnectTime"));
        game.setUserHasDisconnected(true);
        WaitingWithTimeBody body;
        body.timeAmount = game.disconnectCurrentTime();
        body.maxTimeAmount = game.disconnectTime();
        body.message = game.opponentUser()->userName() + QLatin1Char(' ') +
                       m_session.text(QStringLiteral("words.hasDisconnected"));
        // The body is captured by value because the timer fires after this function has returned.
        // The clocks below stop at once and do not wait for the popup.
        m_session.callLaterOnTable(ServerCommunication::OPPONENT_COUNTDOWN_DELAY_MS,
                                   [body] { notify(notes::POPUP_WAITING_WITH_TIME, body); });
        if (m_session.hooks().stopClocks) m_session.hooks().stopClocks();
        return false;
    } else if (rCode == ErrorTexts::TABLE_CREATION_IS_DISABLED || rCode == ErrorTexts::TABLE_IS_NOT_PRESENT) {
        TableCanceledBody body;
        body.text = rCode == ErrorTexts::TABLE_CREATION_IS_DISABLED
                        ? QStringLiteral("words.tableIsDisabledTemporarly")
                        : QStringLiteral("words.tableIsNotPresent");
        body.objectToClose = QStringLiteral("WINDOW");
        notify(notes::POPUP_TABLE_CANCELED, body);
        return false;
    }

    // A refused confirmation brings the waiting popup back unless it is already shown; a missing
    // hook counts as not shown. Clearing the flag that confirmJoinTable() set keeps a later answer
    // from being taken for this one.
    if (response.code == OpCodes::JOIN_GAME_CONFIRMATION) {
        const bool waiting = m_session.hooks().isWaitingPopupShown && m_session.hooks().isWaitingPopupShown();
        if (!waiting) {
            DiagnosticsSink::reportMessage(QStringLiteral("WaitingPopup2 on JOIN GAME CONFIRMATION FAIL"));
            notify(notes::POPUP_WAITING2);
        }
        game.setWaitListYesCheck(false);
    }
    return false;
}

void ResponseHandler::handleSuccess(const link::ResponseRecord& response, const Json& answer,
                                    ModelOfGame& game) {
    Config& config = Config::instance();
    // Sampled before the switch, so it tells whether the popup was up before this answer sent any
    // notification of its own.
    const bool waiting = m_session.hooks().isWaitingPopupShown && m_session.hooks().isWaitingPopupShown();
    switch (response.code) {
        case OpCodes::AUTHENTIFICATION:
            m_session.joinAfterLogin();
            break;
        case OpCodes::CREATE_TABLE:
            // The id comes first: both the cookie text and the join request below read it from the
            // configuration.
            config.tableId = idOf(answer, "TableId");
            m_session.setTableCookie(config.sessionKeyDashed);
            notify(notes::UPDATE_OPPONENT_AVATAR, -1);
            game.setIsCreate(true);
            m_session.joinGame(OpCodes::JOIN_GAME);
            break;
        case OpCodes::JOIN_GAME:
            // The reset runs before the new limits, id and balance are stored, so its broadcast
            // cannot follow and undo them.
            m_session.globalReset();
            if (has(answer, "Limits")) LimitBounds::parseData(answer["Limits"]);
            config.tableId = idOf(answer, "TableId");
            game.currentUser()->setBalance(numberOf(answer, "Balance"));
            game.currentUser()->setAccountId(numberOf(answer, "AccountId"));
            notify(notes::UPDATE_BALANCE);
            // The flag is set by the CREATE_TABLE answer or by a login with the CREATE status. It
            // is used up here, so a later JOIN_GAME answer does not open the popup again.
            if (game.isCreate()) {
                if (!waiting) {
                    DiagnosticsSink::reportMessage(QStringLiteral("WaitingPopup2 on JOIN GAME"));
                    notify(notes::POPUP_WAITING2);
                }
                game.setIsCreate(false);
            }
            break;
        case OpCodes::JOIN_TABLE: {
            m_session.globalReset();
            notify(notes::UPDATE_USER_AVATAR, intOf(answer, "AvatarId"));
            notify(notes::UPDATE_OPPONENT_AVATAR, intOf(answer, "OpponentAvatar"));
            if (m_session.hooks().joinerTableData) m_session.hooks().joinerTableData(answer);
            // The same number serves as remaining and as total time: a WaitTime of 30 starts the
            // countdown at 30 of 30.
            const int waitTime = intOf(answer, "WaitTime");
            notify(
                notes::POPUP_WAITING_WITH_TIME,
                WaitingWithTimeBody{waitTime, waitTime, QStringLiteral("words.waitingForOpponent1"), false});
            break;
        }
        case OpCodes::JOIN_GAME_CONFIRMATION:
            if (game.waitListYesCheck()) {
                // A decline leaves the other offers to answer: the list stays open for them.
                const SessionHooks& hooks = m_session.hooks();
                // Declining one of several offers, with two still listed, clears the flag and
                // leaves the popup open. An acceptance, or a decline with no offers left, goes on
                // to close the popup and start the join time.
                if (!m_session.lastJoinAnswer() && hooks.waitListOfferAmount && hooks.waitListOfferAmount() > 0) {
                    game.setWaitListYesCheck(false);
                    break;
                }
                if (IHostPage* page = m_session.hostPage()) page->call(QStringLiteral("stopTitleChange"));
                notify(notes::CLOSE_POPUP);
                game.joinTime().start();
            }
            break;
        case OpCodes::NEW_ACTION: {
            // The moves are announced before the board is compared. MovesLog is required, so an
            // answer without it throws here and BoardState is not looked at.
            const Json& log = member(answer, "MovesLog");
            if (log.is_string()) {
                notify(notes::ADD_MOVE, QString::fromStdString(log.get<std::string>()));
            } else {
                notify(notes::ADD_MOVE, log);
            }
        }
            if (has(answer, "BoardState")) {
                DataStringParser::instance().compareBoardAlignmentAndRestore(textOf(answer, "BoardState"));
            }
            break;
        case OpCodes::SURRENDER:
            DiagnosticsSink::reportMessage(QStringLiteral("WaitingPopup on SURRENDER RESPONCE"));
            notify(notes::POPUP_WAITING);
            break;
        case OpCodes::DOUBLE:
            DiagnosticsSink::reportMessage(QStringLiteral("WaitingPopup on DOUBLE RESPONCE"));
            notify(notes::POPUP_WAITING);
            break;
        case OpCodes::REJOIN_TABLE: {
            m_session.setTableCookie(config.sessionKeyDashed);
            notify(notes::POPUP_TABLE_CANCELED,
                   TableCanceledBody{QStringLiteral("words.rejoinedSuccessfully"), QStringLiteral("POPUP")});
            if (m_session.hooks().restoreTable) m_session.hooks().restoreTable(answer);
            // The avatar ids sit two levels down, in a TableInfo object inside another TableInfo.
            const Json& info = member(member(answer, "TableInfo"), "TableInfo");
            notify(notes::UPDATE_USER_AVATAR, intOf(info, "AvatarId"));
            notify(notes::UPDATE_OPPONENT_AVATAR, intOf(info, "OpponentAvatarId"));
            m_session.startRefreshConfirm();
            break;
        }
        case OpCodes::RECREATE_TABLE:
            config.tableId = idOf(answer, "TableId");
            // joinTable() reads the id stored just above; true goes out as IsReCreateTable.
            m_session.joinTable(true);
            break;
        case OpCodes::GUEST_JOIN:
            if (m_session.hooks().tableData) m_session.hooks().tableData(member(answer, "Table"));
            break;
        case OpCodes::JOIN_TOURNAMENT_GAME: {
            m_session.setTableCookie(config.sessionKeyDashed);
            game.currentUser()->setBalance(numberOf(answer, "Balance"));
            notify(notes::UPDATE_BALANCE);
            if (m_session.hooks().tableData) m_session.hooks().tableData(member(answer, "Table"));
            // Seconds; a value past a day is the server's fault and is capped.
            const int startTime = std::min(intOf(answer, "StartTime"), MAX_START_TIME_S);
            // Zero or a negative time starts the refresh guard at once. With 90, a countdown of 90
            // is shown and the guard starts after 90,000 ms, on a table timer that leaveDisplay()
            // cancels.
            if (startTime <= 0) {
                m_session.startRefreshConfirm();
            } else {
                notify(notes::POPUP_WAITING_WITH_TIME,
                       WaitingWithTimeBody{startTime, startTime,
                                           QStringLiteral("words.waitingForTournamentStart"), false});
                m_session.callLaterOnTable(startTime * 1000, [this] { m_session.startRefreshConfirm(); });
            }
            break;
        }
        case OpCodes::TABLE_CLOSING_IN_STARTED:
            if (IHostPage* page = m_session.hostPage()) page->call(QStringLiteral("leaveConfirmed"));
            break;
        default:
            break;
    }
}

}  // namespace bg
