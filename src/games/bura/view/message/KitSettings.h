#pragma once

#include "kit/lobbyview/LobbyKitSettings.h"

namespace bura {

// The lobby view kit as the card game uses it: its labels bound to the card game's text store
// (bundle "resources"), the kit's art names, titles wrapping into lines.
class KitSettings {
public:
    // Server messages run long: the box's title wraps inside its 600-unit art.
    static constexpr double kMessageWrapWidth = 540;

    // The module's one set, made on first use; it lives as long as the process.
    static const kit::LobbyKitSettings& forModule();
};

}  // namespace bura
