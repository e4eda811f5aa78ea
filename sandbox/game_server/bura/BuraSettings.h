#pragma once

namespace sandbox::bura {

// How the sandbox's card game servers run.
struct BuraSettings {
    int opponentPauseMs = 800;          // a sandbox player's pause before it plays
    int actionTime = 30;                // seconds per move of the sandbox's own tables
    int holdSeconds = 60;               // a dropped person's seat is kept this long
    int askPauseMs = 10'000;            // an owner's table without askers: a sandbox player asks after this
    int tournamentStartPauseMs = 5000;  // a person registered: sandbox players fill the rest, it starts
    int sandboxGameMs = 2000;           // a tournament match between two sandbox players
    bool opponentDoubles = false;       // tests: a sandbox player offers a double at its first lead of a hand
    int roundPauseMs = 5000;  // between a tournament's rounds (the client shows the lobby again first)
};

}  // namespace sandbox::bura
