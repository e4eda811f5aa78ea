#pragma once

namespace bg {

// How the module opens its table (the "Status" launch parameter); the session's first request
// after the login follows from it. Any value not listed watches the table.
class Status {
public:
    static constexpr int CREATE = 0;
    static constexpr int JOIN = 1;
    static constexpr int ALLOW_CHANGE_JOIN = 2;
    static constexpr int RE_JOIN = 3;
    static constexpr int GUEST_JOIN = 4;
    static constexpr int JOIN_TOURNAMENT_GAME = 5;
};

}  // namespace bg
