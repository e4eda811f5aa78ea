/*
 * Carries the session's traffic between the server links and the module. connectToServer opens the
 * links, a link that comes up is logged in at once, and decoded replies and events go to
 * ServerManager. Requests are JSON objects that are encoded with m_cipher and sent over the link
 * linkFor picks for the window type. Two kinds of waiting are kept: m_awaiting holds operations
 * that must not be repeated before their reply, and the connection's answer watches time the login
 * and the joins. A lost link clears both.
 */
#include "games/bura/connection/ServerCommunication.h"

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/game/GameManager/ErrorManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/GameManager/ServerManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/notify.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/utils/connection/op/EventCodes.h"
#include "games/bura/utils/connection/op/OpCodes.h"
#include "games/bura/utils/connection/op/OpParams.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/codec/LoginProof.h"
#include "link/connection/AppConnectionEvent.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bura {

using link::Json;
using P = OpParams;

namespace {

// Parameters travel under their numeric code written as text, so code 5 becomes the key "5". A
// second value for the same code replaces the first.
void put(Json& object, int key, Json value) {
    object[std::to_string(key)] = std::move(value);
}

std::string text(const QString& value) {
    return value.toStdString();
}

QString escapeXml(QString value) {
    // The ampersand must be replaced first. Done last, it would also change the ampersands brought
    // in by the other two replacements.
    value.replace(u'&', QLatin1String("&amp;"));
    value.replace(u'<', QLatin1String("&lt;"));
    value.replace(u'>', QLatin1String("&gt;"));
    return value;
}

// Until the session proxy exists the window counts as the lobby.
int windowType() {
    const auto session = Access::userSessionProxy();
    return session ? session->windowType : Config::LOBBY;
}

// These are the operations sent with an answer watch. JOIN_LOBBY is not one of them, so its
// failure shows an error but does not go through answerFailed.
bool isLoginOrJoin(int opCode) {
    return opCode == OpCodes::AUTHENTIFICATION || opCode == OpCodes::JOIN_GAME ||
           opCode == OpCodes::REJOIN_TABLE || opCode == OpCodes::JOIN_TOURNAMENT;
}

// The generic error (closable) for an answer that did not come or does not decode.
constexpr int kNoAnswerCode = 4;

}  // namespace

ServerCommunication::ServerCommunication(Token) {}

ServerCommunication& ServerCommunication::instance() {
    // Never destroyed: links going down with the static objects would reach for the clock after
    // the event loop is gone.
    static ServerCommunication* const session = new ServerCommunication(Token{});
    return *session;
}

link::ConnectorSettings ServerCommunication::connectorSettings() {
    return link::ConnectorSettings::bura([](int key) { return OpParams::getPropertyName(key); });
}

const link::CodecSettings& ServerCommunication::codec() {
    // Kept after the first call, because connectorSettings builds a whole new set of settings each
    // time.
    static const link::CodecSettings settings = connectorSettings().codec;
    return settings;
}

// --- Connection ---

void ServerCommunication::connectToServer() {
    const auto session = Access::userSessionProxy();
    if (!session) return;
    // Read again on every connect and before the links open, since the login that follows and all
    // later encoded requests use it.
    m_cipher = session->tokenId();
    // The connection and its listeners are made once and outlive a disconnect, so a reconnect does
    // not register them twice. After dispose the next connect makes them anew.
    if (!m_ac) {
        m_ac = std::make_unique<link::AppConnection>(connectorSettings(), [] { return windowType(); });
        m_ac->addEventListener(link::AppConnectionEvent::CONNECTION_STATUS, this, [this](platform::Event& e) {
            onStatus(static_cast<link::AppConnectionEvent&>(e));
        });
        m_ac->addEventListener(link::AppConnectionEvent::RESPONSE, this, [this](platform::Event& e) {
            onResponse(static_cast<link::AppConnectionEvent&>(e));
        });
        m_ac->addEventListener(link::AppConnectionEvent::INFO, this, [this](platform::Event& e) {
            onEvent(static_cast<link::AppConnectionEvent&>(e));
        });
        m_ac->addEventListener(link::AppConnectionEvent::ANSWER_TIMEOUT, this, [this](platform::Event& e) {
            const int* opCode = static_cast<link::AppConnectionEvent&>(e).unansweredOperation();
            if (!opCode) return;
            platform::trace("bura", QStringLiteral("no answer to %1 in %2 s: taken as failed")
                                        .arg(OpCodes::getEnumName(*opCode))
                                        .arg(ANSWER_TIMEOUT_MS / 1000));
            // Silence is handled like a refusal by the server: same screen, same kind of notice.
            answerFailed(*opCode, kNoAnswerCode);
        });
    }
    m_ac->connect(session->gameServerName, session->gameServerIp, session->tournamentServerIp,
                  session->gamePort, session->tournamentPort, session->policyId);
}

// Closes the links but keeps the connection object and the key. The watches stop first, so a link
// closed on purpose does not later count as an unanswered login or join.
void ServerCommunication::disconnect() {
    m_awaiting.clear();
    if (m_ac) {
        m_ac->stopAnswerWatches();
        m_ac->disconnect();
    }
}

void ServerCommunication::dispose() {
    m_awaiting.clear();
    if (m_ac) {
        m_ac->stopAnswerWatches();
        // The listeners go before the connection is disposed of, so nothing it reports while
        // closing comes back here.
        m_ac->removeEventListeners(this);
        m_ac->dispose();
    }
    m_ac.reset();
    m_cipher.clear();
}

void ServerCommunication::onStatus(const link::AppConnectionEvent& event) {
    platform::Facade& bus = platform::Facade::getInstance();
    if (event.connected()) {
        const auto session = Access::userSessionProxy();
        // The link that came up is named as the target, so in the lobby window, which can use two
        // links, each one gets its own login. SERVER_ERROR then carries 0 for a link that is up; a
        // lost one sends -1.
        authentificate(session ? session->userName : QString(), event.sender);
        bus.sendNotification(notify::SERVER_ERROR, 0);
        return;
    }
    // A reply is not coming over a lost link; the login after the reconnect waits afresh.
    m_awaiting.clear();
    if (m_ac) m_ac->stopAnswerWatches();
    // In the lobby window the loss of the tournament link raises no notice. The waits above are
    // cleared before this test.
    if (windowType() == Config::LOBBY && event.sender == link::AppConnection::TOURNAMENT_SERVER) return;
    bus.sendNotification(notify::SERVER_ERROR, -1);
}

// --- Sending ---

std::optional<int> ServerCommunication::linkFor(int opCode, std::optional<int> target) {
    // Only the lobby window heeds the target, and only from 0 to BOTH_SERVERS; otherwise the kind
    // of operation decides, global before tournament, with the game link for the rest. The other
    // known windows have one fixed link and ignore the target. An unknown type gives no link, and
    // sendOperation then drops the request with a trace.
    switch (windowType()) {
        case Config::LOBBY:
            if (target && *target >= 0 && *target <= link::AppConnection::BOTH_SERVERS) return *target;
            if (OpCodes::isGlobalOperation(opCode)) return link::AppConnection::BOTH_SERVERS;
            if (OpCodes::isTournamentOperation(opCode)) return link::AppConnection::TOURNAMENT_SERVER;
            return link::AppConnection::GAME_SERVER;
        case Config::GAME:
        case Config::GAME_REJOIN:
        case Config::HISTORY:
        case Config::HISTORY_VIEW:
            return link::AppConnection::GAME_SERVER;
        case Config::TOURNAMENT:
        case Config::TOURNAMENT_WINDOW:
        case Config::TOURNAMENT_REJOIN:
            return link::AppConnection::TOURNAMENT_SERVER;
        default:
            return std::nullopt;
    }
}

void ServerCommunication::sendOperation(int opCode, const std::optional<link::OperationPayload>& payload,
                                        std::optional<int> target) {
    // An empty payload means the request could not be built, so there is nothing to send.
    if (!m_ac || !payload) return;
    const std::optional<int> link = linkFor(opCode, target);
    if (!link) {
        platform::trace("bura", QStringLiteral("no link for window type %1: operation %2 dropped")
                                    .arg(windowType())
                                    .arg(opCode));
        return;
    }
    m_ac->operation(*link, opCode, payload);
}

void ServerCommunication::send(int opCode, const Json& parameters, std::optional<int> target) {
    // Encoding comes before the choice of link, so an unusable session key is traced here and the
    // request goes no further.
    const auto payload =
        link::OpereationRequest::getOperationRequest(codec(), opCode, parameters, true, m_cipher);
    if (!payload) {
        platform::trace("bura", QStringLiteral("operation %1 not sent: no usable session key").arg(opCode));
        return;
    }
    sendOperation(opCode, payload, target);
}

// Sends an operation unless the same one is still waiting for its reply. The mark is taken away by
// any reply with that code, good or bad, by a lost link, and by disconnect or dispose.
bool ServerCommunication::sendOnce(int opCode, const Json& parameters) {
    if (m_awaiting.contains(opCode)) {
        platform::trace("bura", QStringLiteral("operation %1 not sent again before its reply").arg(opCode));
        return false;
    }
    const auto payload =
        link::OpereationRequest::getOperationRequest(codec(), opCode, parameters, true, m_cipher);
    // Tested before the mark is set. An operation marked but not sent would get no reply and so
    // block its own repeats.
    if (!m_ac || !payload) {
        platform::trace(
            "bura", QStringLiteral("operation %1 not sent: no link or no usable session key").arg(opCode));
        return false;
    }
    // Marked before sending, so even a reply handled during the call would find the mark and
    // remove it.
    m_awaiting.insert(opCode);
    sendOperation(opCode, payload);
    return true;
}

QString ServerCommunication::clientInfo() {
    // Both values go in with a single arg call, so a "%2" inside the launcher's name is not taken
    // for the second place marker.
    return QStringLiteral("<info><systemInfo>%1</systemInfo><clientVersion>%2</clientVersion></info>")
        .arg(escapeXml(Config::launcher), escapeXml(Config::version));
}

void ServerCommunication::authentificate(const QString& userName, std::optional<int> target) {
    // The proof holds a random text and its encrypted form, made from the session key. Both are
    // sent along with the key in its slashed form.
    const auto proof = link::LoginProof::create(m_cipher);
    if (!proof) {
        platform::trace("bura", QStringLiteral("login not sent: the session key is not usable"));
        return;
    }
    const auto session = Access::userSessionProxy();
    Json p = Json::object();
    put(p, P::OPERATOR_ID, 1);
    put(p, P::RANDOM_TEXT, text(proof->randomText().reveal()));
    put(p, P::USER_NAME, text(userName));
    put(p, P::ENCRYPTED_RANDOM_TEXT, text(proof->encryptedRandomText().reveal()));
    put(p, P::SESSION_KEY, text(session ? session->tokenIdSlashes() : QString()));
    put(p, P::PLATFORM, Config::platform);
    put(p, P::ABOUT_CLIENT, text(clientInfo()));
    // Built without m_cipher, unlike the requests that go through send. It is passed to
    // sendOperation directly for that reason, with the same target as the watch below.
    sendOperation(OpCodes::AUTHENTIFICATION,
                  link::OpereationRequest::getOperationRequest(codec(), OpCodes::AUTHENTIFICATION, p, false),
                  target);
    awaitAnswer(OpCodes::AUTHENTIFICATION, target);
}

// --- Requests of the session ---

int ServerCommunication::tableIdNumber() {
    const auto session = Access::userSessionProxy();
    bool ok = false;
    // Gives 0 for anything that is not a whole number in the range of int: " 63 " becomes 63,
    // while an empty id, "63a" or a number that is too large becomes 0. Without a session ok stays
    // false, which also ends in 0.
    const int id = session ? session->tableID.trimmed().toInt(&ok) : 0;
    return ok ? id : 0;
}

// Sets no answer watch, so a lobby join that gets no reply is not reported as failed.
void ServerCommunication::joinLobby(std::optional<int> target) {
    const auto session = Access::userSessionProxy();
    Json p = Json::object();
    put(p, P::OPERATOR_ID, 1);
    put(p, P::USER_NAME, text(session ? session->userName : QString()));
    send(OpCodes::JOIN_LOBBY, p, target);
}

void ServerCommunication::joinGame() {
    const auto session = Access::userSessionProxy();
    Json p = Json::object();
    // The table id goes out as text here, while the rejoin and the tournament join send it as a
    // number.
    put(p, P::TABLE_ID, text(session ? session->tableID : QString()));
    put(p, P::USER_NAME, text(session ? session->userName : QString()));
    send(OpCodes::JOIN_GAME, p);
    awaitAnswer(OpCodes::JOIN_GAME);
}

void ServerCommunication::reJoinGame() {
    // The table is shown before the request goes out, without waiting for the reply.
    if (const auto mediator = Access::gameMediator()) mediator->showTable();
    const auto session = Access::userSessionProxy();
    Json p = Json::object();
    // Read before WindowManager::setTableID runs, so the request carries the id the session held
    // on entry.
    put(p, P::TABLE_ID, tableIdNumber());
    put(p, P::USER_NAME, text(session ? session->userName : QString()));
    WindowManager::setTableID();
    send(OpCodes::REJOIN_TABLE, p);
    awaitAnswer(OpCodes::REJOIN_TABLE);
}

void ServerCommunication::joinTournament() {
    const auto session = Access::userSessionProxy();
    Json p = Json::object();
    // Tournament windows keep their tournament's number in the session's tableID, so it is read
    // from there for this join and for the tournament requests below.
    put(p, P::TABLE_ID, tableIdNumber());
    put(p, P::USER_NAME, text(session ? session->userName : QString()));
    send(OpCodes::JOIN_TOURNAMENT, p);
    awaitAnswer(OpCodes::JOIN_TOURNAMENT);
}

void ServerCommunication::requestTournamentInfo() {
    Json p = Json::object();
    put(p, P::TOURNAMENT_ID, tableIdNumber());
    send(OpCodes::TOURNAMENT_INFO, p);
}

void ServerCommunication::requestTournamentPlayers(int page) {
    Json p = Json::object();
    put(p, P::TOURNAMENT_ID, tableIdNumber());
    // Rows are asked for 20 at a time. The page number is passed on as given, with no check of its
    // range.
    put(p, P::SIZE, 20);
    put(p, P::PAGE_NUMBER, page);
    send(OpCodes::TOURNAMENT_PLAYERS, p);
}

void ServerCommunication::requestTournamentTables(int page) {
    Json p = Json::object();
    put(p, P::TOURNAMENT_ID, tableIdNumber());
    put(p, P::SIZE, 20);
    put(p, P::PAGE_NUMBER, page);
    send(OpCodes::TOURNAMENT_TABLE, p);
}

void ServerCommunication::requestTableHistory() {
    Json p = Json::object();
    put(p, P::TABLE_ID, tableIdNumber());
    send(OpCodes::REQUEST_TABLE_HISTORY, p);
}

// --- Answers the screen waits for ---

void ServerCommunication::awaitAnswer(int opCode, std::optional<int> target) {
    if (!m_ac) return;
    // The target must be the one the request was sent with, so that linkFor gives the same link
    // and the watch sits where the reply will come in. With no link there is nothing to watch.
    if (const std::optional<int> link = linkFor(opCode, target)) m_ac->expectAnswer(*link, opCode);
}

void ServerCommunication::answerFailed(int, int returnCode) {
    // One failure ends every watch, so a second timeout cannot bring up another notice for the
    // same attempt.
    if (m_ac) m_ac->stopAnswerWatches();
    // The failure ends the screen switch: its notice must show.
    if (const auto game = Access::gameproxy()) game->isViewChange = false;
    if (const auto mediator = Access::gameMediator()) {
        // Leaves the user on the window's own screen: the lobby, the tournament, or the table for
        // all other types.
        switch (windowType()) {
            case Config::LOBBY:
                mediator->showLobby();
                break;
            case Config::TOURNAMENT_WINDOW:
                mediator->showTournament();
                break;
            default:
                mediator->showTable();
                break;
        }
    }
    // Comes last, once the screen has been switched, so the notice belongs to the screen the user
    // ends up on.
    ErrorManager::serverErrors(returnCode);
}

// --- Replies and events ---

void ServerCommunication::onResponse(const link::AppConnectionEvent& event) {
    const link::ResponseRecord* response = event.responseRecord();
    if (!response) return;
    platform::trace("bura", QStringLiteral("reply %1, return code %2")
                                .arg(OpCodes::getEnumName(response->code))
                                .arg(response->rCode));
    // Removed before the return code is looked at, so a refused operation can be sent again.
    m_awaiting.remove(response->code);
    const bool awaited = isLoginOrJoin(response->code);
    // Any login or join answered ends the wait, on either link.
    if (awaited && m_ac) m_ac->stopAnswerWatches();
    // The history window lets replies with an error code through to the normal handling below.
    // Elsewhere such a reply ends in this block and does not reach ServerManager.
    if (response->rCode != 0 && windowType() != Config::HISTORY) {
        if (response->code == OpCodes::MOVE || response->code == OpCodes::PASS)
            MessageManager::actionRefused();
        // Code 31 is answered with a rejoin and no notice, whatever operation it came for. If that
        // was a login or join, its watch has already been stopped, and reJoinGame starts a new
        // one.
        if (response->rCode == 31)
            reJoinGame();
        else if (awaited)
            answerFailed(response->code, response->rCode);
        else
            ErrorManager::serverErrors(response->rCode);
        return;
    }
    // A reply without a payload is valid and is passed on as an empty object.
    Json data = Json::object();
    const QString payload = response->data.value(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED).asString();
    if (!payload.isEmpty()) {
        const auto decoded = link::DataParser::parse(
            codec(), link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED, payload, m_cipher);
        if (!decoded) {
            platform::trace(
                "bura", QStringLiteral("reply %1 dropped: its payload does not decode").arg(response->code));
            // Only a login or join has a screen waiting for it, so only these turn into a failure.
            // Any other reply that does not decode leaves just the trace.
            if (awaited) answerFailed(response->code, kNoAnswerCode);
            return;
        }
        data = *decoded;
    }
    ServerManager::serverResponces(response->code, data, event.sender);
}

void ServerCommunication::onEvent(const link::AppConnectionEvent& event) {
    const link::ServerEventRecord* record = event.eventRecord();
    if (!record) return;
    platform::trace("bura", QStringLiteral("event %1").arg(EventCodes::getEnumName(record->code)));
    Json data = Json::object();
    // Events come compressed but not encrypted, so they are read from a different field than
    // replies and parsed with an empty key. They touch neither m_awaiting nor the watches.
    const QString payload = record->data.value(link::DataTypes::SERIALIZED_COMPRESSED).asString();
    if (!payload.isEmpty()) {
        const auto decoded =
            link::DataParser::parse(codec(), link::DataTypes::SERIALIZED_COMPRESSED, payload, {});
        if (!decoded) {
            platform::trace(
                "bura", QStringLiteral("event %1 dropped: its payload does not decode").arg(record->code));
            return;
        }
        data = *decoded;
    }
    // The sender goes along, since in the lobby window events can come from either link.
    ServerManager::serverEvents(record->code, data, event.sender);
}

}  // namespace bura
