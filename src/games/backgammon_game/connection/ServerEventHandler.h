#pragma once

#include "link/codec/Json.h"

namespace link {
struct ServerEventRecord;
}

namespace bg {

class ModelOfGame;
class ServerCommunication;

// The session's server events: what each event code changes in the models, which notifications,
// requests, sounds and page calls follow. An event whose payload does not decode is dropped; a
// failure inside a handling ends it with a trace line. Codes not handled here are ignored.
class ServerEventHandler {
public:
    explicit ServerEventHandler(ServerCommunication& session) : m_session(session) {}

    // Plugs the event handling, the clock stops and the table restore into the session's hooks.
    static void attach(ServerCommunication& session);

    void handle(const link::ServerEventRecord& record);

    static constexpr int RESTORE_WINDOW_DELAY_MS = 1000;
    static constexpr int CLOSE_AFTER_REFUSAL_MS = 1000;
    static constexpr int CLOSE_POPUP_AFTER_REJOIN_MS = 1;

private:
    void dispatch(int code, const link::Json& event, ModelOfGame& game);
    void diceNumbers(const link::Json& event, ModelOfGame& game);
    void restoreBoardState(const link::Json& event, ModelOfGame& game);
    void gamblerRejoin(const link::Json& event, ModelOfGame& game);
    void startPlayAgain(const link::Json& event);

    ServerCommunication& m_session;
};

}  // namespace bg
