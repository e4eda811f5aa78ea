#pragma once

#include "link/codec/CodecSettings.h"
#include "link/realtime/UniCoreSettings.h"

namespace link {

// What differs between the modules' connectors: their payload codec and their link client.
struct ConnectorSettings {
    CodecSettings codec;
    UniCoreSettings core;

    static ConnectorSettings backgammonGame(ParamNameLookup names);
    static ConnectorSettings backgammonLobby(ParamNameLookup names);
    static ConnectorSettings dominoGame(ParamNameLookup names);
    static ConnectorSettings dominoLobby(ParamNameLookup names);
    static ConnectorSettings bura(ParamNameLookup names);
};

}  // namespace link
