/*
 * Adds a repeating reconnect check to the shared connector and reports each init response and each
 * check that finds the link down while reconnecting is on.
 */
#include "link/connection/CardGameConnector.h"

#include "link/realtime/ServerEvent.h"

namespace link {

CardGameConnector::CardGameConnector(ConnectorSettings settings) : LinkConnector(std::move(settings)) {}

void CardGameConnector::connect(const QString& sessionText, const QString& serverHost,
                                const QString& lobbyName, int dataPort, int policyFilePort) {
    open(sessionText, serverHost, lobbyName, dataPort, policyFilePort);
}

void CardGameConnector::onInitResponse() {
    attachSessionHandlers();
    ServerEvent event(ServerEvent::CONNECTION_STATUS);
    dispatchEvent(event);
}

void CardGameConnector::checkConnection() {
    // Rearmed first, so that none of the early returns below ends the cycle.
    _timeout.callLater(kCheckIntervalMs, [this] { checkConnection(); });
    if (isConnected() || !_reconnect) return;
    ServerEvent event(ServerEvent::CONNECTION_STATUS);
    // A listener may destroy this connector or call disconnect(), so survival is tested before the
    // member is read again.
    if (!dispatchSurviving(event) || !_reconnect) return;
    if (awaitingAttempt()) return;
    reopen();
}

void CardGameConnector::disconnect() {
    _reconnect = false;
    detachHandlers();
    closeLink();
}

}  // namespace link
