#include "games/backgammon_game/connection/ServerCommunication.h"

#include <algorithm>
#include <stdexcept>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/connection/IHostPage.h"
#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/enums/ErrorTexts.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/enums/OpParams.h"
#include "games/backgammon_game/enums/Status.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/LimitBounds.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/codec/LoginProof.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bg {

using link::Json;

namespace {

// A text of the configuration as a request field: no value is JSON null.
Json jsonText(const QString& value) {
    return value.isNull() ? Json() : Json(value.toStdString());
}

Json envelope(Json fields) {
    Json parameters = Json::object();
    parameters["1"] = std::move(fields);
    return parameters;
}

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Members of an answer object. A missing or mistyped member is a failure of the handling; the
// message names the member, never its value.
const Json& member(const Json& object, const char* name) {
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
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        throw std::runtime_error(std::string("answer member out of range: ") + name);
    }
    return static_cast<int>(value);
}

constexpr int MAX_START_TIME_S = 24 * 60 * 60;

QString paramName(int key) {
    return OpParams::getPropertyName(key).value_or(QString());
}

}  // namespace

ServerCommunication::ServerCommunication(Token) {}

ServerCommunication::~ServerCommunication() = default;

ServerCommunication& ServerCommunication::instance() {
    static ServerCommunication session{Token{}};
    return session;
}

link::ConnectorSettings ServerCommunication::connectorSettings() {
    return link::ConnectorSettings::backgammonGame(paramName);
}

std::shared_ptr<ModelOfGame> ServerCommunication::gameModel() const {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
}

QString ServerCommunication::text(const QString& key) const {
    return m_texts ? m_texts(QStringLiteral("resources"), key) : QString();
}

// --- Connection ---

void ServerCommunication::connectToServer() {
    const Config& config = Config::instance();
    m_loginKey = config.sessionKey;
    if (sc) {
        // The previous connector would keep delivering to this session: it goes, but not inside
        // a call that may come from one of its own events.
        sc->removeEventListeners(this);
        sc->disconnect();
        m_retired.push_back(std::move(sc));
        platform::clock().callLater(0, [this] { releaseRetired(); });
    }
    sc = std::make_unique<link::ServerConnector>(connectorSettings(), true);
    sc->addEventListener(link::ServerEvent::INFO, this, [this](platform::Event& e) {
        const auto* record = static_cast<link::ServerEvent&>(e).record();
        if (!record) return;
        if (m_hooks.serverEvent) {
            m_hooks.serverEvent(*record);
        } else {
            platform::trace("bg", QStringLiteral("server event %1 not handled").arg(record->code));
        }
    });
    sc->addEventListener(link::ServerResponse::INFO, this, [this](platform::Event& e) {
        onResponse(static_cast<link::ServerResponse&>(e).arg);
    });
    sc->connect(QString(), config.ip, config.serverName, config.serverPort, config.policyPort);
    for (const QString& type : {link::ServerEvent::CONNECTED, link::ServerEvent::RECONNECTED}) {
        sc->addEventListener(type, this, [this](platform::Event&) { onLinkUp(); });
    }
    sc->addEventListener(link::ServerEvent::DISCONNECTED, this, [this](platform::Event&) { onLinkLost(); });
}

void ServerCommunication::releaseRetired() {
    m_retired.clear();
}

void ServerCommunication::disconnect() {
    if (sc) sc->disconnect();
}

void ServerCommunication::leaveDisplay() {
    if (!sc) return;
    sc->disconnect();
    _isAuthSent = false;
}

void ServerCommunication::onLinkUp() {
    if (_reconnect) {
        if (m_hooks.stopCountdown) m_hooks.stopCountdown();
        notify(notes::CLOSE_POPUP);
        if (!_isAuthSent) {
            // The login goes to the connector that is current when the delay ends.
            link::ServerConnector* connector = sc.get();
            platform::clock().callLater(RELOGIN_DELAY_MS, [this, connector] {
                if (sc.get() == connector) logIn();
            });
        }
    } else if (!_isAuthSent) {
        logIn();
    }
    _isAuthSent = true;
}

void ServerCommunication::onLinkLost() {
    stopRefreshConfirm();
    if (!_reconnect) {
        const auto game = gameModel();
        WaitingWithTimeBody body;
        body.timeAmount = game ? game->disconnectCurrentTime() : 0;
        body.maxTimeAmount = game ? game->disconnectTime() : 0;
        body.message = QStringLiteral("words.connectionOffline");
        body.currentDisconnected = true;
        notify(notes::POPUP_WAITING_WITH_TIME, body);
        if (m_hooks.stopClocks) m_hooks.stopClocks();
    }
    _isAuthSent = false;
    _reconnect = true;
    Config& config = Config::instance();
    if (config.status != Status::GUEST_JOIN) config.status = Status::RE_JOIN;
}

// --- Login and join ---

void ServerCommunication::logIn() {
    if (!sc) return;
    try {
        const Config& config = Config::instance();
        const auto proof = link::LoginProof::create(m_loginKey);
        if (!proof) {
            DiagnosticsSink::reportError(QStringLiteral("login: the session key is not usable"),
                                         QStringLiteral("ServerCom 141"));
            return;
        }
        Json fields = Json::object();
        fields["UserName"] = jsonText(config.userName);
        fields["RandomText"] = proof->randomText().reveal().toStdString();
        fields["EncryptedRandomText"] = proof->encryptedRandomText().reveal().toStdString();
        fields["OperatorId"] = config.operatorId;
        fields["Browser"] = jsonText(config.windowVersion);
        fields["SessionKey"] = jsonText(config.sessionKeyDashed);
        send(OpCodes::AUTHENTIFICATION, envelope(std::move(fields)), false);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 141"));
    }
}

void ServerCommunication::joinAfterLogin() {
    if (_reconnect) {
        joinGame(OpCodes::REJOIN_TABLE);
        _reconnect = false;
        return;
    }
    switch (Config::instance().status) {
        case Status::CREATE:
            if (const auto game = gameModel()) game->setIsCreate(true);
            joinGame(OpCodes::JOIN_GAME);
            break;
        case Status::JOIN:
            joinTable(false);
            break;
        case Status::ALLOW_CHANGE_JOIN:
            joinTable(true);
            break;
        case Status::RE_JOIN:
            joinGame(OpCodes::REJOIN_TABLE);
            break;
        case Status::JOIN_TOURNAMENT_GAME:
            joinGame(OpCodes::JOIN_TOURNAMENT_GAME);
            break;
        default:
            joinGame(OpCodes::GUEST_JOIN);
            break;
    }
}

// --- Requests ---

void ServerCommunication::send(int operationCode, const Json& parameters, bool encrypted) {
    if (!sc) return;
    // Format 3 (encrypted and compressed) under the session key, or format 4 (compressed).
    sc->operation(operationCode, parameters, encrypted, Config::instance().sessionKey, true, true);
}

void ServerCommunication::joinGame(int operationCode) {
    try {
        Json fields = Json::object();
        fields["TableId"] = jsonText(Config::instance().tableId);
        send(operationCode, envelope(std::move(fields)));
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 551"));
    }
}

void ServerCommunication::joinTable(bool isRecreate) {
    Json fields = Json::object();
    fields["TableId"] = jsonText(Config::instance().tableId);
    fields["IsReCreateTable"] = isRecreate;
    send(OpCodes::JOIN_TABLE, envelope(std::move(fields)));
}

void ServerCommunication::confirmJoinTable(bool value, const QString& userName) {
    try {
        if (const auto game = gameModel()) game->setWaitListYesCheck(true);
        Json fields = Json::object();
        fields["Accepted"] = value;
        fields["UserName"] = jsonText(userName);
        send(OpCodes::JOIN_GAME_CONFIRMATION, envelope(std::move(fields)));
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 569"));
    }
}

void ServerCommunication::roll() {
    try {
        if (m_page) m_page->call(QStringLiteral("stopTitleChange"));
        send(OpCodes::NEW_ROLL, Json::object(), false);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 589"));
    }
}

void ServerCommunication::createTable(int /*operatorId: not sent*/, int gameType, double stake, double limit,
                                      bool isAvailble, int timeTypeId, bool isAllowChange, int tableTypeId,
                                      const QString& userName, const QString& terms, int score) {
    const auto game = gameModel();
    // A balance below the stake sends nothing (an unknown balance, NaN, counts as below).
    if (!game || !(game->currentUser()->balance() >= stake)) return;
    Json fields = Json::object();
    fields["GameTypeId"] = gameType;
    fields["Stake"] = stake;
    fields["Limit"] = limit;
    fields["IsView"] = isAvailble;
    fields["TimeTypeId"] = timeTypeId;
    fields["IsAllowChange"] = isAllowChange;
    fields["TableTypeId"] = tableTypeId;
    fields["UserName"] = jsonText(userName);
    fields["Rules"] = jsonText(terms);
    fields["Score"] = score;
    send(OpCodes::CREATE_TABLE, envelope(std::move(fields)));
}

void ServerCommunication::reCreateTable(const QString& tableId, double stake, double limit, bool isView,
                                        int timeTypeId, const QString& terms, int tableTypeId, int score) {
    Json fields = Json::object();
    fields["TableId"] = jsonText(tableId);
    fields["Stake"] = stake;
    // A series sends its length as the limit.
    if (score > 1) {
        fields["Limit"] = score;
    } else {
        fields["Limit"] = limit;
    }
    fields["IsView"] = isView;
    fields["TimeTypeId"] = timeTypeId;
    fields["Rules"] = jsonText(terms);
    fields["TableTypeId"] = tableTypeId;
    fields["Score"] = score;
    send(OpCodes::RECREATE_TABLE, envelope(std::move(fields)));
}

void ServerCommunication::acceptClicked() {
    try {
        Json fields = Json::object();
        fields["Moves"] = DataStringParser::instance().composeActionString().toStdString();
        send(OpCodes::NEW_ACTION, envelope(std::move(fields)));
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 995"));
    }
}

void ServerCommunication::surrender(int points) {
    try {
        notify(notes::CLOSE_POPUP);
        Json fields = Json::object();
        fields["Score"] = points;
        send(OpCodes::SURRENDER, envelope(std::move(fields)));
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 1010"));
    }
}

void ServerCommunication::tableClosingIsStarted() {
    send(OpCodes::TABLE_CLOSING_IN_STARTED, Json::object());
}

// --- Refresh guard, resets, closing ---

void ServerCommunication::startRefreshConfirm() {
    if (!Config::instance().isRejoinDisabled) return;
    _isRefreshConfirmStarted = true;
    if (m_page) {
        m_page->call(QStringLiteral("startRefreshConfirm"));
    } else {
        ModuleEvents::sender().gameStarted();
    }
}

void ServerCommunication::stopRefreshConfirm() {
    if (!Config::instance().isRejoinDisabled) return;
    _isRefreshConfirmStarted = false;
    if (m_page) {
        m_page->call(QStringLiteral("stopRefreshConfirm"));
    } else {
        ModuleEvents::sender().gameFinished();
    }
}

void ServerCommunication::globalReset() {
    if (const auto game = gameModel()) {
        game->currentUser()->setScore(0);
        game->opponentUser()->setScore(0);
    }
    notify(notes::UPDATE_SCORE, ScoreBody{0, 0});
    notify(notes::APPLICATION_GLOBAL_RESET);
}

void ServerCommunication::globalResetModel() {
    const auto game = gameModel();
    if (!game) return;
    game->setIsCreate(false);
    game->setIsPopupOpened(false);
    game->setUserHasDisconnected(false);
    game->setWaitListShown(false);
    game->setWaitListYesCheck(false);
    game->setIsRollerForDoubleCheck(false);
}

void ServerCommunication::askedForStaying() {
    if (m_hooks.askedForStaying) m_hooks.askedForStaying();
}

void ServerCommunication::closeTable() {
    stopRefreshConfirm();
    if (m_page) {
        m_page->call(QStringLiteral("setCookie"), Config::instance().cookieName() + QStringLiteral("=;"));
        m_page->call(QStringLiteral("window.close"));
    } else {
        ModuleEvents::sender().closeWindow();
    }
}

void ServerCommunication::setTableCookie(const QString& sessionKeyDashed) {
    if (!m_page) return;
    const Config& config = Config::instance();
    m_page->call(QStringLiteral("setCookie"), config.cookieName() + QStringLiteral("=3|") + config.tableId +
                                                  QLatin1Char('|') + sessionKeyDashed);
}

// --- Responses ---

void ServerCommunication::onResponse(const link::ResponseRecord& response) {
    try {
        const auto game = gameModel();
        if (!game) throw std::runtime_error("no game model");
        if (!checkReturnCode(response, *game)) return;
        const QString payload =
            response.data.value(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED).asString();
        const auto record = link::DataParser::parse(sc ? sc->settings().codec : connectorSettings().codec,
                                                    link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED, payload,
                                                    Config::instance().sessionKey);
        if (!record) throw std::runtime_error("answer payload does not decode");
        const Json answer =
            record->is_object() && record->contains("responce") ? (*record)["responce"] : Json();
        handleSuccess(response, answer, *game);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QStringLiteral("response to operation %1: %2")
                                         .arg(response.code)
                                         .arg(QString::fromUtf8(error.what())),
                                     QStringLiteral("ServerCom 327"));
    }
}

void ServerCommunication::disableButtonsAndClose(int returnCode) {
    notify(notes::DISABLE_ROLL);
    notify(notes::DISABLE_ACCEPT);
    notify(notes::DISABLE_DOUBLE);
    notify(notes::DISABLE_SURRENDER);
    notify(notes::DISABLE_UNDO);
    notify(notes::POPUP_ERROR_MESSAGE, ErrorTexts::textKey(returnCode));
    platform::clock().callLater(CLOSE_TABLE_DELAY_MS, [this] { closeTable(); });
}

bool ServerCommunication::checkReturnCode(const link::ResponseRecord& response, ModelOfGame& game) {
    const int rCode = response.rCode;
    if (rCode == 0) return true;

    if (rCode == ErrorTexts::JOIN_FORGE_ERROR) {
        if (!response.dMes.isEmpty()) Config::instance().tableId = response.dMes;
        joinGame(OpCodes::REJOIN_TABLE);
    } else if (rCode == ErrorTexts::RESEND_JOIN_ERROR) {
        closeTable();
    } else if (rCode == ErrorTexts::TABLE_IS_ACTIVE || rCode == ErrorTexts::INSUFICIENT_BALANCE ||
               rCode == ErrorTexts::USER_IS_ALREADY_LOGGED_IN) {
        disableButtonsAndClose(rCode);
    } else if (rCode == ErrorTexts::OPPONENT_IS_DISCONNECTED) {
        rememberedOperation = response.code;
        const QString payload = response.data.value(link::DataTypes::SERIALIZED).asString();
        const auto record = link::DataParser::parse(sc ? sc->settings().codec : connectorSettings().codec,
                                                    link::DataTypes::SERIALIZED, payload, {});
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
                       text(QStringLiteral("words.hasDisconnected"));
        platform::clock().callLater(OPPONENT_COUNTDOWN_DELAY_MS,
                                    [body] { notify(notes::POPUP_WAITING_WITH_TIME, body); });
        if (m_hooks.stopClocks) m_hooks.stopClocks();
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

    if (response.code == OpCodes::JOIN_GAME_CONFIRMATION) {
        const bool waiting = m_hooks.isWaitingPopupShown && m_hooks.isWaitingPopupShown();
        if (!waiting) {
            DiagnosticsSink::reportMessage(QStringLiteral("WaitingPopup2 on JOIN GAME CONFIRMATION FAIL"));
            notify(notes::POPUP_WAITING2);
        }
        game.setWaitListYesCheck(false);
    }
    return false;
}

void ServerCommunication::handleSuccess(const link::ResponseRecord& response, const Json& answer,
                                        ModelOfGame& game) {
    Config& config = Config::instance();
    const bool waiting = m_hooks.isWaitingPopupShown && m_hooks.isWaitingPopupShown();
    switch (response.code) {
        case OpCodes::AUTHENTIFICATION:
            joinAfterLogin();
            break;
        case OpCodes::CREATE_TABLE:
            config.tableId = idOf(answer, "TableId");
            setTableCookie(config.sessionKeyDashed);
            notify(notes::UPDATE_OPPONENT_AVATAR, -1);
            game.setIsCreate(true);
            joinGame(OpCodes::JOIN_GAME);
            break;
        case OpCodes::JOIN_GAME:
            globalReset();
            if (has(answer, "Limits")) LimitBounds::parseData(answer["Limits"]);
            config.tableId = idOf(answer, "TableId");
            game.currentUser()->setBalance(numberOf(answer, "Balance"));
            game.currentUser()->setAccountId(numberOf(answer, "AccountId"));
            notify(notes::UPDATE_BALANCE);
            if (game.isCreate()) {
                if (!waiting) {
                    DiagnosticsSink::reportMessage(QStringLiteral("WaitingPopup2 on JOIN GAME"));
                    notify(notes::POPUP_WAITING2);
                }
                game.setIsCreate(false);
            }
            break;
        case OpCodes::JOIN_TABLE: {
            globalReset();
            notify(notes::UPDATE_USER_AVATAR, intOf(answer, "AvatarId"));
            notify(notes::UPDATE_OPPONENT_AVATAR, intOf(answer, "OpponentAvatar"));
            if (m_hooks.joinerTableData) m_hooks.joinerTableData(answer);
            const int waitTime = intOf(answer, "WaitTime");
            notify(
                notes::POPUP_WAITING_WITH_TIME,
                WaitingWithTimeBody{waitTime, waitTime, QStringLiteral("words.waitingForOpponent1"), false});
            break;
        }
        case OpCodes::JOIN_GAME_CONFIRMATION:
            if (game.waitListYesCheck()) {
                if (m_page) m_page->call(QStringLiteral("stopTitleChange"));
                notify(notes::CLOSE_POPUP);
                game.joinTime().start();
            }
            break;
        case OpCodes::NEW_ACTION: {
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
            setTableCookie(config.sessionKeyDashed);
            notify(notes::POPUP_TABLE_CANCELED,
                   TableCanceledBody{QStringLiteral("words.rejoinedSuccessfully"), QStringLiteral("POPUP")});
            if (m_hooks.restoreTable) m_hooks.restoreTable(answer);
            const Json& info = member(member(answer, "TableInfo"), "TableInfo");
            notify(notes::UPDATE_USER_AVATAR, intOf(info, "AvatarId"));
            notify(notes::UPDATE_OPPONENT_AVATAR, intOf(info, "OpponentAvatarId"));
            startRefreshConfirm();
            break;
        }
        case OpCodes::RECREATE_TABLE:
            config.tableId = idOf(answer, "TableId");
            joinTable(true);
            break;
        case OpCodes::GUEST_JOIN:
            if (m_hooks.tableData) m_hooks.tableData(member(answer, "Table"));
            break;
        case OpCodes::JOIN_TOURNAMENT_GAME: {
            setTableCookie(config.sessionKeyDashed);
            game.currentUser()->setBalance(numberOf(answer, "Balance"));
            notify(notes::UPDATE_BALANCE);
            if (m_hooks.tableData) m_hooks.tableData(member(answer, "Table"));
            // Seconds; a value past a day is the server's fault and is capped.
            const int startTime = std::min(intOf(answer, "StartTime"), MAX_START_TIME_S);
            if (startTime <= 0) {
                startRefreshConfirm();
            } else {
                notify(notes::POPUP_WAITING_WITH_TIME,
                       WaitingWithTimeBody{startTime, startTime,
                                           QStringLiteral("words.waitingForTournamentStart"), false});
                platform::clock().callLater(startTime * 1000, [this] { startRefreshConfirm(); });
            }
            break;
        }
        case OpCodes::TABLE_CLOSING_IN_STARTED:
            if (m_page) m_page->call(QStringLiteral("leaveConfirmed"));
            break;
        default:
            break;
    }
}

}  // namespace bg
