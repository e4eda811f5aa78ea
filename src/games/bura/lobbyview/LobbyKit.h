#pragma once

#include "kit/lobbyview/LobbyKitSettings.h"

namespace link {
class ResourcesManager;
}

namespace bura {

// The lobby view kit as the card game's screens use it: labels bound to the card game's text
// store, the header title at its own size and a wider near-end margin for the lists' paging.
class LobbyKit {
public:
    static constexpr double kLoadMargin = 200;
    static constexpr int kHeaderTitleSize = 16;

    static kit::LobbyKitSettings settingsFor(link::ResourcesManager& store);
    // Over the module's one store, made on first use.
    static const kit::LobbyKitSettings& settings();
};

}  // namespace bura
