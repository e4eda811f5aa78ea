#include "games/bura/view/message/KitSettings.h"

#include "link/resources/ResourcesManager.h"

namespace bura {

kit::LobbyKitSettings KitSettings::over(link::ResourcesManager& store) {
    kit::LobbyKitSettings s;
    s.texts = kit::LobbyTexts::of(store);
    s.messageWrapWidth = kMessageWrapWidth;
    s.headerTitleSize = kHeaderTitleSize;
    s.loadMargin = kLoadMargin;
    return s;
}

const kit::LobbyKitSettings& KitSettings::forModule() {
    // Never destroyed: the labels bound through it may be released late at exit.
    static const auto* settings = new kit::LobbyKitSettings(over(link::ResourcesManager::instance()));
    return *settings;
}

}  // namespace bura
