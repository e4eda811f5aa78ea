/*
 * Gives the lobby's views their shared text store and look settings. The settings are made anew on
 * each call, and grid() takes the tween owner set at that moment, so setTweenOwner has to run
 * before the grids are built.
 */
#include "games/backgammon_lobby/view/LobbyLook.h"

#include "link/resources/GameResourcesManager.h"

namespace bglobby {

namespace {
// Null until setTweenOwner runs; returned by reference so that the setter can assign through it.
const void*& owner() {
    static const void* value = nullptr;
    return value;
}
}  // namespace

link::GameResourcesManager& LobbyLook::texts() {
    return link::GameResourcesManager::instance(link::ModuleId::BackgammonLobby);
}

// Both events get their own copy of react, so whatever it captures has to live until the owner's
// listeners are removed.
void LobbyLook::followTexts(const void* owner, std::function<void()> react) {
    for (const QString& type : {link::LocaleTextStore::CHANGE, link::LocaleTextStore::COMPLETE})
        texts().addEventListener(type, owner, [react](platform::Event&) { react(); });
}

void LobbyLook::setTweenOwner(const void* value) {
    owner() = value;
}

const void* LobbyLook::tweenOwner() {
    return owner();
}

kit::GridSettings LobbyLook::grid() {
    return {&texts(), tweenOwner(), "bglobby"};
}

kit::OrangeButtonSettings LobbyLook::orangeButton() {
    kit::OrangeButtonSettings settings;
    settings.texts = &texts();
    return settings;
}

kit::RadioSkin1Settings LobbyLook::bar() {
    kit::RadioSkin1Settings settings;
    settings.fontSize = 46;
    settings.indent = 30;
    settings.hitExtra = 60;
    settings.labelCentredWithBar = false;
    return settings;
}

}  // namespace bglobby
