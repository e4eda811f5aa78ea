#pragma once

namespace sandbox::kit {
class LinkChaos;
}

namespace sandbox::bura {

// How the sandbox's card game servers run.
struct BuraSettings {
    int opponentPauseMs = 800;          // a sandbox player's pause before it plays
    int actionTime = 30;                // seconds per move of the sandbox's own tables
    int holdSeconds = 60;               // a dropped person's seat is kept this long
    int askPauseMs = 10'000;            // an owner's table without askers: a sandbox player asks after this
    int tournamentStartPauseMs = 5000;  // a person registered: sandbox players begin to fill the rest
    int fillPauseMs = 1000;             // between two sandbox players taking a tournament's free places
    int sandboxGameMs = 2000;           // a tournament match between two sandbox players
    bool opponentDoubles = false;       // tests: a sandbox player offers a double at its first lead of a hand
    // Tests: after a match the sandbox player's link drops (event 5) and comes back (event 4) this
    // long after; 0 never.
    int opponentAwayAfterMatchMs = 0;
    // Tests: a person's move clock runs out: the time bank starts (event 24), and when it runs out
    // too the hand goes to the rival. Off: the clocks are only shown.
    bool moveClocks = false;
    int timeBank = 120;  // seconds, a person's bank for the whole match
    // Tests: a double may be answered with a higher one, and the sandbox player answers a
    // person's first double of a hand that way.
    bool counterDoubles = false;
    // Tests: a bura led wins the hand at once; the rival sees it as event 16.
    bool buraWinsHand = false;
    // Tests: every Nth move or pass of a person that the rules take is refused all the same
    // (answered "not taken"); 0 never.
    int refuseEvery = 0;
    bool opponentBura = false;  // tests: a sandbox player is dealt a bura for each hand it leads
    kit::LinkChaos* chaos = nullptr;  // tests: link drops at chosen moments
    // Between a tournament's start and its first round, and between its rounds (the client shows
    // the tournament's start, and after a match the lobby, first).
    int roundPauseMs = 5000;
};

}  // namespace sandbox::bura
