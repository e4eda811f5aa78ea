/*
 * Drives two server links side by side and merges their events into one stream tagged by sender.
 * The window type picks which links connect; openLink then creates the connector if needed, starts
 * the attempt, begins its repeating check and subscribes to it. Requests run the other way, by
 * target number, to the links that exist. Disconnecting keeps a connector for reuse, and disposing
 * also drops the subscriptions.
 */
#include "link/connection/AppConnection.h"

#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"

namespace link {

AppConnection::AppConnection(ConnectorSettings settings, std::function<int()> windowType)
    : m_settings(std::move(settings)), m_windowType(std::move(windowType)) {}

// The listeners capture this pair, so they are removed before its members, and with them the
// connectors, are destroyed.
AppConnection::~AppConnection() {
    if (m_gc) m_gc->removeEventListeners(this);
    if (m_tc) m_tc->removeEventListeners(this);
}

void AppConnection::connect(const QString& applicationName, const QString& gameAddress,
                            const QString& tournamentAddress, int gamePort, int tournamentPort,
                            int policyPort) {
    const bool game = !gameAddress.isEmpty();
    const bool tournament = !tournamentAddress.isEmpty();
    // A missing function counts as -1 and opens nothing, as does a type outside 0 to 7. With both
    // addresses given, type 3 opens the game link alone and type 5 the tournament link alone.
    switch (m_windowType ? m_windowType() : -1) {
        case 0:
            if (tournament)
                connectToTournamentServer(applicationName, tournamentAddress, tournamentPort, policyPort);
            if (game) connectToGameServer(applicationName, gameAddress, gamePort, policyPort);
            break;
        case 1:
        case 2:
        case 3:
        case 6:
            if (game) connectToGameServer(applicationName, gameAddress, gamePort, policyPort);
            break;
        case 4:
        case 5:
        case 7:
            if (tournament)
                connectToTournamentServer(applicationName, tournamentAddress, tournamentPort, policyPort);
            break;
        default:
            break;
    }
}

void AppConnection::connectToGameServer(const QString& applicationName, const QString& address, int port,
                                        int policyPort) {
    openLink(m_gc, GAME_SERVER, applicationName, address, port, policyPort);
}

void AppConnection::connectToTournamentServer(const QString& applicationName, const QString& address,
                                              int port, int policyPort) {
    openLink(m_tc, TOURNAMENT_SERVER, applicationName, address, port, policyPort);
}

void AppConnection::openLink(std::unique_ptr<CardGameConnector>& link, int sender,
                             const QString& applicationName, const QString& address, int port,
                             int policyPort) {
    // An existing connector is reused, so the pointer captured by the listeners below, like those
    // handed out by gc() and tc(), stays valid for the pair's life.
    if (!link) link = std::make_unique<CardGameConnector>(m_settings);
    CardGameConnector* connector = link.get();
    connector->connect(QString(), address, applicationName, port, policyPort);
    // An earlier disconnect has switched reconnecting off. It must be on again before
    // checkConnection, which otherwise neither reports nor retries.
    connector->setReconnect(true);
    // The link cannot be up yet: this run reports at once and starts the attempt again. The
    // pair hears that report only on a link that an earlier connect already equipped.
    connector->checkConnection();

    // The tests keep a repeated connect from subscribing a second time. After a dispose has
    // removed the listeners, they are added anew.
    if (!connector->hasEventListener(ServerEvent::CONNECTION_STATUS)) {
        connector->addEventListener(ServerEvent::CONNECTION_STATUS, this,
                                    [this, connector, sender](platform::Event&) {
                                        // The connector's status event carries no flag, so the
                                        // state is read at this moment: it is false when the check
                                        // has just found the link down.
                                        AppConnectionEvent event(AppConnectionEvent::CONNECTION_STATUS,
                                                                 connector->isConnected(), sender);
                                        dispatchEvent(event);
                                    });
    }
    if (!connector->hasEventListener(ServerEvent::INFO)) {
        connector->addEventListener(ServerEvent::INFO, this, [this, sender](platform::Event& e) {
            const auto* info = dynamic_cast<const ServerEvent*>(&e);
            // An event without a record has nothing to pass on and is dropped.
            if (!info || !info->record()) return;
            AppConnectionEvent event(AppConnectionEvent::INFO, *info->record(), sender);
            dispatchEvent(event);
        });
    }
    if (!connector->hasEventListener(ServerEvent::ANSWER_TIMEOUT)) {
        connector->addEventListener(ServerEvent::ANSWER_TIMEOUT, this, [this, sender](platform::Event& e) {
            // The data is the operation code that was given to expectAnswer.
            AppConnectionEvent event(AppConnectionEvent::ANSWER_TIMEOUT, e.data().toInt(), sender);
            dispatchEvent(event);
        });
    }
    if (!connector->hasEventListener(ServerResponse::INFO)) {
        connector->addEventListener(ServerResponse::INFO, this, [this, sender](platform::Event& e) {
            const auto* response = dynamic_cast<const ServerResponse*>(&e);
            if (!response) return;
            AppConnectionEvent event(AppConnectionEvent::RESPONSE, response->arg, sender);
            dispatchEvent(event);
        });
    }
}

void AppConnection::operation(int target, int opCode, const std::optional<OperationPayload>& payload) {
    // Target 2 passes both tests, so the same payload goes to both links; a target outside 0 to 2
    // passes neither and sends nothing.
    if ((target == GAME_SERVER || target == BOTH_SERVERS) && m_gc) m_gc->operation(opCode, payload);
    if ((target == TOURNAMENT_SERVER || target == BOTH_SERVERS) && m_tc) m_tc->operation(opCode, payload);
}

void AppConnection::expectAnswer(int target, int opCode) {
    // Both links are cleared, not just the target. After a wait on the game link, expectAnswer(1,
    // 9) leaves at most the tournament link waiting, for operation 9.
    stopAnswerWatches();
    if ((target == GAME_SERVER || target == BOTH_SERVERS) && m_gc) m_gc->expectAnswer(opCode);
    if ((target == TOURNAMENT_SERVER || target == BOTH_SERVERS) && m_tc) m_tc->expectAnswer(opCode);
}

void AppConnection::stopAnswerWatches() {
    if (m_gc) m_gc->stopAnswerWatches();
    if (m_tc) m_tc->stopAnswerWatches();
}

// The subscriptions stay, so the pair hears the immediate status report of the next connect on the
// same link.
void AppConnection::disconnect() {
    disconnectGameServer();
    disconnectTournamentServer();
}

void AppConnection::disconnectGameServer() {
    if (m_gc) m_gc->disconnect();
}

void AppConnection::disconnectTournamentServer() {
    if (m_tc) m_tc->disconnect();
}

void AppConnection::dispose() {
    disposeGameServer();
    disposeTournamentServer();
}

void AppConnection::disposeGameServer() {
    disposeLink(m_gc.get());
}

void AppConnection::disposeTournamentServer() {
    disposeLink(m_tc.get());
}

void AppConnection::disposeLink(CardGameConnector* link) {
    if (!link) return;
    // The connector itself survives: its check keeps firing every second but does nothing while
    // reconnecting is off. Removing the listeners makes the next openLink subscribe again.
    link->disconnect();
    link->removeEventListeners(this);
}

}  // namespace link
