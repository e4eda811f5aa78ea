#pragma once

#include "games/domino_lobby/view/LobbyViewActions.h"
#include "kit/lobbyview/LobbyKitSettings.h"

namespace link {
class GameResourcesManager;
}

namespace domlobby {

class ModelOfLobby;

// What every screen of the domino lobby is built with: the view kit's settings (the module's
// text store and art), the actions its screens call and the lobby model they read and write.
struct ViewContext {
    kit::LobbyKitSettings kit;
    // The same store for the list grids, their cell skins, radio items and wide buttons.
    link::GameResourcesManager* store = nullptr;
    LobbyViewActions actions;
    ModelOfLobby* model = nullptr;
    // The launcher's vertical offset of the module area, in stage units.
    double yOffset = 0;
};

}  // namespace domlobby
