/*
 * Keeps one server link alive by polling: an init response starts a check that re-arms itself,
 * reports a lost link and reopens it until disconnect() ends the cycle. The _needReconnect flag,
 * set by a failed check and cleared by the next init response, decides which connect event goes
 * out. Once _disconnected is set, late callbacks return without effect.
 */
#include "link/connection/ServerConnector.h"

#include "link/realtime/ServerEvent.h"

namespace link {

ServerConnector::ServerConnector(ConnectorSettings settings, bool reconnect)
    : LinkConnector(std::move(settings)), reconnectOnDisconnect(reconnect) {}

void ServerConnector::connect(const QString& sessionText, const QString& serverHost, const QString& lobbyName,
                              int dataPort, int policyFilePort) {
    if (_disconnected) return;
    open(sessionText, serverHost, lobbyName, dataPort, policyFilePort);
}

void ServerConnector::onInitResponse() {
    if (_disconnected) return;
    if (reconnectOnDisconnect) _timeout.callLater(kCheckIntervalMs, [this] { checkConnection(); });
    attachSessionHandlers();
    const bool reconnected = _needReconnect;
    _needReconnect = false;
    ServerEvent event(reconnected ? ServerEvent::RECONNECTED : ServerEvent::CONNECTED, true);
    dispatchEvent(event);
}

void ServerConnector::checkConnection() {
    if (_disconnected) return;
    // Re-armed before the early returns below, so a healthy link or an attempt still under way is
    // looked at again later.
    _timeout.callLater(kCheckIntervalMs, [this] { checkConnection(); });
    if (isConnected()) return;
    _needReconnect = true;
    ServerEvent event(ServerEvent::DISCONNECTED, true);
    // A false result returns before any member is read; a handler may also have called
    // disconnect(), which must prevent the reopen.
    if (!dispatchSurviving(event) || _disconnected) return;
    if (awaitingAttempt()) return;
    reopen();
}

void ServerConnector::operation(int opCode, const Json& parameters, std::optional<bool> encryption,
                                const QString& key, bool serialize, bool compress) {
    const auto payload = OpereationRequest::getOperationRequest(settings().codec, opCode, parameters,
                                                                encryption, key, serialize, compress);
    if (!payload) return;  // refused by the codec, traced there
    send(opCode, payload);
}

void ServerConnector::disconnect() {
    _disconnected = true;
    _timeout.stop();
    reconnectOnDisconnect = false;
    closeLink();
}

}  // namespace link
