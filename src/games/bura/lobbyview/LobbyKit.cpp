/*
 * Fills the lobby kit's settings from a text store and two constants, and keeps one shared copy
 * for the module.
 */
#include "games/bura/lobbyview/LobbyKit.h"

#include "link/resources/ResourcesManager.h"

namespace bura {

kit::LobbyKitSettings LobbyKit::settingsFor(link::ResourcesManager& store) {
    kit::LobbyKitSettings settings;
    settings.texts = kit::LobbyTexts::of(store);
    settings.headerTitleSize = kHeaderTitleSize;
    settings.loadMargin = kLoadMargin;
    return settings;
}

const kit::LobbyKitSettings& LobbyKit::settings() {
    // Static because screens hold references to the settings, which must outlive them.
    static const kit::LobbyKitSettings settings = settingsFor(link::ResourcesManager::instance());
    return settings;
}

}  // namespace bura
