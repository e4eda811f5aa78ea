#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "GameServerSettings.h"

namespace sandbox {

namespace kit {
class LinkServer;
class RandomSource;
class ServerLog;
class UserDirectory;
}  // namespace kit
namespace backgammon {
class BackgammonService;
}
namespace domino {
class DominoService;
}

// The sandbox's game servers in one object: the users file, the log, the random source, and
// each game's service on its own port (the backgammon and the domino table servers). Tests host it
// in-process; the program wraps it.
class GameServer {
public:
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool start(const GameServerSettings& settings, QString* error);
    quint16 backgammonPort() const;
    quint16 dominoPort() const;
    // Every log line also goes here (tests read the server's log this way).
    void setLogSink(std::function<void(const QString&)> sink);
    // Drops every client link at once (tests of the rejoin).
    void dropAllLinks();
    backgammon::BackgammonService& backgammon() { return *m_backgammon; }
    domino::DominoService& domino() { return *m_domino; }

private:
    bool startDomino(const GameServerSettings& settings, QString* error);

    std::unique_ptr<kit::UserDirectory> m_users;
    std::unique_ptr<kit::ServerLog> m_log;
    std::unique_ptr<kit::RandomSource> m_random;
    std::unique_ptr<backgammon::BackgammonService> m_backgammon;
    std::unique_ptr<kit::LinkServer> m_backgammonLink;
    std::unique_ptr<domino::DominoService> m_domino;
    std::unique_ptr<kit::LinkServer> m_dominoLink;
};

}  // namespace sandbox
