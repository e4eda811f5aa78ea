#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/backgammon_game/calculations/DieStep.h"
#include "link/codec/Json.h"
#include "platform/Clock.h"

namespace bg {

// Replays the opponent's moves (a watcher: the watched player's) a quarter second apart, then
// checks the board against the server's position. A dice event that arrives while a replay runs
// cancels it and sets the board from the dice event's position instead; a moves event finishes
// it at once, without animation, before its own replay starts.
class CommunicationManager {
    struct Token {};

public:
    static constexpr int STEP_DELAY_MS = 250;

    explicit CommunicationManager(Token) {}
    static CommunicationManager& instance();
    CommunicationManager(const CommunicationManager&) = delete;
    CommunicationManager& operator=(const CommunicationManager&) = delete;

    // The moves event's object: "Color" (the mover's colour), "Moves" (an action string) and
    // the optional "BoardState" (a board alignment string).
    void newAction(const link::Json& event);
    // A dice event's board state: cancels a replay still in progress.
    void resetOpponentMovesAnimation(const QString& boardState);

    // The table leaves the display: the replay under way ends where it is, with no further step
    // and no board check.
    void stop();

    bool isRunning() const { return m_running; }

private:
    static QString replayCommand();
    void step();
    void cancelPending();
    // Ends the replay under way without animation: the board shows where it ends.
    void finishAtOnce(const QString& command);
    static void killTweens();

    bool m_running = false;
    std::vector<DieStep> m_moves;
    size_t m_index = 0;
    QString m_boardState;
    bool m_hasBoardState = false;
    std::vector<platform::TimerId> m_pending;
};

}  // namespace bg
