#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/domino_game/connection/SessionHooks.h"
#include "games/domino_game/game/controller/IGameSession.h"
#include "link/codec/Json.h"
#include "link/connection/ConnectorSettings.h"
#include "link/connection/ServerConnector.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"

namespace link {
struct ResponseRecord;
struct ServerEventRecord;
}  // namespace link

namespace dom {

class StoneVO;

// The domino table's game-server session: owns the connector, logs in with the login proof,
// opens the table as the start status asks, sends the game requests and turns replies and server
// events into model, controller and view calls. Survives a lost link by logging in again and
// rejoining; closes the table.
//
// Connection states: no connector; link up (logged in at once, or 1000 ms after a lost link);
// link lost (the reconnect flag, until the next link up). The login and the opening requests
// wait ANSWER_TIMEOUT_MS for their answers (the first from the connect on); no answer, one that
// does not decode or a refusal by a code of no table of the module shows the failure popup.
class ServerCommunication : public platform::EventDispatcher, public IGameSession {
    struct Token {};

public:
    static constexpr int RELOGIN_DELAY_MS = 1000;
    static constexpr int LONG_CLOSE_DELAY_MS = 5000;
    static constexpr int SHORT_CLOSE_DELAY_MS = 2000;
    static constexpr int GAME_ID_DOMINOES = 3;
    // How long the login and the table's opening requests wait for their answers (the module's
    // connector setting).
    static constexpr int ANSWER_TIMEOUT_MS = link::ConnectorSettings::kAnswerTimeoutDefaultMs;

    explicit ServerCommunication(Token);
    ~ServerCommunication() override;
    static ServerCommunication& instance();
    ServerCommunication(const ServerCommunication&) = delete;
    ServerCommunication& operator=(const ServerCommunication&) = delete;

    static link::ConnectorSettings connectorSettings();
    SessionHooks& hooks() { return m_hooks; }

    // Connection ------------------------------------------------------------------------------
    // A new connector to the configured server; without a session key nothing connects.
    void connectToServer();
    // The module left the display: the pending close goes, the connector is disconnected for good.
    void leaveDisplay();

    // Requests --------------------------------------------------------------------------------
    void gamblerAction(const StoneVO& stone);
    void getDominoFromReserve(int slot);
    void joinGameAnswer(const QString& userName, bool yes);
    void playAgain(const QString& userName, bool yes);
    void requestDouble(int value);
    void doubleResponse(bool accept, bool reDouble, int value = 0);
    void tableClosingIsStarted();

    // The guard against leaving a running game (only while rejoining is disabled).
    void startRefreshConfirm();
    void stopRefreshConfirm() override;

    // Closing ---------------------------------------------------------------------------------
    void closeTable();
    // One pending delayed close at a time: a later one replaces it.
    void closeTableLater(int delayMs);
    bool hasDelayedClose() const { return m_delayedClose.isActive(); }

    std::unique_ptr<link::ServerConnector> sc;
    bool reconnecting = false;
    bool _isRefreshConfirmListenStarted = false;

private:
    void onLinkUp();
    void onLinkLost();
    void authentificate();
    void openByStatus();
    void connectyGame();
    void onResponse(const link::ResponseRecord& response);
    void onEvent(const link::ServerEventRecord& event);
    void handleEvent(int code, const link::Json& data);
    // Sends in payload format 3 under the session key, or format 4 when not encrypted.
    void send(int operationCode, const link::Json& parameters, bool encrypted = true);
    void diagnostic(const QString& text);
    // The page cookie that lets a reloaded page rejoin: only inside a page, and only a value that
    // cannot start another cookie field.
    void setTableCookie(const QString& sessionKeyDashed);
    void releaseRetired();
    // The login and the requests that open the table: their answers are waited for.
    static bool opensTable(int operationCode);
    // One wait at a time: a new one replaces the one before.
    void awaitAnswer(int operationCode);
    void openingFailed(const QString& why);

    SessionHooks m_hooks;
    QString m_key;
    std::vector<std::unique_ptr<link::ServerConnector>> m_retired;
    platform::ScopedTimer m_relogin;
    platform::ScopedTimer m_delayedClose;
};

}  // namespace dom
