#pragma once

#include "kit/lobbyview/LobbyKitSettings.h"

namespace link {
class ResourcesManager;
}

namespace bura {

// The lobby view kit as the card game uses it: its labels bound to the card game's text store
// (bundle "resources"), the kit's art names, titles wrapping into lines, the header's title at
// its own size and a wider near-end margin for the lists' paging.
class KitSettings {
public:
    // Server messages run long: the box's title wraps inside its 600-unit art.
    static constexpr double kMessageWrapWidth = 540;
    static constexpr int kHeaderTitleSize = 16;
    static constexpr double kLoadMargin = 200;

    // The card game's settings over a text store.
    static kit::LobbyKitSettings over(link::ResourcesManager& store);

    // The module's one set, made on first use; it lives as long as the process.
    static const kit::LobbyKitSettings& forModule();
};

}  // namespace bura
