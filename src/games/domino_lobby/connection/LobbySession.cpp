/*
 * Runs one lobby connection, with the role deciding which replies and events it acts on.
 * connectToServer replaces the connector and wires its events; a link that comes up sends the
 * login, the accepted login asks to join the lobby, and the join reply loads the lists the role
 * covers. Requests are JSON objects keyed by parameter codes and leave through send. Replies and
 * events are decoded and passed to controllers, shared models or the notification bus.
 */
#include "games/domino_lobby/connection/LobbySession.h"

#include <cmath>
#include <exception>

#include "games/domino_lobby/connection/LaunchLinks.h"
#include "games/domino_lobby/connection/ReturnCodes.h"
#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/controller/ControllerOfTables.h"
#include "games/domino_lobby/controller/ControllerOfTournaments.h"
#include "games/domino_lobby/controller/TablesController.h"
#include "games/domino_lobby/enums/ErrorCodes.h"
#include "games/domino_lobby/enums/EventCodes.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/enums/OpCodes.h"
#include "games/domino_lobby/enums/OpParams.h"
#include "games/domino_lobby/enums/Status.h"
#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/Filter.h"
#include "games/domino_lobby/model/LobbyModel.h"
#include "games/domino_lobby/model/MessageBoxModel.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "kit/lobby/TournamentTypes.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/codec/JsonFields.h"
#include "link/codec/LoginProof.h"
#include "link/realtime/ResponseRecord.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerEventRecord.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace domlobby {

using link::Json;
using F = link::JsonFields;
using P = OpParams;
using N = Notifications;

namespace {

// This key both shows the offline message and names the message to hide once the link is up, so
// both uses must share it.
const QString kOffline = QStringLiteral("words.connectionOffline");

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

QString paramName(int key) {
    // A code without a name gives an empty string.
    return OpParams::getPropertyName(key).value_or(QString());
}

void put(Json& object, int key, Json value) {
    // The key is the code in decimal digits: code 7 is stored under "7".
    object[std::to_string(key)] = std::move(value);
}

std::shared_ptr<ModelOfLobby> modelOfLobby() {
    // The result may be null while no lobby model is registered, and callers test for that.
    return platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
}

// A bound in hundredths, or -1 for no bound.
Json bound(double units) {
    // The -1 must skip the scaling, which would turn it into -100. A bound of 2.5 becomes 250.
    return units == -1 ? Json(-1) : Json(LobbySession::hundredths(units));
}

QString idText(const Json& value) {
    return F::text(value);
}

// The state of the tournament's row in a list: its "Status" value, "Announced" when empty.
bool stateFromRows(const std::vector<Json>& rows, int id, Json& details) {
    for (const Json& row : rows) {
        // The first row with the id decides; without a match details stays as it was and the
        // result is false.
        if (F::integer(F::member(row, "id")) != id) continue;
        const QString status = F::text(CellRows::value(row, "Status"));
        details["State"] = status.isEmpty() ? kit::TournamentTypes::ANNOUNCED.toStdString() : status.toStdString();
        return true;
    }
    return false;
}

}  // namespace

LobbySession::LobbySession(SessionRole role) : m_role(role) {}

LobbySession::~LobbySession() {
    // The listeners capture this, so they go before the session's members do.
    if (m_sc) m_sc->removeEventListeners(this);
}

link::ConnectorSettings LobbySession::connectorSettings() {
    // The connector is built from these settings, and the reply and event handlers take their
    // codec from them, so both sides decode alike.
    return link::ConnectorSettings::dominoLobby(paramName);
}

long long LobbySession::hundredths(double units) {
    // 2.3 x 100 is 229.99999999999997 in binary; the servers take whole hundredths.
    return std::llround(units * 100.0);
}

void LobbySession::closeConnector() {
    if (!m_sc) return;
    // The previous connector would keep delivering; it goes, though not inside a call that may
    // come from one of its own events.
    m_sc->removeEventListeners(this);
    m_sc->disconnect();
    // The move leaves m_sc null, so until a new connector is made send drops its requests.
    m_retired.push_back(std::move(m_sc));
    m_release.callLater(0, [this] { m_retired.clear(); });
}

void LobbySession::connectToServer() {
    const Config& config = Config::instance();
    closeConnector();
    // Kept for the login proof, so a link that comes back logs in with the key it was opened with.
    m_key = config.sessionKey;
    // Cleared so that the first drop of the new link is reported.
    m_reconnect = false;
    // Pages asked for on the old connector will not arrive here any more, as its listeners are
    // gone.
    m_playerPages.clear();
    m_sc = std::make_unique<link::ServerConnector>(connectorSettings(), true);
    link::ServerConnector* const connector = m_sc.get();
    if (m_role.offlineCheck()) {
        m_offlineCheck.callLater(OFFLINE_CHECK_MS, [this, connector] { onOfflineCheck(connector); });
    }
    m_sc->addEventListener(link::ServerEvent::INFO, this, [this](platform::Event& e) {
        // An event without a record is skipped.
        if (const auto* record = static_cast<link::ServerEvent&>(e).record()) onEvent(*record);
    });
    m_sc->addEventListener(link::ServerResponse::INFO, this,
                           [this](platform::Event& e) { onResponse(static_cast<link::ServerResponse&>(e).arg); });
    // A link that came back needs the whole login again, so both events take the same path.
    for (const QString& type : {link::ServerEvent::CONNECTED, link::ServerEvent::RECONNECTED}) {
        m_sc->addEventListener(type, this, [this](platform::Event&) { onLinkUp(); });
    }
    m_sc->addEventListener(link::ServerEvent::DISCONNECTED, this, [this](platform::Event&) { onLinkLost(); });
    // Address, name, port and policy port belong together and are chosen as one set by the role.
    if (m_role.tournamentServer()) {
        m_sc->connect(QString(), config.tournamentServerIP, config.tournamentServerName, config.tournamentServerPort,
                      config.tournamentPolicyPort);
    } else {
        m_sc->connect(QString(), config.ip, config.serverName, config.serverPort, config.policyPort);
    }
}

void LobbySession::disconnect() {
    // Stops the pending check, so a wanted disconnect does not bring up the offline message.
    // Unlike closeConnector, this keeps the connector and its listeners.
    m_offlineCheck.stop();
    m_activeGamesClose.stop();
    if (m_sc) m_sc->disconnect();
}

void LobbySession::onOfflineCheck(const link::ServerConnector* connector) {
    // The pointer passed in serves only as an identity and is not dereferenced. If another connect
    // has replaced the connector, the two differ and the old check does nothing.
    if (m_sc.get() != connector || !m_sc || m_sc->isConnected()) return;
    platform::trace("domlobby", QStringLiteral("%1 session: no link 3 s after connecting").arg(m_role.name()));
    MessageBoxModel::instance().showMessage(kOffline, false);
}

void LobbySession::onLinkUp() {
    notify(N::ACTION_CLOSE_POPUP);
    // The offline message takes every input; once the link is up nothing would take it away.
    MessageBoxModel::instance().hideMessageIf(kOffline);
    // Requests from before the drop would otherwise stay at the front of the queue and be matched
    // with the pages of later requests.
    m_playerPages.clear();
    authentificate();
    // Lets the next drop open the popup again.
    m_reconnect = false;
}

void LobbySession::onLinkLost() {
    // Only the first drop opens the popup. Further disconnect events while the link is down find
    // m_reconnect set and stay silent, until onLinkUp clears it.
    if (m_role.reportsDrop() && !m_reconnect) notify(N::ACTION_OPEN_SIMPLE_POPUP, kOffline);
    m_reconnect = true;
}

void LobbySession::authentificate() {
    if (!m_sc) return;
    const Config& config = Config::instance();
    // Each login makes a new proof, also the one sent on a REFRESH_PAGE event. Without a proof no
    // login goes out, so the lobby join that waits for its reply does not follow either.
    const auto proof = link::LoginProof::create(m_key);
    if (!proof) {
        platform::trace("domlobby", QStringLiteral("login not sent: the session key is not usable"));
        return;
    }
    Json p = Json::object();
    put(p, P::RANDOM_TEXT, proof->randomText().reveal().toStdString());
    put(p, P::USER_NAME, config.userName.toStdString());
    put(p, P::OPERATOR_ID, config.operatorId);
    put(p, P::ENCRYPTED_RANDOM_TEXT, proof->encryptedRandomText().reveal().toStdString());
    put(p, P::SESSION_KEY, config.sessionKeyDashed.toStdString());
    put(p, P::BROWSER, config.windowVersion.toStdString());
    send(OpCodes::AUTHENTIFICATION, p, false);
}

void LobbySession::joinLobby() {
    // Sent once the login is accepted. Its reply sets loggedIn, which getTable requires.
    const Config& config = Config::instance();
    Json p = Json::object();
    put(p, P::OPERATOR_ID, config.operatorId);
    put(p, P::USER_NAME, config.userName.toStdString());
    send(OpCodes::JOIN_LOBBY, p);
}

void LobbySession::send(int operationCode, const Json& parameters, bool encrypted) {
    // Without a connector the request is dropped, not queued for later.
    if (!m_sc) return;
    m_sc->operation(operationCode, parameters, encrypted, Config::instance().sessionKey, true, encrypted);
}

// --- Tables ---

void LobbySession::getTable(const Filter& filter, bool firstLoad, int index) {
    // Before the join reply has set loggedIn the request is dropped, so the first load has to come
    // from that reply.
    if (!LobbyModel::instance().loggedIn) return;
    Json points = Json::array();
    // Values go out in the container's order, cut to whole numbers, and the list is filled up with
    // -1 to at least four entries: 101.9 and 201 give [101, 201, -1, -1]. On the first load every
    // entry is -1, and so are both limits below, which leaves the filter without effect on the
    // values.
    for (const auto& [key, value] : filter.points) {
        points.push_back(firstLoad ? Json(-1) : Json(static_cast<long long>(std::trunc(value))));
    }
    while (points.size() < 4) points.push_back(-1);
    Json p = Json::object();
    put(p, P::OPERATOR_ID, Config::instance().operatorId);
    put(p, P::IS_AVAILABLE, -1);
    put(p, P::MAX_LIMIT, firstLoad ? Json(-1) : bound(filter.maxLimit));
    put(p, P::MIN_LIMIT, firstLoad ? Json(-1) : bound(filter.minLimit));
    put(p, P::TABLE_POINT, points);
    put(p, P::INDEX, index);
    put(p, P::TAKE, PAGE_SIZE);
    send(OpCodes::GET_TABLE, p);
}

void LobbySession::createTable(const QString& userName, int operatorId, double stake, double score, double point,
                               bool isDouble, bool dry, bool isAvailble) {
    Json p = Json::object();
    put(p, P::OPERATOR_ID, operatorId);
    put(p, P::USER_NAME, userName.toStdString());
    // Only the stake is sent in hundredths; score and point are rounded to whole numbers. A stake
    // of 2.3 goes out as 230, a score of 2.3 as 2.
    put(p, P::STAKE, hundredths(stake));
    put(p, P::SCORE, std::llround(score));
    put(p, P::POINT, std::llround(point));
    put(p, P::DOUBLE, isDouble);
    put(p, P::DRY, dry);
    put(p, P::IS_AVAILABLE, isAvailble);
    send(OpCodes::CREATE_TABLE, p);
}

void LobbySession::joinTable(const QString& tableId) {
    // Nothing is sent over this connection: the game opens through a launch link. The status tells
    // the ways into a table apart, so each caller must pass its own.
    LaunchLinks::deliver(QStringLiteral("openGame"), LaunchLinks::gameLink(m_role, Status::JOIN_TABLE, tableId));
}

void LobbySession::reJoinTable(const QString& tableId) {
    LaunchLinks::deliver(QStringLiteral("openGame"), LaunchLinks::gameLink(m_role, Status::REJOIN_GAME, tableId));
}

void LobbySession::openGameHistory(const QString& tableId) {
    LaunchLinks::deliver(QStringLiteral("openHistory"), LaunchLinks::historyLink(m_role, tableId));
}

void LobbySession::getHistory() {
    const Config& config = Config::instance();
    Json p = Json::object();
    put(p, P::USER_NAME, config.userName.toStdString());
    put(p, P::OPERATOR_ID, config.operatorId);
    send(OpCodes::GET_GAMES_HISTORY, p);
}

void LobbySession::getActiveGames() {
    const Config& config = Config::instance();
    Json p = Json::object();
    put(p, P::USER_NAME, config.userName.toStdString());
    put(p, P::OPERATOR_ID, config.operatorId);
    // The reply fills the list of active games; an empty list makes onReply close the popup after
    // a delay.
    send(OpCodes::GET_ACTIVE_GAMES, p);
}

void LobbySession::changeAvatar(int avatarId) {
    Json p = Json::object();
    put(p, P::AVATAR_ID, avatarId);
    // onReply has no case for this code, so an accepted change has no further effect here; a
    // refusal is shown like any other.
    send(OpCodes::CHANGE_AVATAR, p);
}

// --- Tournaments ---

void LobbySession::getTournaments() {
    send(OpCodes::GET_TOURNAMENTS, Json::object());
}

void LobbySession::getTournamentDetails(int tournamentId) {
    Json p = Json::object();
    put(p, P::TOURNAMENT_ID, tournamentId);
    put(p, P::OPERATOR_ID, Config::instance().operatorId);
    send(OpCodes::GET_TOURNAMENT_DETAILS, p);
}

void LobbySession::getTournamentInfo(int tournamentId) {
    Json p = Json::object();
    put(p, P::TOURNAMENT_ID, tournamentId);
    put(p, P::OPERATOR_ID, Config::instance().operatorId);
    send(OpCodes::GET_TOURNAMENT_INFO, p);
}

void LobbySession::getTournamentPlayersInfo(int tournamentId, int index, int count) {
    // The queue must hold one entry for each request that really goes out. An entry for an unsent
    // request would shift the matching of all later pages.
    if (!m_sc || !m_sc->isConnected()) return;
    Json p = Json::object();
    put(p, P::TOURNAMENT_ID, tournamentId);
    put(p, P::OPERATOR_ID, Config::instance().operatorId);
    put(p, P::INDEX, index);
    put(p, P::TAKE, count);
    // Pages are matched to tournaments by order alone, so replies are taken to arrive in the order
    // of the requests.
    m_playerPages.push_back(tournamentId);
    send(OpCodes::GET_TOURNAMENT_PLAYERS_INFO, p);
}

void LobbySession::registerOnTournament(int tournamentId) {
    Json p = Json::object();
    put(p, P::TOURNAMENT_ID, tournamentId);
    put(p, P::OPERATOR_ID, Config::instance().operatorId);
    // When accepted, the reply makes onResponse toggle the register state in the details.
    send(OpCodes::REGISTER_TO_TOURNAMENT, p);
}

void LobbySession::openTournamentGame(const QString& tableId) {
    LaunchLinks::deliver(QStringLiteral("openGame"),
                         LaunchLinks::gameLink(m_role, Status::TOURNAMENT_JOIN, tableId));
}

// --- Replies ---

void LobbySession::onResponse(const link::ResponseRecord& response) {
    try {
        // A refused page still uses up its request. With 5 and 8 queued, a refusal of the first
        // leaves 8 at the front for the next reply. Accepted pages are taken off in onPlayersPage,
        // and bodies that do not decode further down.
        if (response.code == OpCodes::GET_TOURNAMENT_PLAYERS_INFO && m_role.tournaments() &&
            !m_playerPages.empty() && response.rCode != 0) {
            m_playerPages.pop_front();
        }
        if (response.rCode != 0) {
            platform::trace("domlobby", QStringLiteral("%1 session: reply %2 refused with return code %3")
                                            .arg(m_role.name())
                                            .arg(response.code)
                                            .arg(response.rCode));
            ReturnCodes::show(m_role, response.rCode);
            return;
        }
        if (response.code == OpCodes::AUTHENTIFICATION) {
            // A role with neither tables nor tournaments stays logged in without joining the
            // lobby.
            if (m_role.tables() || m_role.tournaments()) joinLobby();
            return;
        }
        // Answered before decoding, as the notification needs nothing from the body.
        if (response.code == OpCodes::REGISTER_TO_TOURNAMENT) {
            if (m_role.tournaments()) notify(N::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER);
            return;
        }
        const QString payload = response.data.value(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED).asString();
        Json body = Json::object();
        // A reply without a payload is not an error: it goes on with an empty object, so a bare
        // join reply still marks the lobby as joined.
        if (!payload.isEmpty()) {
            const auto decoded = link::DataParser::parse(connectorSettings().codec,
                                                         link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED, payload,
                                                         Config::instance().sessionKey);
            if (!decoded || !decoded->is_object()) {
                platform::trace("domlobby", QStringLiteral("%1 session: reply %2 dropped: its body does not decode")
                                                .arg(m_role.name())
                                                .arg(response.code));
                // The dropped body never reaches onPlayersPage, so its queue entry is removed
                // here.
                if (response.code == OpCodes::GET_TOURNAMENT_PLAYERS_INFO && !m_playerPages.empty())
                    m_playerPages.pop_front();
                return;
            }
            body = *decoded;
        }
        onReply(response.code, body);
    } catch (const std::exception& error) {
        // An exception ends the handling of this one reply and goes no further; the session
        // carries on with the next.
        platform::trace("domlobby", QStringLiteral("%1 session: reply %2 not handled: %3")
                                        .arg(m_role.name())
                                        .arg(response.code)
                                        .arg(QString::fromUtf8(error.what())));
    }
}

void LobbySession::onReply(int operationCode, const Json& body) {
    // The cases test the role themselves, and a reply outside it is ignored without a trace.
    const bool tables = m_role.tables();
    const bool tournaments = m_role.tournaments();
    switch (operationCode) {
        case OpCodes::JOIN_LOBBY: {
            LobbyModel& lobby = LobbyModel::instance();
            // Must come before the getTable call below, which returns at once while loggedIn is
            // false.
            lobby.loggedIn = true;
            MessageBoxModel::instance().hideMessageIf(kOffline);
            // The join is sent only for roles with tables or tournaments, so a role without tables
            // has tournaments here.
            if (!tables) {
                getTournaments();
                return;
            }
            lobby.thinkTime = F::integer(F::member(body, "thinkTime"));
            lobby.onlineUsers(F::integer(F::member(body, "onlineUsers")));
            lobby.dateTime = F::text(F::member(body, "dateTime"));
            const auto model = modelOfLobby();
            // On a first load limits and points go out as -1, so a default filter serves when
            // there is no model.
            getTable(model ? model->selectedFilter : Filter{}, true, 0);
            if (tournaments) getTournaments();
            notify(N::UPDATE_DATETIME);
            notify(N::UPDATE_USER_NAME);
            lobby.avatarId(F::integer(F::member(body, "avatarId")));
            return;
        }
        case OpCodes::CREATE_TABLE:
            if (tables)
                LaunchLinks::deliver(QStringLiteral("openGame"),
                                     LaunchLinks::gameLink(m_role, Status::JOIN_GAME, idText(F::member(body, "tableId"))));
            return;
        case OpCodes::GET_TABLE:
            if (tables) ControllerOfTables::instance().parseTable(F::member(body, "tables"));
            return;
        case OpCodes::JOIN_TABLE:
            if (tables) joinTable(idText(F::member(body, "tableId")));
            return;
        case OpCodes::REJOIN_TABLE:
            if (!tables) return;
            // Only a JSON true opens the game; a number or a string does not count. The popup
            // closes and the tooltip counts down in either case.
            if (F::member(body, "customBool") == Json(true)) reJoinTable(idText(F::member(body, "tableId")));
            notify(N::ACTION_CLOSE_POPUP);
            notify(N::UPDATE_ACTIVE_GAMES_TOOLTIP_DEC);
            return;
        case OpCodes::GET_GAMES_HISTORY:
            if (tables) TablesController::instance().parseGamesHistory(F::member(body, "gamblerTables"));
            return;
        case OpCodes::GET_ACTIVE_GAMES: {
            if (!tables) return;
            const Json& list = F::member(body, "gamblerTables");
            TablesController::instance().parseMyTable(list);
            // A missing or malformed list counts as empty. The popup stays for
            // ACTIVE_GAMES_CLOSE_MS before it closes, and disconnect cancels that wait.
            if (!list.is_array() || list.empty()) {
                m_activeGamesClose.callLater(ACTIVE_GAMES_CLOSE_MS, [] { notify(N::ACTION_CLOSE_POPUP); });
            }
            return;
        }
        case OpCodes::GET_TOURNAMENT_DETAILS:
            if (tournaments) onTournamentDetails(body);
            return;
        case OpCodes::GET_TOURNAMENTS:
            if (tournaments) ControllerOfTournaments::instance().parseTournaments(F::member(body, "tournaments"));
            return;
        case OpCodes::GET_TOURNAMENT_PLAYERS_INFO:
            if (tournaments) onPlayersPage(body);
            return;
        case OpCodes::GET_TOURNAMENT_INFO:
            if (tournaments) notify(N::UPDATE_TOURNAMENT_INFO, body);
            return;
        default:
            return;
    }
}

void LobbySession::onTournamentDetails(Json body) {
    // The body is taken by value because "State" is written into it below. Without a
    // "tournamentDetails" member the pointer is null and the popup is opened with the body
    // unchanged.
    Json* details = body.is_object() && body.contains("tournamentDetails") ? &body["tournamentDetails"] : nullptr;
    const auto model = modelOfLobby();
    if (details && details->is_object() && details->contains("Tournamentid") && model) {
        const int id = F::integer((*details)["Tournamentid"]);
        // This id marks the tournament on show: players pages and row updates are compared with it
        // later.
        model->selectedDetailsTournamentId = id;
        stateFromRows(model->tournamentRowsBig, id, *details);
        // Runs second, so when both lists hold the tournament the state from sagRows stands.
        stateFromRows(model->sagRows, id, *details);
    }
    notify(N::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP, body);
}

void LobbySession::onPlayersPage(const Json& body) {
    const auto model = modelOfLobby();
    // The queue is emptied on every connect and link-up, so a page can find no request left.
    if (m_playerPages.empty()) {
        platform::trace("domlobby", QStringLiteral("players page dropped: no request of it is under way"));
        return;
    }
    const int askedFor = m_playerPages.front();
    // Taken off before the check below, because a page that is dropped has also answered its
    // request. If 5 was asked for and 8 is now shown, the page is dropped and the next entry moves
    // up.
    m_playerPages.pop_front();
    // The details tab may have moved on to another tournament since the page was asked for.
    if (!model || askedFor != model->selectedDetailsTournamentId) {
        platform::trace("domlobby",
                        QStringLiteral("players page of tournament %1 dropped: another tournament is shown").arg(askedFor));
        return;
    }
    notify(N::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED, body);
}

// --- Events ---

void LobbySession::onEvent(const link::ServerEventRecord& event) {
    try {
        const int code = event.code;
        const bool tables = m_role.tables();
        const bool tournaments = m_role.tournaments();
        if (m_role.kind == SessionRole::Kind::Games) {
            const auto model = modelOfLobby();
            // While the model's isGame is false, a session of this kind ignores every event,
            // refresh and balance included. Without a model the events pass.
            if (model && !model->isGame) return;
        }
        if (code == EventCodes::CONNECT_TO_GAME) return;
        // Needs no body, so it is handled before decoding. The new login runs on the same link,
        // and its reply leads to another lobby join and fresh lists.
        if (code == EventCodes::REFRESH_PAGE) {
            if (m_role.refreshClosesPopup()) notify(N::ACTION_CLOSE_POPUP);
            authentificate();
            return;
        }
        const QString payload = event.data.value(link::DataTypes::SERIALIZED_COMPRESSED).asString();
        // Events are not encrypted, so no session key is passed. Unlike a reply, an event with an
        // empty payload gets no empty object in its place; it is dropped unless the parser returns
        // one.
        const auto decoded =
            link::DataParser::parse(connectorSettings().codec, link::DataTypes::SERIALIZED_COMPRESSED, payload, {});
        if (!decoded || !decoded->is_object()) {
            platform::trace("domlobby",
                            QStringLiteral("%1 session: event %2 dropped: its body does not decode").arg(m_role.name()).arg(code));
            return;
        }
        const Json& body = *decoded;
        LobbyModel& lobby = LobbyModel::instance();
        // These two codes are handled for any role; the rest go on to the role's own blocks.
        switch (code) {
            case EventCodes::BALANCE_UPDATE:
                lobby.userRating = F::integer(F::member(body, "rating"));
                lobby.balance(F::number(F::member(body, "balance")));
                return;
            case EventCodes::SERVER_IS_OFFLINE:
                notify(N::ACTION_OPEN_SIMPLE_POPUP, QStringLiteral("words.serverIsOffline"));
                return;
            default:
                break;
        }
        // Handled codes return, and an unknown one leaves the switch, so a role with both tables
        // and tournaments goes on to the second block.
        if (tables) {
            switch (code) {
                case EventCodes::LOBY_EVENT:
                    ControllerOfTables::instance().parseTable(F::member(body, "tables"));
                    return;
                case EventCodes::INSUFFICIENT_FUNDS:
                    notify(N::INSUFFICIENT_FUNDS);
                    return;
                case EventCodes::ACTIVE_TABLES: {
                    const Json& list = F::member(body, "gamblerTables");
                    // Anything but an array shows as 0 active games.
                    notify(N::UPDATE_ACTIVE_GAMES_TOOLTIP, list.is_array() ? static_cast<int>(list.size()) : 0);
                    return;
                }
                case EventCodes::INVALIDATE_TABLE:
                    // addRows takes a list, so the single table is wrapped in an array of one.
                    ControllerOfTables::instance().addRows(Json::array({F::member(body, "table")}));
                    return;
                case EventCodes::ROW_INVALIDATE:
                    ControllerOfTables::instance().invalidateRow(F::member(body, "tables"));
                    return;
                case EventCodes::USER_COUNT_UPDATE:
                    lobby.onlineUsers(F::integer(F::member(body, "onlineUsers")));
                    return;
                case EventCodes::COLOR_CONFIG:
                    lobby.rateColors(F::member(body, "colorParams"));
                    return;
                case EventCodes::UPDATE_TABLE_CREATION_STATE:
                    // The event says whether creation is allowed and the notification whether it
                    // is blocked, hence the negation: a true state sends false.
                    notify(N::TABLE_CREATION_IS_BLOCKED, !CellRows::truthy(F::member(body, "tableCreationState")));
                    return;
                default:
                    break;
            }
        }
        if (tournaments) {
            switch (code) {
                case EventCodes::NEW_TOURNAMENT_ROW:
                    ControllerOfTournaments::instance().addRows(Json::array({F::member(body, "tournament")}));
                    return;
                case EventCodes::INVALIDATE_TOURNAMENT: {
                    const Json& tournament = F::member(body, "tournament");
                    ControllerOfTournaments::instance().invalidateRow(tournament);
                    const auto model = modelOfLobby();
                    // The spelling of the id differs by message: "TournamentId" here,
                    // "Tournamentid" in the details and "tournamentId" on removal. Each lookup
                    // must keep its own.
                    const int id = F::integer(F::member(tournament, "TournamentId"));
                    // Asks for new info only when the changed tournament is the one on show. The
                    // object test keeps an event without a row from matching.
                    if (model && tournament.is_object() && id == model->selectedDetailsTournamentId)
                        getTournamentInfo(id);
                    return;
                }
                case EventCodes::REMOVE_TOURNAMENT:
                    ControllerOfTournaments::instance().removeTournament(F::integer(F::member(body, "tournamentId")));
                    return;
                case EventCodes::TOURNAMENT_DETAILS_USER_REGISTERED:
                    notify(N::ACTION_TOURNAMENT_DETAILS_ADD_USER, body);
                    return;
                case EventCodes::START_TORUNAMENT_GAME:
                    // The event opens the game directly, with no request from the player in
                    // between.
                    openTournamentGame(idText(F::member(body, "tableId")));
                    return;
                case EventCodes::TOURNAMENT_RESULT: {
                    static const char* const keys[] = {"words.wonTournamentRound", "words.lostTournamentRound",
                                                       "words.wonTournamentRoundFinal"};
                    const int which = F::integer(F::member(body, "enum"));
                    // The value counts from 1 and the array from 0: 1 takes the first text and 3
                    // the last, while 0 or 4 shows nothing.
                    if (which >= 1 && which <= 3) notify(N::ACTION_OPEN_INFO_POPUP, QString::fromLatin1(keys[which - 1]));
                    return;
                }
                case EventCodes::UPDATE_TOURNAMENT_DETAILS:
                    // Sessions of other kinds take the event and do nothing with it.
                    if (m_role.kind == SessionRole::Kind::Full) notify(N::ACTION_UPDATE_TOURNAMENT_DETAILS, body);
                    return;
                default:
                    break;
            }
        }
    } catch (const std::exception& error) {
        // As with replies, a failing event is traced and dropped, and later events are still
        // handled.
        platform::trace("domlobby", QStringLiteral("%1 session: event %2 not handled: %3")
                                        .arg(m_role.name())
                                        .arg(event.code)
                                        .arg(QString::fromUtf8(error.what())));
    }
}

}  // namespace domlobby
