#pragma once

#include "link/codec/Json.h"
#include "link/connection/LinkConnector.h"
#include "platform/Clock.h"

namespace link {

// One connection of a game module to one server (backgammon game and lobby, domino game and
// lobby). After the first init response it checks the link every 1000 ms; while the link is
// down every check dispatches "serverDisconnected" and starts a new attempt, unless the attempt
// under way is still connecting and younger than kConnectTimeoutMs; the next init response
// dispatches "serverReconnected" instead of "serverConnected". A first attempt that never gets
// an init response is not retried. `disconnect` ends the connector for good.
// Events: ServerEvent "serverConnected", "serverReconnected", "serverDisconnected" (argument
// true), "connection_io_error_event", "informator_event"; ServerResponse "response_info".
class ServerConnector : public LinkConnector {
public:
    static constexpr int kCheckIntervalMs = 1000;

    explicit ServerConnector(ConnectorSettings settings, bool reconnectOnDisconnect = true);

    // Stores the values and starts an attempt; ignored after disconnect().
    void connect(const QString& session, const QString& server, const QString& lobby, int port,
                 int policyPort);
    // Encodes and sends one operation (code 0 to 255) with the module's codec; `encryption` unset
    // takes the module's default, `key` is the session key. Nothing is sent, and nothing
    // reported, before the init response, while the link is down, above the link's size limit, or
    // when the codec refuses (an invalid session key for an encrypted format: traced).
    void operation(int opCode, const Json& parameters = Json::object(),
                   std::optional<bool> encryption = std::nullopt, const QString& key = {},
                   bool serialize = true, bool compress = true);
    void disconnect();

protected:
    // The reconnect check: re-arms itself, then reports a link found down and reconnects, unless
    // the attempt under way may still connect.
    void checkConnection();

private:
    void onInitResponse() override;

    bool reconnectOnDisconnect = true;
    platform::ScopedTimer _timeout;
    bool _disconnected = false;
    bool _needReconnect = false;
};

}  // namespace link
