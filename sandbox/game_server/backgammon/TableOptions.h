#pragma once

namespace sandbox::backgammon {

// Tests: what the backgammon tables and the sandbox opponent do beyond the default run.
struct TableOptions {
    bool clearDice = false;           // CLEAR_DICES to both players when a new turn begins
    bool moneyMoves = false;          // the match's winner takes WonAmount from the loser's balance
    bool opponentSurrenders = false;  // the sandbox opponent offers to give up each game at its first roll
    bool opponentPlaysAgain = false;  // after a match the sandbox opponent offers another by itself
};

}  // namespace sandbox::backgammon
