#pragma once

#include "link/connection/LinkConnector.h"
#include "platform/Clock.h"

namespace link {

// The card game's connector, driven by its connection pair (AppConnection). Every change is
// reported as "connection_status_event" without argument (listeners read isConnected()): each
// init response, and each run of the reconnect check that finds the link down; such a run starts
// a new attempt unless the one under way is still connecting and younger than
// kConnectTimeoutMs. The check is
// started by its owner with checkConnection() and from then on runs every 1000 ms for the
// connector's life, reconnecting only while `reconnect` is on. Unlike the standard connector it
// can connect again after disconnect().
// Events: ServerEvent "connection_status_event", "connection_io_error_event",
// "informator_event"; ServerResponse "response_info".
class CardGameConnector : public LinkConnector {
public:
    static constexpr int kCheckIntervalMs = 1000;

    explicit CardGameConnector(ConnectorSettings settings);

    void connect(const QString& session, const QString& server, const QString& lobby, int port,
                 int policyPort);
    void setReconnect(bool on) { _reconnect = on; }
    bool reconnect() const { return _reconnect; }
    // Runs the check now and every 1000 ms from now on.
    void checkConnection();
    // Sends a payload that the caller built with OpereationRequest (none: no parameters).
    void operation(int opCode, const std::optional<OperationPayload>& payload = std::nullopt) {
        send(opCode, payload);
    }
    // Stops reconnecting, detaches the connector from the link at once and closes it.
    void disconnect();

private:
    void onInitResponse() override;

    platform::ScopedTimer _timeout;
    bool _reconnect = true;
};

}  // namespace link
