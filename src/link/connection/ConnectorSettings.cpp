#include "link/connection/ConnectorSettings.h"

namespace link {

ConnectorSettings ConnectorSettings::backgammonGame(ParamNameLookup names) {
    return {CodecSettings::backgammonGame(std::move(names)), UniCoreSettings{QStringLiteral("BackgammonGame")},
            1, kAnswerTimeoutDefaultMs};
}

ConnectorSettings ConnectorSettings::backgammonLobby(ParamNameLookup names) {
    return {CodecSettings::backgammonLobby(std::move(names)),
            UniCoreSettings{QStringLiteral("BackgammonLobby")}};
}

ConnectorSettings ConnectorSettings::dominoGame(ParamNameLookup names) {
    // The domino game's link client keeps no `core`.
    return {CodecSettings::dominoGame(std::move(names)),
            UniCoreSettings{QStringLiteral("DominoGame"), false, false}};
}

ConnectorSettings ConnectorSettings::dominoLobby(ParamNameLookup names) {
    return {CodecSettings::dominoLobby(std::move(names)), UniCoreSettings{QStringLiteral("DominoLobby")}};
}

ConnectorSettings ConnectorSettings::bura(ParamNameLookup names) {
    return {CodecSettings::bura(std::move(names)), UniCoreSettings{QStringLiteral("Bura"), true, false}};
}

}  // namespace link
