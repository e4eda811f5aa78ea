/*
 * Runs one connection to a lobby server, from dialling through login to handing decoded data to
 * TableSide and TournamentSide. connectToServer clears the state and builds a connector; its
 * link-up event leads to authenticate, and the accepted login sets m_loggedIn, which opens send,
 * and calls joinLobby. A lost link clears the login, and the next link-up logs in again after a
 * delay. The role decides which server is dialled and which side gets the data. Table rows and the
 * balance live in the shared lobby model, not in the session.
 */
#include "games/backgammon_lobby/connection/LobbySession.h"

#include <exception>

#include "games/backgammon_lobby/connection/ErrorPolicy.h"
#include "games/backgammon_lobby/connection/TableSide.h"
#include "games/backgammon_lobby/connection/TournamentSide.h"
#include "games/backgammon_lobby/enums/EventCodes.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/enums/OpCodes.h"
#include "games/backgammon_lobby/enums/OpParams.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/codec/LoginProof.h"
#include "link/realtime/ResponseRecord.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerEventRecord.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bglobby {

using link::Json;

namespace {

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// A key without a name gives an empty string.
QString paramName(int key) {
    return OpParams::getPropertyName(key).value_or(QString());
}

// Fields {"A": 1} become {"1": {"A": 1}}.
Json envelope(const Json& fields) {
    Json parameters = Json::object();
    parameters["1"] = fields;
    return parameters;
}

}  // namespace

LobbySession::LobbySession(SessionRole role) : m_role(role) {}

LobbySession::~LobbySession() = default;

link::ConnectorSettings LobbySession::connectorSettings() {
    return link::ConnectorSettings::backgammonLobby(paramName);
}

std::shared_ptr<ModelOfLobby> LobbySession::model() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
}

void LobbySession::connectToServer() {
    // The login proof is made from this copy, also after a reconnect, until the next
    // connectToServer. Request encryption and reply decoding read the key from Config each time.
    m_key = Config::instance().sessionKey;
    m_loggedIn = false;
    // Cleared so that the first link-up logs in at once instead of waiting RELOGIN_DELAY_MS.
    m_reconnect = false;
    m_relogin.stop();
    m_tableRequest.stop();
    m_askedPages.clear();
    makeConnector();
}

void LobbySession::holdTableRequests() {
    // The running timer is itself the hold: tableRequestPending only asks whether it is active, so
    // the callback has nothing to reset.
    m_tableRequest.callLater(TABLE_REQUEST_TIMEOUT_MS, [] {
        platform::trace("bglobby", QStringLiteral("a table request got no answer in time; new ones go out again"));
    });
}

void LobbySession::onFirstConnectTimeout() {
    platform::trace("bglobby", QStringLiteral("the first connection did not come up; trying again"));
    if (m_role.tables) notify(Notifications::ACTION_OPEN_SIMPLE_POPUP, QStringLiteral("words.connectionOffline"));
    makeConnector();
}

void LobbySession::makeConnector() {
    const Config& config = Config::instance();
    // Armed anew for each attempt, so a server that stays silent is dialled again every 10000 ms
    // until onLinkUp or disconnect stops the timer.
    m_firstConnect.callLater(FIRST_CONNECT_RETRY_MS, [this] { onFirstConnectTimeout(); });
    if (m_sc) {
        // The previous connector would keep delivering; it goes, though not inside a call that
        // may come from one of its own events.
        m_sc->removeEventListeners(this);
        // The listeners are already off at this point, so a DISCONNECTED event raised by this call
        // does not run onLinkLost and open the offline popup.
        m_sc->disconnect();
        m_retired.push_back(std::move(m_sc));
        m_release.callLater(0, [this] { releaseRetired(); });
    }
    m_sc = std::make_unique<link::ServerConnector>(connectorSettings(), true);
    m_sc->addEventListener(link::ServerEvent::INFO, this, [this](platform::Event& e) {
        if (const auto* record = static_cast<link::ServerEvent&>(e).record()) onEvent(*record);
    });
    m_sc->addEventListener(link::ServerResponse::INFO, this,
                           [this](platform::Event& e) { onResponse(static_cast<link::ServerResponse&>(e).arg); });
    if (m_role.tournamentServer) {
        m_sc->connect(QString(), config.tournamentServerIP, config.tournamentServerName, config.tournamentServerPort,
                      config.tournamentPolicyPort);
    } else {
        m_sc->connect(QString(), config.ip, config.serverName, config.serverPort, config.policyPort);
    }
    // Both events share one handler; m_reconnect, not the event type, tells a first link from a
    // restored one.
    for (const QString& type : {link::ServerEvent::CONNECTED, link::ServerEvent::RECONNECTED}) {
        m_sc->addEventListener(type, this, [this](platform::Event&) { onLinkUp(); });
    }
    m_sc->addEventListener(link::ServerEvent::DISCONNECTED, this, [this](platform::Event&) { onLinkLost(); });
}

// One run can free several connectors, when more than one was replaced before the timer fired.
void LobbySession::releaseRetired() {
    m_retired.clear();
}

void LobbySession::disconnect() {
    m_relogin.stop();
    // Without this stop the time-out would build a new connector after the session was told to
    // disconnect.
    m_firstConnect.stop();
    m_tableRequest.stop();
    m_askedPages.clear();
    m_loggedIn = false;
    if (m_sc) m_sc->disconnect();
}

void LobbySession::onLinkUp() {
    m_firstConnect.stop();
    notify(Notifications::ACTION_CLOSE_POPUP);
    if (m_reconnect) {
        m_relogin.callLater(RELOGIN_DELAY_MS, [this] { authenticate(); });
    } else {
        authenticate();
    }
    // Cleared only after the branch above has used it. From here on another loss counts as new and
    // may show the offline popup again.
    m_reconnect = false;
}

void LobbySession::onLinkLost() {
    m_loggedIn = false;
    // What was asked on the lost link is never answered.
    m_askedPages.clear();
    m_tableRequest.stop();
    // m_reconnect becomes true below and stays so until the link is back, so further DISCONNECTED
    // events in between open no second popup.
    if (m_role.tables && !m_reconnect) {
        notify(Notifications::ACTION_OPEN_SIMPLE_POPUP, QStringLiteral("words.connectionOffline"));
    }
    m_reconnect = true;
}

void LobbySession::authenticate() {
    if (!m_sc) return;
    const Config& config = Config::instance();
    const auto proof = link::LoginProof::create(m_key);
    // With no proof nothing is sent, m_loggedIn stays false and later requests are dropped by
    // send.
    if (!proof) {
        platform::trace("bglobby", QStringLiteral("login not sent: the session key is not usable"));
        return;
    }
    Json fields = Json::object();
    fields["UserName"] = config.userName.toStdString();
    fields["RandomText"] = proof->randomText().reveal().toStdString();
    fields["EncryptedRandomText"] = proof->encryptedRandomText().reveal().toStdString();
    fields["OperatorId"] = config.operatorId;
    fields["Browser"] = config.windowVersion.toStdString();
    fields["SessionKey"] = config.sessionKeyDashed.toStdString();
    // The login goes out with encrypted set to false, unlike the other operations of this class.
    sendOperation(OpCodes::AUTHENTIFICATION, envelope(fields), false);
}

void LobbySession::joinLobby() {
    Json fields = Json::object();
    fields["OperatorId"] = Config::instance().operatorId;
    sendOperation(OpCodes::JOIN_LOBBY, envelope(fields), true);
}

// Checks only for a connector. The login must come straight here, because the m_loggedIn test in
// send would drop it.
void LobbySession::sendOperation(int operationCode, const Json& parameters, bool encrypted) {
    if (!m_sc) return;
    m_sc->operation(operationCode, parameters, encrypted, Config::instance().sessionKey, true, true);
}

bool LobbySession::send(int operationCode, const Json& fields) {
    if (!m_loggedIn || !m_sc) {
        platform::trace("bglobby", QStringLiteral("request %1 dropped: not logged in").arg(operationCode));
        return false;
    }
    sendOperation(operationCode, envelope(fields), true);
    return true;
}

// Unlike send, this drops the request without a trace when not logged in, and passes an empty
// object with no parameter "1" in it.
void LobbySession::sendWithoutParameters(int operationCode) {
    if (!m_loggedIn) return;
    sendOperation(operationCode, Json::object(), true);
}

void LobbySession::onResponse(const link::ResponseRecord& response) {
    // Reset for every reply, so answeredPage never reports the generation of an earlier one.
    m_answeredPage.reset();
    // The oldest entry is taken even if the reply turns out to be refused; otherwise each later
    // reply would be matched one page behind. With pages asked under generations 4 and 5, the
    // first reply gets 4 and the second 5.
    if (response.code == OpCodes::GET_TABLE && !m_askedPages.empty()) {
        m_answeredPage = m_askedPages.front();
        m_askedPages.pop_front();
    }
    // Done before the return code is looked at, so a refused creation also lets the next table
    // request out.
    if (response.code == OpCodes::CREATE_TABLE) m_tableRequest.stop();
    try {
        if (response.rCode != 0) {
            platform::trace("bglobby",
                            QStringLiteral("reply %1 refused with return code %2").arg(response.code).arg(response.rCode));
            ErrorPolicy::apply(response.rCode);
            // A refused registration gives the details tab its button back.
            if (response.code == OpCodes::REGISTER_ON_TOURNAMENT)
                notify(Notifications::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER, true);
            return;
        }
        // The login reply ends here: its payload is not decoded and neither side sees it.
        if (response.code == OpCodes::AUTHENTIFICATION) {
            m_loggedIn = true;
            notify(Notifications::ACTION_CLOSE_POPUP);
            joinLobby();
            return;
        }
        const QString payload = response.data.value(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED).asString();
        Json whole = Json::object();
        // An empty payload is no error: the sides are still called, with an empty record, so a
        // bare acknowledgement reaches them.
        if (!payload.isEmpty()) {
            const auto decoded = link::DataParser::parse(connectorSettings().codec,
                                                         link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED, payload,
                                                         Config::instance().sessionKey);
            if (!decoded) {
                platform::trace("bglobby", QStringLiteral("reply %1 dropped: its payload does not decode").arg(response.code));
                return;
            }
            whole = *decoded;
        }
        // TableSide also gets the whole object, for members that stand beside "responce". The key
        // has to keep this spelling to match the reply.
        const Json record = whole.is_object() && whole.contains("responce") ? whole["responce"] : Json::object();
        if (m_role.tables) TableSide::onReply(*this, response.code, record, whole);
        if (m_role.tournaments) TournamentSide::onReply(*this, response.code, record);
    } catch (const std::exception& error) {
        // An exception from decoding or from a side ends the handling of this reply only; it does
        // not reach the connector that delivered it.
        platform::trace("bglobby", QStringLiteral("reply %1 not handled: %2").arg(response.code).arg(error.what()));
    }
}

void LobbySession::onEvent(const link::ServerEventRecord& event) {
    try {
        const auto lobby = model();
        // A full session takes the events of both tabs, and without a registered model nothing is
        // filtered.
        if (!m_role.full() && lobby) {
            // Each session of two-server mode hears only the tab that is shown, save the ping and
            // the start of a tournament game.
            if (m_role.tables && !lobby->isGame() && event.code != EventCodes::UPDATE_PING) return;
            if (m_role.tournaments && lobby->isGame() && event.code != EventCodes::START_TOURNAMENT_GAME) return;
        }
        const QString payload = event.data.value(link::DataTypes::SERIALIZED_COMPRESSED).asString();
        // Events come compressed but not encrypted, so no session key is passed, unlike for
        // replies.
        const auto decoded =
            link::DataParser::parse(connectorSettings().codec, link::DataTypes::SERIALIZED_COMPRESSED, payload, {});
        if (!decoded) {
            platform::trace("bglobby", QStringLiteral("event %1 dropped: its payload does not decode").arg(event.code));
            return;
        }
        // Without an "event" member the sides get a null record, where a reply would give them an
        // empty object.
        const Json record = decoded->is_object() && decoded->contains("event") ? (*decoded)["event"] : Json();
        if (m_role.tables) TableSide::onEvent(*this, event.code, record);
        if (m_role.tournaments) TournamentSide::onEvent(*this, event.code, record);
    } catch (const std::exception& error) {
        platform::trace("bglobby", QStringLiteral("event %1 not handled: %2").arg(event.code).arg(error.what()));
    }
}

void LobbySession::updateBalance(double balance) {
    const auto lobby = model();
    // An unchanged balance stops here, which spares a redraw of every row.
    if (!lobby || lobby->userBalance() == balance) return;
    lobby->userBalance(balance);
    for (const Json& row : lobby->tableRows()) notify(Notifications::EVENT_INVALIDATE_ROW, row);
}

void LobbySession::reset() {
    if (const auto lobby = model()) {
        lobby->tableRows({});
        lobby->isAllTablesLoaded(false);
        // Pages already asked keep their old generation in m_askedPages, so their late replies can
        // be told from those for the new list.
        ++lobby->tableListGeneration;
        lobby->tableListOffset = 0;
    }
    // Sent even when there is no model, so the grid is emptied either way.
    notify(Notifications::EVENT_REMOVE_ALL_ROW);
}

}  // namespace bglobby
