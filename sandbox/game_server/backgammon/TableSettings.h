#pragma once

#include <QString>

#include "backgammon/Variant.h"

namespace sandbox::backgammon {

// The conditions of one table; times in seconds.
struct TableSettings {
    QString id;
    Variant variant = Variant::International;
    int matchLength = 1;  // games to win the match: 1 for a single game
    double stake = 1;
    double limit = 1;
    int actionTime = 30;
    int timeBank = 120;
    int holdTime = 60;  // a dropped player's seat is kept this long
    int waitTime = 30;  // the joiner's countdown for the owner's answer
    int nextGamePauseMs = 3000;  // between two games, so the last move can be seen
    QString rules;      // the terms text ("D|B|J|" or "D|C|")
    int timeType = 1;   // move-time class: normal 1, slow 2, blitz 3
    bool isView = true;  // guests may watch
    bool allowChange = false;  // a joiner may offer changed conditions
    bool tournament = false;   // a tournament's game: its end is the tournament's, never played again
    // Tests: every game starts from this board alignment ("W-0:12,6:3/B-0:12,19:3" is a short
    // race); empty, the variant's start.
    QString startBoard;
};

}  // namespace sandbox::backgammon
