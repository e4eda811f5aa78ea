/*
 * Drives a table from connect to close over one connector. A link that comes up leads to the
 * login, a good login reply to the opening request chosen by Config's status, and the later
 * replies and events are decoded and passed to the table proxy, the game controller, facade
 * notifications or the view hooks. Config is shared state that also changes here: a lost link
 * turns the status into a rejoin, and the server can replace the table id that later requests
 * send. Hooks may be unset and proxies may be missing, so both are tested before use.
 */
#include "games/domino_game/connection/ServerCommunication.h"

#include <stdexcept>

#include "games/domino_game/Config.h"
#include "games/domino_game/Status.h"
#include "games/domino_game/connection/ModuleEvents.h"
#include "games/domino_game/connection/op/ErrorCodes.h"
#include "games/domino_game/connection/op/EventCodes.h"
#include "games/domino_game/connection/op/OpCodes.h"
#include "games/domino_game/connection/op/OpParams.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/controller/ServerData.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/UserSessionProxy.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/codec/LoginProof.h"
#include "link/diagnostics/FlashLogSender.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace dom {

using link::Json;
using F = ApplicationFacade;
using P = OpParams;

namespace {

// std::any keeps the exact type handed in, so a listener has to cast the body to that very type;
// without a body it receives an empty std::any.
void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Looked up anew at each call and possibly null, so callers test the result before using it.
std::shared_ptr<TableProxy> table() {
    return platform::Facade::getInstance().retrieveProxy<TableProxy>(TableProxy::NAME);
}

std::shared_ptr<UserSessionProxy> userSession() {
    return platform::Facade::getInstance().retrieveProxy<UserSessionProxy>(UserSessionProxy::NAME);
}

// A key without a known name gives an empty text instead of an error.
QString paramName(int key) {
    return OpParams::getPropertyName(key).value_or(QString());
}

// The JSON values take std::string; toStdString() encodes as UTF-8, so names in any script
// survive.
std::string text(const QString& value) {
    return value.toStdString();
}

Json params() {
    return Json::object();
}

// Parameters are keyed by number, but JSON object keys are text: key 7 is stored under "7".
void put(Json& object, int key, Json value) {
    object[std::to_string(key)] = std::move(value);
}

// A cookie value may not end its field or carry a control character.
bool safeCookieText(const QString& value) {
    // The control category includes tab, line feed and carriage return, so "a;b" and a text with a
    // line break are both refused, while an empty text passes.
    for (const QChar c : value) {
        if (c == u';' || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

}  // namespace

// The controller reaches the session through this pointer, so the object has to outlive the
// controller's use of it; instance() ensures that by never deleting it.
ServerCommunication::ServerCommunication(Token) {
    GameController::instance().setSession(this);
}

ServerCommunication::~ServerCommunication() = default;

ServerCommunication& ServerCommunication::instance() {
    // Never destroyed: a connector going down with the static objects would reach for the clock
    // after the event loop is gone.
    static ServerCommunication* const session = new ServerCommunication(Token{});
    return *session;
}

// Both the connector and the decoding of replies and events take their settings from here, so a
// codec change reaches both sides together.
link::ConnectorSettings ServerCommunication::connectorSettings() {
    return link::ConnectorSettings::dominoGame(paramName);
}

// --- Connection ---

void ServerCommunication::connectToServer() {
    const Config& config = Config::instance();
    // Checked before anything is touched: without a key an existing connector stays as it is.
    if (!config.hasSessionKey()) {
        platform::trace("dom",
                        QStringLiteral("no session key in the start values: the table does not connect"));
        return;
    }
    // The login proof is built from this copy, so each login on this connector uses the key that
    // was current at connect time.
    m_key = config.sessionKey;
    if (sc) {
        // The old connector goes, but not inside a call that may come from its own events.
        sc->removeEventListeners(this);
        // The listeners are already gone, so nothing this disconnect raises can reach onLinkLost()
        // and mark the new connection as a reconnect.
        sc->disconnect();
        m_retired.push_back(std::move(sc));
        // Destruction waits for the clock because the caller may still be running inside the old
        // connector; freeing it here would pull the object from under that call.
        platform::clock().callLater(0, [this] { releaseRetired(); });
    }
    sc = std::make_unique<link::ServerConnector>(connectorSettings(), true);
    sc->addEventListener(link::ServerEvent::INFO, this, [this](platform::Event& e) {
        // An event may come without a record; then there is nothing to handle.
        if (const auto* record = static_cast<link::ServerEvent&>(e).record()) onEvent(*record);
    });
    sc->addEventListener(link::ServerResponse::INFO, this, [this](platform::Event& e) {
        onResponse(static_cast<link::ServerResponse&>(e).arg);
    });
    // The connector reports the timeout for the login as well as for the opening requests, so one
    // handler covers both.
    sc->addEventListener(link::ServerEvent::ANSWER_TIMEOUT, this, [this](platform::Event&) {
        openingFailed(QStringLiteral("no answer within %1 ms").arg(ANSWER_TIMEOUT_MS));
    });
    sc->connect(QString(), config.ip, config.serverName, config.serverPort, config.policyPort);
    // A server that never lets the link up is waited for as long as a login answer.
    sc->expectAnswer(OpCodes::AUTHENTIFICATION, true);
    // Both types share one handler: onLinkUp() tells a first link from a restored one by the
    // reconnecting flag, not by the event type.
    for (const QString& type : {link::ServerEvent::CONNECTED, link::ServerEvent::RECONNECTED}) {
        sc->addEventListener(type, this, [this](platform::Event&) { onLinkUp(); });
    }
    sc->addEventListener(link::ServerEvent::DISCONNECTED, this, [this](platform::Event&) { onLinkLost(); });
    // The getters are evaluated when the log sender needs them, so after a later connectToServer()
    // it finds the new connector and the current key rather than stale copies.
    link::FlashLogSender::instance(link::ModuleId::DominoGame)
        .bind([this] { return sc.get(); }, [] { return Config::instance().sessionKey; });
}

void ServerCommunication::releaseRetired() {
    // Clears everything retired so far: two quick reconnects leave two entries, the first release
    // frees both and the second finds the list empty.
    m_retired.clear();
}

void ServerCommunication::leaveDisplay() {
    // The disconnect ends the answer wait too.
    m_delayedClose.stop();
    // A login still waiting out its delay must not fire on a connector that has just been closed.
    // The connector itself stays owned until the next connectToServer() retires it.
    m_relogin.stop();
    if (sc) sc->disconnect();
}

void ServerCommunication::onLinkLost() {
    // The offline countdown takes over; the login after the reconnect waits again.
    if (sc) sc->stopAnswerWatches();
    // The guard against leaving goes while the link is down; the NEW_GAME or RECONNECT event turns
    // it on again.
    stopRefreshConfirm();
    // Several losses in a row count as one: the view is told and the status changed only at the
    // first, until a link comes up again.
    if (!reconnecting) {
        notify(F::CONNECTION_OFFLINE);
        // With this status the login after the reconnect takes the default branch of
        // openByStatus() and asks for the running game, even if the table was first opened by
        // joining or as a tournament.
        Config::instance().status = Status::REJOIN_GAME;
    }
    reconnecting = true;
}

void ServerCommunication::onLinkUp() {
    notify(F::CONNECTION_ONLINE);
    if (reconnecting) {
        link::ServerConnector* connector = sc.get();
        // The pointer is only compared, not used: if connectToServer() has replaced the connector
        // during the delay, the login for the old one is dropped.
        m_relogin.callLater(RELOGIN_DELAY_MS, [this, connector] {
            if (sc.get() == connector) authentificate();
        });
    } else {
        authentificate();
    }
    // Cleared as soon as the link is up, not after the login, so another loss during the login
    // delay counts as a new first loss and is announced again.
    reconnecting = false;
}

// --- Login and opening ---

void ServerCommunication::authentificate() {
    const Config& config = Config::instance();
    // Creation can fail on an unusable key; then no login is sent. The random text and its
    // encrypted form below come from this one proof and belong together.
    const auto proof = link::LoginProof::create(m_key);
    if (!proof) {
        platform::trace("dom", QStringLiteral("login: the session key is not usable"));
        return;
    }
    Json p = params();
    put(p, P::RANDOM_TEXT, text(proof->randomText().reveal()));
    put(p, P::USER_NAME, text(config.userName));
    put(p, P::OPERATOR_ID, config.operatorId);
    put(p, P::ENCRYPTED_RANDOM_TEXT, text(proof->encryptedRandomText().reveal()));
    put(p, P::NEW_SESSION, text(config.sessionKeyDashed));
    put(p, P::GAME_ID, GAME_ID_DOMINOES);
    put(p, P::BROWSER, text(config.windowVersion));
    send(OpCodes::AUTHENTIFICATION, p, false);
}

// Runs after each accepted login, including the one after a lost link, so the status at that
// moment decides which request goes out.
void ServerCommunication::openByStatus() {
    Config& config = Config::instance();
    switch (config.status) {
        case Status::TOURNAMENT_JOIN: {
            Json p = params();
            put(p, P::TABLE_ID, text(config.tableId));
            send(OpCodes::START_TOURNAMENT_GAME, p, false);
            break;
        }
        case Status::JOIN_TABLE: {
            Json p = params();
            put(p, P::TABLE_ID, text(config.tableId));
            put(p, P::USER_NAME, text(config.userName));
            // Encrypted by default, unlike the tournament and connect requests, which pass false.
            send(OpCodes::JOIN_TABLE, p);
            break;
        }
        // Takes JOIN_GAME, REJOIN_GAME and any unlisted status. Only JOIN_GAME marks the player as
        // creator, which later lets the CONNECT_GAME reply open the waiting popup.
        default:
            if (config.status == Status::JOIN_GAME) {
                if (const auto t = table()) t->setIsCreator(true);
            }
            connectyGame();
            break;
    }
}

void ServerCommunication::connectyGame() {
    const Config& config = Config::instance();
    Json p = params();
    put(p, P::TABLE_ID, text(config.tableId));
    // False only for a newly created table: status 0 sends false, while 2 for a rejoin sends true.
    put(p, P::CUSTOM_BOOL, config.status != Status::JOIN_GAME);
    put(p, P::OPERATOR_ID, config.operatorId);
    put(p, P::USER_NAME, text(config.userName));
    send(OpCodes::CONNECT_GAME, p, false);
}

// --- Requests ---

bool ServerCommunication::opensTable(int operationCode) {
    // An operation added here gets the answer timeout in send() and the failure popup in
    // onResponse(); others are sent without a wait.
    switch (operationCode) {
        case OpCodes::AUTHENTIFICATION:
        case OpCodes::JOIN_TABLE:
        case OpCodes::CONNECT_GAME:
        case OpCodes::START_TOURNAMENT_GAME:
            return true;
        default:
            return false;
    }
}

void ServerCommunication::awaitAnswer(int operationCode) {
    // Needs a connector: send() has already tested it. The older wait is ended first, so its
    // timeout cannot report a failure for a request that has been superseded.
    sc->stopAnswerWatches();
    sc->expectAnswer(operationCode);
}

void ServerCommunication::openingFailed(const QString& why) {
    // Ending the wait first keeps a failure that was already reported from being reported a second
    // time by the timeout.
    if (sc) sc->stopAnswerWatches();
    platform::trace("dom", QStringLiteral("the table could not be opened: ") + why);
    if (m_hooks.openFailurePopup) m_hooks.openFailurePopup(QStringLiteral("words.unknownError"));
}

void ServerCommunication::send(int operationCode, const Json& parameters, bool encrypted) {
    // Before the first connect a request is dropped silently, so callers need no check of their
    // own.
    if (!sc) return;
    // The wait starts before the request leaves, so even a very quick answer finds it in place.
    if (opensTable(operationCode)) awaitAnswer(operationCode);
    sc->operation(operationCode, parameters, encrypted, Config::instance().sessionKey, true, true);
}

void ServerCommunication::diagnostic(const QString& message) {
    link::FlashLogSender::instance(link::ModuleId::DominoGame).sendMessage(message);
}

void ServerCommunication::gamblerAction(const StoneVO& stone) {
    diagnostic(QStringLiteral(".....GAMBLER ACTION BEFORE SEND!!!"));
    Json p = params();
    // The stone is a nested object with named sides, unlike the numbered outer fields: a 6-4 stone
    // becomes {"SideA":6,"SideB":4}. Orientation and position travel beside it, not inside.
    put(p, P::DOMINOE_STONE, Json{{"SideA", stone.sideA}, {"SideB", stone.sideB}});
    put(p, P::TABLE_ID, text(Config::instance().tableId));
    put(p, P::STONE_ORIENTATION, stone.orientation);
    put(p, P::STONE_POSITION, stone.position);
    send(OpCodes::GAMBLER_ACTION, p);
    diagnostic(QStringLiteral(".....GAMBLER ACTION AFTER SEND!!!"));
}

void ServerCommunication::getDominoFromReserve(int slot) {
    Json p = params();
    put(p, P::TABLE_ID, text(Config::instance().tableId));
    put(p, P::RESERV_STONE_ID, slot);
    send(OpCodes::GET_DOMINOE, p);
}

void ServerCommunication::joinGameAnswer(const QString& userName, bool yes) {
    Json p = params();
    put(p, P::USER_NAME, text(userName));
    put(p, P::CUSTOM_BOOL, yes);
    put(p, P::TABLE_ID, text(Config::instance().tableId));
    send(OpCodes::CONFIRM_START, p);
}

// Carries the same three fields as joinGameAnswer(); the operation code alone tells which question
// is being answered.
void ServerCommunication::playAgain(const QString& userName, bool yes) {
    Json p = params();
    put(p, P::USER_NAME, text(userName));
    put(p, P::CUSTOM_BOOL, yes);
    put(p, P::TABLE_ID, text(Config::instance().tableId));
    send(OpCodes::PLAY_AGAIN, p);
}

void ServerCommunication::requestDouble(int value) {
    Json p = params();
    put(p, P::TABLE_ID, text(Config::instance().tableId));
    put(p, P::DOUBLE_VALUE, value);
    send(OpCodes::DOUBLE_REQUEST, p);
}

void ServerCommunication::doubleResponse(bool accept, bool reDouble, int value) {
    Json p = params();
    put(p, P::TABLE_ID, text(Config::instance().tableId));
    // A redouble implies acceptance: accept false with reDouble true still sends true here, and
    // NEXT_DOUBLE then tells it from a plain yes. Only when both are false is the double declined.
    put(p, P::CUSTOM_BOOL, reDouble || accept);
    put(p, P::NEXT_DOUBLE, reDouble);
    put(p, P::DOUBLE_VALUE, value);
    send(OpCodes::DOUBLE_RESPONSE, p);
}

void ServerCommunication::tableClosingIsStarted() {
    // Unlike the other game requests this one carries no table id, just an empty object.
    send(OpCodes::TABLE_CLOSING_IS_STARTED, params());
}

void ServerCommunication::startRefreshConfirm() {
    // The flag makes repeated calls harmless: a NEW_GAME followed by a RECONNECT starts the guard
    // once.
    if (!Config::instance().isRejoinDisabled || _isRefreshConfirmListenStarted) return;
    _isRefreshConfirmListenStarted = true;
    if (m_hooks.pageCall) {
        m_hooks.pageCall(QStringLiteral("startRefreshConfirm"), {});
    } else {
        ModuleEvents::sender().gameStarted();
    }
}

void ServerCommunication::stopRefreshConfirm() {
    // The started flag is not tested, so the stop is passed on even when no start came before;
    // clearing it below lets the next game start the guard again.
    if (!Config::instance().isRejoinDisabled) return;
    if (m_hooks.pageCall) {
        m_hooks.pageCall(QStringLiteral("stopRefreshConfirm"), {});
    } else {
        ModuleEvents::sender().gameFinished();
    }
    _isRefreshConfirmListenStarted = false;
}

// --- Closing ---

void ServerCommunication::closeTable() {
    // A direct close overtakes a pending delayed one, which would otherwise close the table a
    // second time.
    m_delayedClose.stop();
    if (m_hooks.pageCall) {
        const QString name = Config::instance().cookieName;
        // An unfit name only skips emptying the cookie; the window is closed either way.
        if (safeCookieText(name))
            m_hooks.pageCall(QStringLiteral("setCookie"), {name + QStringLiteral("=;")});
        m_hooks.pageCall(QStringLiteral("window.close"), {});
    } else {
        ModuleEvents::sender().backToLobby();
    }
}

void ServerCommunication::closeTableLater(int delayMs) {
    // If a 5000 ms close is pending and INSUFFICIENT_FUNDS arrives, the table closes 2000 ms after
    // that event, even when the earlier time was nearer.
    m_delayedClose.callLater(delayMs, [this] { closeTable(); });
}

void ServerCommunication::setTableCookie(const QString& sessionKeyDashed) {
    if (!m_hooks.pageCall) return;
    const Config& config = Config::instance();
    // With cookie name "c", table 10846 and key "K" this gives "c=2|10846|K". The last two texts
    // go in through one arg() call, so a percent marker inside the table id is not taken for a
    // place to fill.
    const QString value = QStringLiteral("%1=%2|%3|%4")
                              .arg(config.cookieName)
                              .arg(Status::REJOIN_GAME)
                              .arg(config.tableId, sessionKeyDashed);
    // The whole value is tested, not only the name, because the table id can come from the server
    // and the key from an event.
    if (!safeCookieText(value)) {
        platform::trace("dom",
                        QStringLiteral("table cookie refused: a value with \";\" or a control character"));
        return;
    }
    m_hooks.pageCall(QStringLiteral("setCookie"), {value});
}

// --- Replies ---

void ServerCommunication::onResponse(const link::ResponseRecord& response) {
    // Needed twice: to end the wait now, and below to decide whether a failure leaves the player
    // without a table and so needs the popup.
    const bool opening = opensTable(response.code);
    // Any opening answer ends the wait.
    if (opening) sc->stopAnswerWatches();
    // A refusal is handled completely in this block and returns, so the success branches below run
    // only for return code 0.
    if (response.rCode != 0) {
        switch (response.rCode) {
            case ErrorCodes::UNKNOWN_SESSION:
                notify(F::UNKNOWN_SESSION);
                break;
            case ErrorCodes::INSUFFICIENT_FUNDS:
                notify(F::INSUFFICIENT_FUNDS);
                break;
            case ErrorCodes::UNKNOWN_ERROR:
                notify(F::UNKNOWN_ERROR);
                break;
            case ErrorCodes::ALREADY_LOGD_IN:
                notify(F::LOGGED_IN_ERROR);
                break;
            case ErrorCodes::MAX_BET_ERROR:
            case ErrorCodes::INVALID_REQUEST:
            case ErrorCodes::MIN_BET_ERROR:
                // The operation refused goes along: a refused play puts its stone back.
                notify(F::INVALID_REQUEST, response.code);
                break;
            case ErrorCodes::TABLEIS_DESTRYOED:
                diagnostic(QStringLiteral("CLOSE TABLE on error responce"));
                closeTable();
                break;
            case ErrorCodes::MUST_BE_REJOINED:
                // Set before connectyGame(), which reads the status: the repeated request now
                // sends true and asks to rejoin instead of creating a table.
                Config::instance().status = Status::REJOIN_GAME;
                connectyGame();
                break;
            default:
                // No code of the module's: a table that cannot open says so instead of staying empty.
                if (opening)
                    openingFailed(QStringLiteral("reply %1 refused with return code %2")
                                      .arg(response.code)
                                      .arg(response.rCode));
                break;
        }
        return;
    }
    Json data;
    // The login reply is taken by its return code alone; its payload is not decoded. Other replies
    // may have an empty payload, and data then stays without content.
    if (response.code != OpCodes::AUTHENTIFICATION) {
        const QString payload =
            response.data.value(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED).asString();
        if (!payload.isEmpty()) {
            const auto decoded = link::DataParser::parse(connectorSettings().codec,
                                                         link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED,
                                                         payload, Config::instance().sessionKey);
            if (!decoded) {
                platform::trace("dom",
                                QStringLiteral("reply to operation %1 does not decode").arg(response.code));
                // Only an opening reply shows the popup; an unreadable reply to a move is traced
                // and dropped, and the table stays open.
                if (opening) openingFailed(QStringLiteral("an answer that does not decode"));
                return;
            }
            data = *decoded;
        }
    }
    Config& config = Config::instance();
    switch (response.code) {
        case OpCodes::AUTHENTIFICATION:
            openByStatus();
            break;
        case OpCodes::JOIN_TABLE:
            if (m_hooks.openWaitingPopup)
                m_hooks.openWaitingPopup(ServerData::integer(data, "waitTime"),
                                         QStringLiteral("words.waitingForOpponent1"));
            break;
        case OpCodes::CONNECT_GAME: {
            // The server's id replaces the configured one, since the later requests and the rejoin
            // cookie take it from Config.
            if (ServerData::present(data, "tableId")) config.tableId = ServerData::text(data, "tableId");
            // Done before the proxy test, so the skin changes even when no table proxy is
            // registered.
            if (m_hooks.changeSkinTo) m_hooks.changeSkinTo(ServerData::integer(data, "stoneStyleId"));
            const auto t = table();
            if (!t) break;
            t->setBgStyle(ServerData::integer(data, "backgroundStyleId"));
            // Both players start with the full allowance: a total of 60 sets own, opponent and
            // total time to 60. A RECONNECT event brings the three values separately.
            const int total = ServerData::integer(data, "disconnectTimeTotal");
            t->setDisconnectTime(total);
            t->setDisconnectTimeOpponent(total);
            t->setDisconnectTimeTotal(total);
            if (t->isCreator() && m_hooks.openWaitingPopupWithAnimation)
                m_hooks.openWaitingPopupWithAnimation(QStringLiteral("words.waitingForOpponent2"));
            break;
        }
        case OpCodes::START_TOURNAMENT_GAME:
            if (m_hooks.openWaitingPopup)
                m_hooks.openWaitingPopup(ServerData::integer(data, "tournamentWaitTime"),
                                         QStringLiteral("words.waitingForTournamentStart"));
            break;
        default:
            break;
    }
}

// --- Events ---

void ServerCommunication::onEvent(const link::ServerEventRecord& event) {
    Json data;
    // This event is handled without its payload, so it works even when that would not decode.
    if (event.code != EventCodes::REPEAT_REFUSED) {
        const QString payload = event.data.value(link::DataTypes::SERIALIZED_COMPRESSED).asString();
        // Events use the compressed format without encryption, hence the empty key. An event that
        // does not decode is dropped whole, so the model is not changed by half-read data.
        const auto decoded = link::DataParser::parse(connectorSettings().codec,
                                                     link::DataTypes::SERIALIZED_COMPRESSED, payload, {});
        if (!decoded) {
            platform::trace("dom", QStringLiteral("event %1 does not decode").arg(event.code));
            return;
        }
        data = *decoded;
    }
    handleEvent(event.code, data);
}

void ServerCommunication::handleEvent(int code, const Json& data) {
    Config& config = Config::instance();
    GameController& controller = GameController::instance();
    // Fetched once for the whole event and possibly null; the model updates are then skipped,
    // while notifications and hooks still run.
    const auto t = table();
    switch (code) {
        case EventCodes::NEW_GAME:
            if (t) {
                t->setIsCreator(false);
                t->setGameOver(false);
            }
            // The id has to be stored before the cookie is written, because setTableCookie() reads
            // it from Config; otherwise a reloaded page would rejoin the previous table.
            if (ServerData::present(data, "tableId")) config.tableId = ServerData::text(data, "tableId");
            setTableCookie(config.sessionKeyDashed);
            controller.setIsCenter(false);
            // False marks a fresh game; the RECONNECT branch passes true for a game already under
            // way.
            controller.updateTable(data, false);
            startRefreshConfirm();
            break;
        case EventCodes::GAMBLER_ACTION:
            controller.GamblerMove(data);
            break;
        case EventCodes::ADD_RESERVE_STONE:
            controller.addStoneFromReseve(data);
            break;
        case EventCodes::WAITING_GAMBLER_REMOVE:
            if (m_hooks.removeWaitingGambler)
                m_hooks.removeWaitingGambler(ServerData::text(data, "userName"));
            break;
        case EventCodes::JOIN_REQUEST:
            // The request is stored before the popup hook runs, so the popup can read the asking
            // player's name from the session proxy.
            if (const auto user = userSession()) {
                user->tableId = ServerData::text(data, "tableId");
                user->secondUserName = ServerData::text(data, "userName");
            }
            if (m_hooks.openJoinRequestPopup) m_hooks.openJoinRequestPopup();
            if (m_hooks.playJoinRequestSound) m_hooks.playJoinRequestSound();
            break;
        case EventCodes::CONNECT_TO_GAME:
            // The status has to change first, so that connectyGame() sends false. It is called
            // directly, so the creator mark is not set here.
            config.status = Status::JOIN_GAME;
            connectyGame();
            break;
        case EventCodes::HAND_FINISHED:
            controller.handGameFinish(data);
            break;
        case EventCodes::RECONNECT:
            if (ServerData::present(data, "tableId")) config.tableId = ServerData::text(data, "tableId");
            setTableCookie(config.sessionKeyDashed);
            notify(F::UPDATE_USER_AVATAR, ServerData::integer(data, "avatarId"));
            notify(F::UPDATE_OPPONENT_AVATAR, ServerData::integer(data, "avatarIdOpponent"));
            controller.updateTable(data, true);
            // The value 1 means a double is still unanswered, so the popup lost with the link is
            // shown again; OPPONENT_CONNECTED uses the same test.
            if (ServerData::integer(data, "enum") == 1 && m_hooks.openWaitForDoubleAnswerPopup)
                m_hooks.openWaitForDoubleAnswerPopup();
            if (t) {
                t->setDisconnectTime(ServerData::integer(data, "disconnectTime"));
                t->setDisconnectTimeOpponent(ServerData::integer(data, "disconnectTimeOpponent"));
                t->setDisconnectTimeTotal(ServerData::integer(data, "disconnectTimeTotal"));
            }
            if (m_hooks.changeSkinTo) m_hooks.changeSkinTo(ServerData::integer(data, "stoneStyleId"));
            if (t) t->setBgStyle(ServerData::integer(data, "backgroundStyleId"));
            startRefreshConfirm();
            break;
        case EventCodes::REPEAT_REFUSED:
            notify(F::REPEAT_REFUSED);
            diagnostic(QStringLiteral("CLOSE TABLE on EVENT PLAY AGAIN REFUSE 5000 ms close"));
            // closeTable() runs after 5000 ms unless leaveDisplay() cancels it or another close
            // comes first.
            closeTableLater(LONG_CLOSE_DELAY_MS);
            break;
        case EventCodes::DOUBLE_APPROVED:
            // The model is filled before the notifications, so listeners already read the new
            // double value; zero seconds restart the thinking time outside the time bank.
            if (t) {
                t->setDoubleValue(ServerData::integer(data, "nextDoubleValue"));
                t->setCanUseDouble(ServerData::boolean(data, "canDouble"));
                t->setSeconds(0);
                t->setUseTimeBank(false);
            }
            notify(F::DOUBLE_APPROVED);
            notify(F::DATA_CHANGED);
            break;
        case EventCodes::DOUBLE_REQUEST:
            if (t) {
                t->setDoubleValue(ServerData::integer(data, "doubleValue"));
                t->setCanUseDouble(ServerData::boolean(data, "canDouble"));
                // An open double is answered against its own thinking time from the event, with
                // the seconds counted from 0.
                t->setThinkTime(ServerData::integer(data, "thinkTime"));
                t->setSeconds(0);
                t->setUseTimeBank(false);
            }
            notify(F::DATA_CHANGED);
            notify(F::DOUBLE_REQUEST);
            break;
        case EventCodes::TIME_BANK:
            if (t) {
                const QString name = ServerData::text(data, "userName");
                const int time = ServerData::integer(data, "time");
                // The player is found by name, first match wins. An unknown name changes neither
                // time, but the table still switches to the time bank.
                if (t->gamblerOne() && t->gamblerOne()->name == name) {
                    t->gamblerOne()->timeBank = time;
                } else if (t->gamblerTwo() && t->gamblerTwo()->name == name) {
                    t->gamblerTwo()->timeBank = time;
                }
                t->setUseTimeBank(true);
            }
            break;
        case EventCodes::INSUFFICIENT_FUNDS:
            notify(F::INSUFFICIENT_FUNDS);
            diagnostic(QStringLiteral("CLOSE TABLE on EVENT INSUFFICIENT_FUNDS 2000 ms close"));
            closeTableLater(SHORT_CLOSE_DELAY_MS);
            break;
        case EventCodes::OPPONENT_DISCONNECTED:
            diagnostic(QStringLiteral("Opponent Disconnected Recieved to - ") + config.userName);
            if (t) {
                // The flag and the remaining time are set before the notification, so a listener
                // that starts the countdown finds them ready.
                t->setIsOpponentDisconnected(true);
                t->setDisconnectTimeOpponent(ServerData::integer(data, "disconnectTimeOpponent"));
            }
            notify(F::OPPONENT_DISCONNECTED);
            break;
        case EventCodes::OPPONENT_CONNECTED:
            if (t) t->setIsOpponentDisconnected(false);
            notify(F::OPPONENT_CONNECTED);
            if (ServerData::integer(data, "enum") == 1 && m_hooks.openWaitForDoubleAnswerPopup)
                m_hooks.openWaitForDoubleAnswerPopup();
            break;
        case EventCodes::SWITCH_GAMBLER:
            if (t) t->setActiveGambler(ServerData::boolean(data, "activePlayer"));
            break;
        case EventCodes::GAME_DESPOSSED:
            notify(F::GAME_DESPOSSED);
            diagnostic(QStringLiteral("CLOSE TABLE on EVENT GAME DESPOSSE 5000 ms close"));
            closeTableLater(LONG_CLOSE_DELAY_MS);
            break;
        case EventCodes::GAME_LOCKED:
            notify(F::GAME_LOCKED);
            controller.gameLocked(data);
            break;
        case EventCodes::CLOSE_WINDOW:
            diagnostic(QStringLiteral("CLOSE TABLE on EVENT CLOSE WINDOW"));
            // Closes at once and also cancels a delayed close that is still pending.
            closeTable();
            break;
        case EventCodes::REMOVE_OFFER:
            // The withdrawn player is removed before the waiting popup opens again, now for the
            // next opponent.
            if (m_hooks.removeWaitingGambler)
                m_hooks.removeWaitingGambler(ServerData::text(data, "userName"));
            if (m_hooks.openWaitingPopupWithAnimation)
                m_hooks.openWaitingPopupWithAnimation(QStringLiteral("words.waitingForOpponent2"));
            break;
        case EventCodes::SERVER_IS_OFFLINE:
            notify(F::SERVER_OFFLINE);
            break;
        case EventCodes::UPDATE_SESSION:
            setTableCookie(ServerData::text(data, "newSession"));
            break;
        case EventCodes::RESTORE_CURRENT_GAMBLER_STONES:
            controller.restorePlayedMove(data);
            break;
        // Unknown event codes are ignored, so a new kind of server event does not disturb a
        // running table.
        default:
            break;
    }
}

}  // namespace dom
