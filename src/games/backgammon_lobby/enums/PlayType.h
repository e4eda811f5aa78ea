#pragma once

namespace bglobby {

// Indexes of the main screen's games/tournaments switch.
class PlayType {
public:
    static constexpr int GAMES = 0;
    static constexpr int TOURNAMENTS = 1;
};

}  // namespace bglobby
