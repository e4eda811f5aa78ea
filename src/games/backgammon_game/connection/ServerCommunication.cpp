/*
 * Runs the session with the game server: connection, login, entry to a table, the player's
 * requests and the way out. connectToServer() builds a connector and its listeners; a link that
 * comes up leads to logIn(), and the login's answer to joinAfterLogin(), which picks the join
 * request. _isAuthSent keeps one link from logging in twice, and _reconnect turns the next join
 * into a rejoin. Answers go to ResponseHandler, which calls back into this class. Delayed work is
 * kept in two timer lists that cancelTableTimers() empties.
 */
#include "games/backgammon_game/connection/ServerCommunication.h"

#include <algorithm>
#include <stdexcept>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/connection/IHostPage.h"
#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/connection/ServerEventHandler.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/enums/OpParams.h"
#include "games/backgammon_game/enums/Status.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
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
    // Only a null QString becomes JSON null; a text that is empty but not null is sent as "".
    return value.isNull() ? Json() : Json(value.toStdString());
}

// Puts the fields under the key "1": a table id of 57 becomes {"1": {"TableId": "57"}}.
Json envelope(Json fields) {
    Json parameters = Json::object();
    parameters["1"] = std::move(fields);
    return parameters;
}

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// A key without a name gives a null string instead of an error.
QString paramName(int key) {
    return OpParams::getPropertyName(key).value_or(QString());
}

}  // namespace

ServerCommunication::ServerCommunication(Token) {
    ServerEventHandler::attach(*this);
}

ServerCommunication::~ServerCommunication() = default;

ServerCommunication& ServerCommunication::instance() {
    // Kept until the process ends and never destroyed: a connector that went down with the
    // static objects would reach for the clock after the event loop is gone.
    static ServerCommunication* const session = new ServerCommunication(Token{});
    return *session;
}

link::ConnectorSettings ServerCommunication::connectorSettings() {
    return link::ConnectorSettings::backgammonGame(paramName);
}

// The result can be null while no game model is registered on the bus, so callers test it before
// use.
std::shared_ptr<ModelOfGame> ServerCommunication::gameModel() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
}

QString ServerCommunication::text(const QString& key) const {
    return m_texts ? m_texts(QStringLiteral("resources"), key) : QString();
}

// --- Connection ---

void ServerCommunication::connectToServer() {
    const Config& config = Config::instance();
    // The login proof uses this copy, also for a login repeated after a lost link. Request
    // payloads take the key from the configuration at the moment they are sent.
    m_loginKey = config.sessionKey;
    if (sc) {
        // The previous connector would keep delivering to this session: it goes, but not inside
        // a call that may come from one of its own events.
        sc->removeEventListeners(this);
        sc->disconnect();
        // Moving the old connector into the list keeps it alive until the zero-delay timer calls
        // releaseRetired(), after the current call has unwound.
        m_retired.push_back(std::move(sc));
        platform::clock().callLater(0, [this] { releaseRetired(); });
    }
    sc = std::make_unique<link::ServerConnector>(connectorSettings(), true);
    // A new connector has sent no login yet, whatever the previous one did.
    _isAuthSent = false;
    sc->addEventListener(link::ServerEvent::INFO, this, [this](platform::Event& e) {
        const auto* record = static_cast<link::ServerEvent&>(e).record();
        if (!record) return;
        // The hook is looked up for each event, so it may be set or replaced after the connection
        // is made.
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
        // Both events share one handler; the flags in onLinkUp() decide between a first login and
        // a repeated one.
        sc->addEventListener(type, this, [this](platform::Event&) { onLinkUp(); });
    }
    sc->addEventListener(link::ServerEvent::DISCONNECTED, this, [this](platform::Event&) { onLinkLost(); });
    // Follows expectAnswer(): the event's data is the code of the operation that got no answer.
    sc->addEventListener(link::ServerEvent::ANSWER_TIMEOUT, this, [this](platform::Event& e) {
        openingFailed(e.data().toInt(), QStringLiteral("no answer in time"));
    });
}

void ServerCommunication::releaseRetired() {
    m_retired.clear();
}

void ServerCommunication::disconnect() {
    if (sc) sc->disconnect();
}

// The timers go first, since one that fired later would act on a table already left. Clearing
// _isAuthSent lets the next link log in again.
void ServerCommunication::leaveDisplay() {
    cancelTableTimers();
    forgetRememberedOperation();
    if (!sc) return;
    sc->disconnect();
    _isAuthSent = false;
}

// Clearing _reconnect makes the next login follow the configured status instead of rejoining the
// earlier table.
void ServerCommunication::launchValuesCopied() {
    _reconnect = false;
    forgetRememberedOperation();
}

void ServerCommunication::onLinkUp() {
    if (_reconnect) {
        if (m_hooks.stopCountdown) m_hooks.stopCountdown();
        notify(notes::CLOSE_POPUP);
        if (!_isAuthSent) {
            // The login goes to the connector that is current when the delay ends.
            link::ServerConnector* connector = sc.get();
            callLaterOnTable(RELOGIN_DELAY_MS, [this, connector] {
                // The captured pointer is only compared, never dereferenced, so it may outlive its
                // connector.
                if (sc.get() == connector) logIn();
            });
        }
    } else if (!_isAuthSent) {
        logIn();
    }
    // Set even while the delayed login is still waiting, so a second link-up event in that time
    // does not queue another.
    _isAuthSent = true;
}

void ServerCommunication::onLinkLost() {
    stopRefreshConfirm();
    // The offline popup appears for the first loss only. _reconnect stays set until
    // joinAfterLogin(), so further drops before that do not open it again.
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
    // A guest keeps the guest status; any other status becomes a rejoin.
    if (config.status != Status::GUEST_JOIN) config.status = Status::RE_JOIN;
}

// --- Login and join ---

void ServerCommunication::logIn() {
    if (!sc) return;
    try {
        const Config& config = Config::instance();
        // The proof consists of a text and its encrypted form, both sent below. The key itself
        // stays out of this step, while SessionKey carries the dashed form from the configuration.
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
        // The login goes out compressed but not encrypted, and the wait for its answer begins
        // right after.
        send(OpCodes::AUTHENTIFICATION, envelope(std::move(fields)), false);
        if (sc) sc->expectAnswer(OpCodes::AUTHENTIFICATION);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 141"));
    }
}

void ServerCommunication::joinAfterLogin() {
    // A lost link takes precedence over the configured status. The flag is cleared once the rejoin
    // is requested, so the next login goes by status again.
    if (_reconnect) {
        joinGame(OpCodes::REJOIN_TABLE);
        _reconnect = false;
        return;
    }
    switch (Config::instance().status) {
        case Status::CREATE:
            // Marks the player as the table's creator, which makes the JOIN_GAME answer open the
            // waiting popup.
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
    // Without a connector the request is dropped silently; nothing is queued for later.
    if (!sc) return;
    // Format 3 (encrypted and compressed) under the session key, or format 4 (compressed).
    sc->operation(operationCode, parameters, encrypted, Config::instance().sessionKey, true, true);
}

void ServerCommunication::request(int operationCode, const Json& parameters) {
    send(operationCode, parameters);
}

void ServerCommunication::joinGame(int operationCode) {
    try {
        Json fields = Json::object();
        fields["TableId"] = jsonText(Config::instance().tableId);
        send(operationCode, envelope(std::move(fields)));
        // Only opening operations are put under the answer timeout, since its expiry ends in
        // openingFailed(), which disconnects.
        if (sc && isOpeningOperation(operationCode)) sc->expectAnswer(operationCode);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 551"));
    }
}

void ServerCommunication::joinTable(bool isRecreate) {
    Json fields = Json::object();
    fields["TableId"] = jsonText(Config::instance().tableId);
    fields["IsReCreateTable"] = isRecreate;
    send(OpCodes::JOIN_TABLE, envelope(std::move(fields)));
    if (sc) sc->expectAnswer(OpCodes::JOIN_TABLE);
}

// These are the operations whose missing or unreadable answer means that no table opens.
// CREATE_TABLE is not among them; the JOIN_GAME that follows it is.
bool ServerCommunication::isOpeningOperation(int operationCode) {
    switch (operationCode) {
        case OpCodes::AUTHENTIFICATION:
        case OpCodes::JOIN_GAME:
        case OpCodes::JOIN_TABLE:
        case OpCodes::REJOIN_TABLE:
        case OpCodes::GUEST_JOIN:
        case OpCodes::JOIN_TOURNAMENT_GAME:
            return true;
        default:
            return false;
    }
}

// Reached from the answer timeout and from an opening answer that cannot be read. It drops the
// link and stops the guard and the countdown before the popup, whose "WINDOW" target names what to
// close.
void ServerCommunication::openingFailed(int operationCode, const QString& reason) {
    platform::trace("bg", QStringLiteral("the table is not opened: the answer to operation %1: %2")
                              .arg(operationCode)
                              .arg(reason));
    if (sc) sc->disconnect();
    stopRefreshConfirm();
    if (m_hooks.stopCountdown) m_hooks.stopCountdown();
    notify(notes::POPUP_TABLE_CANCELED,
           TableCanceledBody{QStringLiteral("words.unknownError"), QStringLiteral("WINDOW")});
}

void ServerCommunication::confirmJoinTable(bool value, const QString& userName) {
    try {
        // Both values are set before sending because the answer carries neither: the handler uses
        // the flag to recognise a pending confirmation and m_lastJoinAnswer to tell a decline from
        // an acceptance.
        if (const auto game = gameModel()) game->setWaitListYesCheck(true);
        m_lastJoinAnswer = value;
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
        // A roll has no fields, so it is sent as a bare object without the "1" envelope and
        // without encryption.
        send(OpCodes::NEW_ROLL, Json::object(), false);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 589"));
    }
}

// True means that the balance check passed and the request was handed to send(), not that the
// server created the table. That result comes with the CREATE_TABLE answer.
bool ServerCommunication::createTable(int /*operatorId: not sent*/, int gameType, double stake, double limit,
                                      bool isAvailble, int timeTypeId, bool isAllowChange, int tableTypeId,
                                      const QString& userName, const QString& terms, int score) {
    const auto game = gameModel();
    // A balance below the stake sends nothing (an unknown balance, NaN, counts as below).
    if (!game || !(game->currentUser()->balance() >= stake)) return false;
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
    return true;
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
        // The moves come from the parser as one text. A failure while composing it is reported
        // below, and nothing is sent.
        fields["Moves"] = DataStringParser::instance().composeActionString().toStdString();
        send(OpCodes::NEW_ACTION, envelope(std::move(fields)));
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 995"));
    }
}

void ServerCommunication::surrender(int points) {
    try {
        // The popup closes before the request goes out; the answer opens the waiting popup.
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
    // The guard matters only where rejoining is disabled. stopRefreshConfirm() tests the same
    // setting, so a change to it between the two calls would leave the guard on.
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

// Zeroes both scores in the model before announcing them, so a listener that reads the model sees
// the same 0:0 as the notification body. The flags are left to globalResetModel().
void ServerCommunication::globalReset() {
    if (const auto game = gameModel()) {
        game->currentUser()->setScore(0);
        game->opponentUser()->setScore(0);
    }
    notify(notes::UPDATE_SCORE, ScoreBody{0, 0});
    notify(notes::APPLICATION_GLOBAL_RESET);
}

// Clears the flags of the previous table without sending any notification.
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
    // The guard ends before the window closes; without a page this means that gameFinished()
    // precedes closeWindow() and backToLobby().
    stopRefreshConfirm();
    if (m_page) {
        // Writes the cookie with an empty value, replacing the entry made by setTableCookie().
        m_page->call(QStringLiteral("setCookie"), Config::instance().cookieName() + QStringLiteral("=;"));
        m_page->call(QStringLiteral("window.close"));
    } else {
        ModuleEvents::sender().closeWindow();
        ModuleEvents::sender().backToLobby();
    }
}

// Unlike closeTable(), this keeps the cookie and does not touch the refresh guard.
void ServerCommunication::leaveTable() {
    if (m_page) {
        m_page->call(QStringLiteral("window.close"));
    } else {
        ModuleEvents::sender().backToLobby();
    }
}

void ServerCommunication::closeTableLater(int delayMs) {
    platform::Clock& clock = platform::clock();
    // Drops the ids of timers that have already fired, so the list does not grow over a long
    // session. Several closes may be pending at once.
    std::erase_if(m_delayedCloses, [&clock](platform::TimerId id) { return !clock.isActive(id); });
    m_delayedCloses.push_back(clock.callLater(delayMs, [this] { closeTable(); }));
}

void ServerCommunication::leaveTableLater() {
    platform::Clock& clock = platform::clock();
    std::erase_if(m_delayedCloses, [&clock](platform::TimerId id) { return !clock.isActive(id); });
    m_delayedCloses.push_back(clock.callLater(COUNTDOWN_LEAVE_DELAY_MS, [this] { leaveTable(); }));
}

// The list can still hold fired timers, so being non-empty proves nothing; each id is checked with
// the clock.
bool ServerCommunication::hasDelayedClose() const {
    const platform::Clock& clock = platform::clock();
    return std::any_of(m_delayedCloses.begin(), m_delayedCloses.end(),
                       [&clock](platform::TimerId id) { return clock.isActive(id); });
}

// For work that makes sense only while the table is shown: leaveDisplay() cancels it together with
// the delayed closes.
void ServerCommunication::callLaterOnTable(int delayMs, std::function<void()> callback) {
    platform::Clock& clock = platform::clock();
    std::erase_if(m_tableTimers, [&clock](platform::TimerId id) { return !clock.isActive(id); });
    m_tableTimers.push_back(clock.callLater(delayMs, std::move(callback)));
}

void ServerCommunication::cancelTableTimers() {
    for (const platform::TimerId id : m_delayedCloses) platform::clock().cancel(id);
    m_delayedCloses.clear();
    for (const platform::TimerId id : m_tableTimers) platform::clock().cancel(id);
    m_tableTimers.clear();
}

void ServerCommunication::setTableCookie(const QString& sessionKeyDashed) {
    // The cookie exists only inside a web page. For table 57 its text is the cookie name followed
    // by "=3|57|" and the dashed key, so tableId has to be current before this call.
    if (!m_page) return;
    const Config& config = Config::instance();
    m_page->call(QStringLiteral("setCookie"), config.cookieName() + QStringLiteral("=3|") + config.tableId +
                                                  QLatin1Char('|') + sessionKeyDashed);
}

// --- Responses ---

void ServerCommunication::onResponse(const link::ResponseRecord& response) {
    m_responses.handle(response);
}

}  // namespace bg
