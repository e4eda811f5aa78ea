#pragma once

#include <optional>

#include "link/codec/CodecSettings.h"
#include "link/realtime/UniCoreSettings.h"

namespace link {

// What differs between the modules' connectors: their payload codec, their link client, the
// login operation, if the connector holds every other operation back on a new link until a
// login answer with return code 0 has come on it (the server refuses them before that), and how
// long an answer the owner expects (LinkConnector::expectAnswer) may take (0: no time-out).
struct ConnectorSettings {
    static constexpr int kAnswerTimeoutDefaultMs = 15000;

    CodecSettings codec;
    UniCoreSettings core;
    std::optional<int> loginOperation = std::nullopt;
    int answerTimeoutMs = 0;

    static ConnectorSettings backgammonGame(ParamNameLookup names);
    static ConnectorSettings backgammonLobby(ParamNameLookup names);
    static ConnectorSettings dominoGame(ParamNameLookup names);
    static ConnectorSettings dominoLobby(ParamNameLookup names);
    static ConnectorSettings bura(ParamNameLookup names);
};

}  // namespace link
