#include "link/connection/ConnectorSettings.h"

namespace link {

namespace {
// Every module's servers log in with operation 1 and refuse anything else before its answer.
constexpr int kLoginOperation = 1;
}  // namespace

ConnectorSettings ConnectorSettings::backgammonGame(ParamNameLookup names) {
    return {CodecSettings::backgammonGame(std::move(names)), UniCoreSettings{QStringLiteral("BackgammonGame")},
            kLoginOperation, kAnswerTimeoutDefaultMs};
}

ConnectorSettings ConnectorSettings::backgammonLobby(ParamNameLookup names) {
    return {CodecSettings::backgammonLobby(std::move(names)), UniCoreSettings{QStringLiteral("BackgammonLobby")},
            kLoginOperation};
}

ConnectorSettings ConnectorSettings::dominoGame(ParamNameLookup names) {
    // The domino game's link client keeps no `core`.
    return {CodecSettings::dominoGame(std::move(names)), UniCoreSettings{QStringLiteral("DominoGame"), false, false},
            kLoginOperation, kAnswerTimeoutDefaultMs};
}

ConnectorSettings ConnectorSettings::dominoLobby(ParamNameLookup names) {
    return {CodecSettings::dominoLobby(std::move(names)), UniCoreSettings{QStringLiteral("DominoLobby")},
            kLoginOperation};
}

ConnectorSettings ConnectorSettings::bura(ParamNameLookup names) {
    // The card game's table and lobby share these settings on both links of the pair.
    return {CodecSettings::bura(std::move(names)), UniCoreSettings{QStringLiteral("Bura"), true, false},
            kLoginOperation, kAnswerTimeoutDefaultMs};
}

}  // namespace link
