#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "GameServerSettings.h"

namespace sandbox {

namespace kit {
class Balances;
class LinkChaos;
class LinkServer;
class RandomSource;
class ServerLog;
class UserDirectory;
}  // namespace kit
namespace backgammon {
class BackgammonService;
class LobbyService;
class TournamentService;
}  // namespace backgammon
namespace bura {
class BuraService;
class BuraTournamentService;
}  // namespace bura
namespace domino {
class DominoLobbyService;
class DominoService;
class DominoTournamentService;
}  // namespace domino

// The sandbox's game servers in one object: the users file, the log, the random source, the
// players' balances, and each game's service on its own port (the backgammon table server with
// its lobby in front, the backgammon tournament server, the domino table server, the domino
// lobby and the domino tournament server, the card game's table server with its lobby and its
// tournament server). Tests host it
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
    quint16 backgammonTournamentPort() const;
    quint16 dominoLobbyPort() const;
    quint16 dominoTournamentPort() const;
    quint16 buraPort() const;
    quint16 buraTournamentPort() const;
    // Every log line also goes here (tests read the server's log this way).
    void setLogSink(std::function<void(const QString&)> sink);
    // Drops every client link at once (tests of the rejoin).
    void dropAllLinks();
    backgammon::BackgammonService& backgammon() { return *m_backgammon; }
    backgammon::LobbyService& backgammonLobby() { return *m_backgammonLobby; }
    backgammon::TournamentService& backgammonTournaments() { return *m_tournaments; }
    domino::DominoService& domino() { return *m_domino; }
    domino::DominoLobbyService& dominoLobby() { return *m_dominoLobby; }
    domino::DominoTournamentService& dominoTournaments() { return *m_dominoTournaments; }
    bura::BuraService& bura() { return *m_bura; }
    bura::BuraTournamentService& buraTournaments() { return *m_buraTournaments; }
    // The tests' link drops, which every game server's tables may call on.
    kit::LinkChaos& chaos() { return *m_chaos; }

private:
    bool startTournaments(const GameServerSettings& settings, QString* error);
    bool startDomino(const GameServerSettings& settings, QString* error);
    bool startDominoLobby(const GameServerSettings& settings, QString* error);
    bool startBura(const GameServerSettings& settings, QString* error);

    std::unique_ptr<kit::UserDirectory> m_users;
    std::unique_ptr<kit::ServerLog> m_log;
    std::unique_ptr<kit::RandomSource> m_random;
    std::unique_ptr<kit::Balances> m_balances;
    std::unique_ptr<kit::LinkChaos> m_chaos;
    std::unique_ptr<backgammon::BackgammonService> m_backgammon;
    std::unique_ptr<backgammon::LobbyService> m_backgammonLobby;
    std::unique_ptr<kit::LinkServer> m_backgammonLink;
    std::unique_ptr<backgammon::TournamentService> m_tournaments;
    std::unique_ptr<kit::LinkServer> m_tournamentLink;
    std::unique_ptr<domino::DominoService> m_domino;
    std::unique_ptr<kit::LinkServer> m_dominoLink;
    std::unique_ptr<domino::DominoTournamentService> m_dominoTournaments;
    std::unique_ptr<domino::DominoLobbyService> m_dominoLobby;
    std::unique_ptr<kit::LinkServer> m_dominoLobbyLink;
    std::unique_ptr<kit::LinkServer> m_dominoTournamentLink;
    std::unique_ptr<bura::BuraService> m_bura;
    std::unique_ptr<kit::LinkServer> m_buraLink;
    std::unique_ptr<bura::BuraTournamentService> m_buraTournaments;
    std::unique_ptr<kit::LinkServer> m_buraTournamentLink;
};

}  // namespace sandbox
