#pragma once

#include "games/domino_lobby/connection/SessionRole.h"

namespace domlobby {

// How a session shows a refused reply: a notification with the code's resource key, then the
// message box with the key, with or without OK. Codes without an entry, and the session codes
// on the tournament session, show nothing.
class ReturnCodes {
public:
    ReturnCodes() = delete;
    // Whether the code was shown.
    static bool show(const SessionRole& role, int returnCode);
};

}  // namespace domlobby
