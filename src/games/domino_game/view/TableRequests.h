#pragma once

#include <QString>

#include <functional>

#include "games/domino_game/game/model/vo/StoneVO.h"

namespace dom {

// What the table's screens ask of the game server and of the host: the session's requests, the
// diagnostics line and leaving the table. The app takes the session's; tests record them.
struct TableRequests {
    std::function<void(const StoneVO& stone)> gamblerAction;
    std::function<void(int slot)> getDominoFromReserve;
    std::function<void(const QString& userName, bool yes)> joinGameAnswer;
    std::function<void(const QString& userName, bool yes)> playAgain;
    std::function<void(int value)> requestDouble;
    std::function<void(bool accept, bool reDouble)> doubleResponse;
    std::function<void(const QString& line)> diagnostic;
    // Inside a web page the page's close, otherwise the module event "backToLobby".
    std::function<void()> leaveTable;

    // The game-server session, the module's log sender and its module events.
    static TableRequests session();
};

}  // namespace dom
