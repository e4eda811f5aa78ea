#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "link/connection/AppConnectionEvent.h"
#include "link/connection/CardGameConnector.h"
#include "platform/EventDispatcher.h"

namespace link {

// The card game's two links, the game server (`gc`) and the tournament server (`tc`), each a
// CardGameConnector created on first need and kept for the pair's life. `connect` opens the
// links that the module's current window type names:
//   0: tournament link, then game link;  1, 2, 3, 6: game link;  4, 5, 7: tournament link.
// A link with an empty address stays unopened. The links' status changes, events and responses
// are dispatched again as AppConnectionEvent with the link's sender number.
class AppConnection : public platform::EventDispatcher {
public:
    static constexpr int GAME_SERVER = 0;
    static constexpr int TOURNAMENT_SERVER = 1;
    static constexpr int BOTH_SERVERS = 2;

    // windowType gives the module's current window type; it is read once per connect().
    AppConnection(ConnectorSettings settings, std::function<int()> windowType);
    ~AppConnection() override;

    void connect(const QString& applicationName, const QString& gameAddress, const QString& tournamentAddress,
                 int gamePort, int tournamentPort, int policyPort);
    void connectToGameServer(const QString& applicationName, const QString& address, int port,
                             int policyPort);
    void connectToTournamentServer(const QString& applicationName, const QString& address, int port,
                                   int policyPort);

    // Target 0 game link, 1 tournament link, 2 both (game link first); a link never created is
    // skipped, a link that is not up drops the operation.
    void operation(int target, int opCode, const std::optional<OperationPayload>& payload = std::nullopt);
    // The pair waits for one answer at a time: this wait, on the target link(s) that are up, ends
    // the one before on either link. No answer in time: "answer_timeout" with the link's sender.
    void expectAnswer(int target, int opCode);
    void stopAnswerWatches();

    void disconnect();
    void disconnectGameServer();
    void disconnectTournamentServer();
    // As disconnect, and the pair stops listening to the links until the next connect.
    void dispose();
    void disposeGameServer();
    void disposeTournamentServer();

    CardGameConnector* gc() const { return m_gc.get(); }
    CardGameConnector* tc() const { return m_tc.get(); }

private:
    void openLink(std::unique_ptr<CardGameConnector>& link, int sender, const QString& applicationName,
                  const QString& address, int port, int policyPort);
    void disposeLink(CardGameConnector* link);

    ConnectorSettings m_settings;
    std::function<int()> m_windowType;
    std::unique_ptr<CardGameConnector> m_gc;
    std::unique_ptr<CardGameConnector> m_tc;
};

}  // namespace link
