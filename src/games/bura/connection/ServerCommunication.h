#pragma once

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

#include "link/codec/Json.h"
#include "link/codec/OpereationRequest.h"
#include "link/connection/AppConnection.h"
#include "link/connection/ConnectorSettings.h"

namespace link {
class AppConnectionEvent;
}

namespace bura {

// The module's server session: the game link and the tournament link of the pair, opened as the
// window type needs; a login on each link as soon as it connects; every request routed by the
// window type; replies and events decoded, their top-level keys named, and handed to the dispatch.
// A failed reply rejoins the table (return code 31) or becomes "bura.serverError".
class ServerCommunication {
    struct Token {};

public:
    explicit ServerCommunication(Token);
    static ServerCommunication& instance();
    ServerCommunication(const ServerCommunication&) = delete;
    ServerCommunication& operator=(const ServerCommunication&) = delete;

    static link::ConnectorSettings connectorSettings();
    static const link::CodecSettings& codec();

    // Connection
    void connectToServer();
    void disconnect();
    // Back to no link pair and no key (tests).
    void dispose();
    link::AppConnection* ac() const { return m_ac.get(); }
    const QString& cipher() const { return m_cipher; }

    // Sending. Without a target the window type picks the link; a request for a missing or down
    // link is dropped.
    void sendOperation(int opCode, const std::optional<link::OperationPayload>& payload,
                       std::optional<int> target = std::nullopt);
    // Builds a payload in format 3 under the cipher key and sends it; nothing when the key is no
    // session key.
    void send(int opCode, const link::Json& parameters, std::optional<int> target = std::nullopt);
    void authentificate(const QString& userName, std::optional<int> target = std::nullopt);
    // As send, but not again while the last one of the operation awaits its reply (any return
    // code) on a link that stayed up; false when it was not sent.
    bool sendOnce(int opCode, const link::Json& parameters);
    bool awaits(int opCode) const { return m_awaiting.contains(opCode); }

    // Requests of the session
    void joinLobby(std::optional<int> target);
    void joinGame();
    void reJoinGame();
    void joinTournament();
    void requestTournamentInfo();
    void requestTournamentPlayers(int page = 0);
    void requestTournamentTables(int page = 0);
    void requestTableHistory();

    // The client-info document of the login.
    static QString clientInfo();

    // How long a login or a join waits for its answer before it counts as failed (the module's
    // connector setting).
    static constexpr int ANSWER_TIMEOUT_MS = link::ConnectorSettings::kAnswerTimeoutDefaultMs;

private:
    void onStatus(const link::AppConnectionEvent& event);
    void onResponse(const link::AppConnectionEvent& event);
    void onEvent(const link::AppConnectionEvent& event);
    static int tableIdNumber();
    // The link an operation goes on, by the window type; none for a window type without a link.
    static std::optional<int> linkFor(int opCode, std::optional<int> target);
    // A login or join whose answer the screen waits for: it fails when none comes in time.
    void awaitAnswer(int opCode, std::optional<int> target = std::nullopt);
    // A login or join that failed (refused, undecodable or not answered): the window's screen
    // with the error's text, so that its way back to the lobby is at hand.
    void answerFailed(int opCode, int returnCode);

    std::unique_ptr<link::AppConnection> m_ac;
    QString m_cipher;
    QSet<int> m_awaiting;
};

}  // namespace bura
