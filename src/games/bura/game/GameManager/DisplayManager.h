#pragma once

namespace bura {

// The table's right panel drawn from the game state: balance, bet, match length, rules, table
// id, names, match scores and the two countdown bars.
class DisplayManager {
public:
    static void updateBallance();
    // Twice the stake.
    static void updateStake();
    static void updateScoreCount();
    static void showRules();
    static void showTableID();
    static void updateUsernames();
    static void updateGamblerScores();
    // The remaining time of a resumed clock once, else the table's move time.
    static void StartPlayerTimer();
    static void StartRivalTimer();
    static void StopTimers();
    static void resetTimers() { StopTimers(); }
    static void HideButtons();
    static void RestoreButtons();
    static void resetStates();
    static void top20() {}
    static void connection() {}

private:
    static void startTimer(bool player);
};

}  // namespace bura
