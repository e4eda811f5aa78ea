#include "games/bura/view/message/KitSettings.h"

#include "link/resources/ResourcesManager.h"

namespace bura {

const kit::LobbyKitSettings& KitSettings::forModule() {
    // Never destroyed: the labels bound through it may be released late at exit.
    static const auto* settings = [] {
        auto* s = new kit::LobbyKitSettings();
        s->texts = kit::LobbyTexts::of(link::ResourcesManager::instance());
        s->messageWrapWidth = kMessageWrapWidth;
        return s;
    }();
    return *settings;
}

}  // namespace bura
