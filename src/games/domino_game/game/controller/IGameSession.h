#pragma once

namespace dom {

// What the game controller asks of the table session.
class IGameSession {
public:
    virtual ~IGameSession() = default;
    // The game is over: the guard against leaving a running game ends.
    virtual void stopRefreshConfirm() = 0;
};

}  // namespace dom
