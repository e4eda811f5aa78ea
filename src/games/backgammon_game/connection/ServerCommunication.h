#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "games/backgammon_game/connection/ResponseHandler.h"
#include "games/backgammon_game/connection/SessionHooks.h"
#include "link/codec/Json.h"
#include "link/connection/ConnectorSettings.h"
#include "link/connection/ServerConnector.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"

namespace link {
struct ResponseRecord;
}

namespace bg {

class IHostPage;
class ModelOfGame;

// The module's game-server session: owns the connector, logs in with the login proof, opens the
// table as the launch status asks, sends the table requests and turns the answers into model
// updates and notifications. Server events and the table restore go to the hooks.
//
// Connection states: no connector; connecting; link up with the login sent (_isAuthSent);
// link lost (_reconnect, until the next login answer); link back (login 1000 ms later).
// Requests need a connector; the connector drops what is sent while the link is down.
class ServerCommunication : public platform::EventDispatcher {
    struct Token {};

public:
    // Where the module's texts come from: (bundle, key) -> text, "" when missing.
    using TextSource = std::function<QString(const QString& bundle, const QString& key)>;

    static constexpr int RELOGIN_DELAY_MS = 1000;
    static constexpr int CLOSE_TABLE_DELAY_MS = 3000;
    static constexpr int OPPONENT_COUNTDOWN_DELAY_MS = 2;
    // The own-lost-link countdown leaves the table this long after it reaches zero.
    static constexpr int COUNTDOWN_LEAVE_DELAY_MS = 3000;

    explicit ServerCommunication(Token);
    ~ServerCommunication() override;
    static ServerCommunication& instance();
    ServerCommunication(const ServerCommunication&) = delete;
    ServerCommunication& operator=(const ServerCommunication&) = delete;

    // The module's connector settings (its parameter names, its payload formats).
    static link::ConnectorSettings connectorSettings();

    // Wiring by the module; none of these is owned.
    SessionHooks& hooks() { return m_hooks; }
    void setHostPage(IHostPage* page) { m_page = page; }
    IHostPage* hostPage() const { return m_page; }
    void setTextSource(TextSource source) { m_texts = std::move(source); }

    // Connection.
    // A new connector replaces the previous one, which is disconnected and released.
    void connectToServer();
    void disconnect();
    // Leaving the display: cancels the delayed closes, leaves and other table steps, forgets the
    // remembered request, disconnects and clears the login mark; the connector object stays.
    void leaveDisplay();
    // New launch values were copied: a table opened afresh, so neither the mark of a lost link
    // (which would rejoin the previous table) nor a remembered request carries over.
    void launchValuesCopied();

    // Requests.
    // The one way the views send a table request: the parameter object ({"1": fields} or
    // {"0": flag}) in payload format 3 under the session key; nothing without a connector, and
    // the connector drops it while the link is down.
    void request(int operationCode, const link::Json& parameters);
    void joinGame(int operationCode);
    void joinTable(bool isRecreate);
    void confirmJoinTable(bool value, const QString& userName);
    // The owner's last answer to a join offer: true for an accept.
    bool lastJoinAnswer() const { return m_lastJoinAnswer; }
    void roll();
    // false when the player's balance is below the stake (nothing is sent then).
    bool createTable(int operatorId, int gameType, double stake, double limit, bool isAvailble,
                     int timeTypeId, bool isAllowChange, int tableTypeId, const QString& userName,
                     const QString& terms, int score);
    void reCreateTable(const QString& tableId, double stake, double limit, bool isView, int timeTypeId,
                       const QString& terms, int tableTypeId, int score);
    void acceptClicked();
    void surrender(int points);
    void tableClosingIsStarted();

    void startRefreshConfirm();
    void stopRefreshConfirm();
    void globalReset();
    void globalResetModel();
    void askedForStaying();

    // The table closes: through the host page, else as the module events "externalEvent_CloseWindow"
    // and "backToLobby" (the launcher acts only on the second, so a failed table can be left).
    void closeTable();
    // closeTable after delayMs, unless the module leaves the display first.
    void closeTableLater(int delayMs);
    // The countdown popup's leave at zero: COUNTDOWN_LEAVE_DELAY_MS later, through the host page
    // ("window.close"), else "backToLobby"; cancelled when the module leaves the display.
    void leaveTableLater();
    // Whether a delayed close or leave is pending.
    bool hasDelayedClose() const;
    // A delayed step of the table on screen (a popup shown or closed a moment later, the refresh
    // guard at a tournament's start): cancelled when the module leaves the display, so it never
    // acts on the next table.
    void callLaterOnTable(int delayMs, std::function<void()> callback);
    // The request refused with return code 34 is not repeated (the table or game it was for is over).
    void forgetRememberedOperation() { rememberedOperation = -1; }
    // After a successful login answer: rejoin after a lost link, else open the table by status.
    void joinAfterLogin();
    // The login and the requests that open a table, whose answers the table cannot do without.
    static bool isOpeningOperation(int operationCode);
    // The answer to an opening request did not come in time, or could not be read: the table
    // stops its link (nothing late opens it behind the message) and shows the error message
    // whose close button leads back to the lobby.
    void openingFailed(int operationCode, const QString& reason);
    // A text of the module's bundle "resources"; "" when missing.
    QString text(const QString& key) const;
    // The game model on the bus, or null before the start-up registered it.
    static std::shared_ptr<ModelOfGame> gameModel();

    // The page cookie after a table has been opened: status 3, the table and the dashed key.
    void setTableCookie(const QString& sessionKeyDashed);

    std::unique_ptr<link::ServerConnector> sc;
    bool _reconnect = false;
    bool _isAuthSent = false;
    bool _isRefreshConfirmStarted = false;
    // The request the server refused with return code 34; -1 for none.
    int rememberedOperation = -1;

private:
    void onLinkUp();
    void onLinkLost();
    void logIn();
    void onResponse(const link::ResponseRecord& response);
    // Sends one request with its parameter object in payload format 3 (or 4 when compressed only).
    void send(int operationCode, const link::Json& parameters, bool encrypted = true);
    void releaseRetired();
    void leaveTable();
    void cancelTableTimers();

    QString m_loginKey;
    bool m_lastJoinAnswer = false;
    SessionHooks m_hooks;
    IHostPage* m_page = nullptr;
    TextSource m_texts;
    std::vector<std::unique_ptr<link::ServerConnector>> m_retired;
    // The pending delayed closes and leaves; they belong to the table on screen.
    std::vector<platform::TimerId> m_delayedCloses;
    // The other delayed steps of the table on screen, the delayed login after a lost link included.
    std::vector<platform::TimerId> m_tableTimers;
    ResponseHandler m_responses{*this};
};

}  // namespace bg
