#pragma once

namespace domlobby {

// Which of the lobby's three sessions one LobbySession is: the single-server session that
// carries the whole protocol, or one half of two-server mode (game-lobby tables, tournaments).
// Each switch below is one difference between them.
struct SessionRole {
    enum class Kind { Full, Games, Tournaments };
    Kind kind = Kind::Full;

    bool tables() const { return kind != Kind::Tournaments; }
    bool tournaments() const { return kind != Kind::Games; }
    // Connects to the tournament server's address (else the game-lobby server's).
    bool tournamentServer() const { return kind == Kind::Tournaments; }
    // The 3 s offline check after each connect.
    bool offlineCheck() const { return kind == Kind::Full; }
    // A dropped link posts the offline notification once per outage.
    bool reportsDrop() const { return kind != Kind::Tournaments; }
    // Launch links name the server and its port (two-server mode).
    bool linksNameServer() const { return kind != Kind::Full; }
    // Event 201 closes the popup before the new login.
    bool refreshClosesPopup() const { return kind != Kind::Full; }
    // Return codes 4, 12, 101 and 113 are shown (7, 8 and 14 by every session).
    bool showsSessionCodes() const { return kind != Kind::Tournaments; }
    const char* name() const {
        return kind == Kind::Full ? "single-server" : kind == Kind::Games ? "game-lobby" : "tournament";
    }

    static SessionRole full() { return {Kind::Full}; }
    static SessionRole games() { return {Kind::Games}; }
    static SessionRole tournamentsOnly() { return {Kind::Tournaments}; }
};

}  // namespace domlobby
