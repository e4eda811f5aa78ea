#pragma once

namespace bglobby {

// What one lobby session carries. Two-server mode runs a table session and a tournament
// session side by side; single-server mode runs one session that carries both.
struct SessionRole {
    bool tables = false;
    bool tournaments = false;
    // Connects to the tournament server's address (else the table server's).
    bool tournamentServer = false;

    bool full() const { return tables && tournaments; }
    // Links of a single-server session leave the port out.
    bool twoServerMode() const { return !full(); }

    static SessionRole games() { return {true, false, false}; }
    static SessionRole tournamentsOnly() { return {false, true, true}; }
    static SessionRole both() { return {true, true, false}; }
};

}  // namespace bglobby
