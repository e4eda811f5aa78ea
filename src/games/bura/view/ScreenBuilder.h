#pragma once

#include <memory>

#include "games/bura/game/view/ViewSet.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace bura {

// Builds the module's screens, one function per screen. The four screens share one layer on the
// module's root, since activating a screen may clear the other screens from its container; the
// message box stands on the root above that layer, so a screen switch never removes it. A
// function that gives no screen leaves it out (the mediator skips a missing one).
class ScreenBuilder {
public:
    // Makes the start-up build these screens (the app calls it once before modules start).
    static void install();
    static ViewSet build(platform::DisplayObject* root);

    static std::shared_ptr<ITableView> tableView(platform::DisplayObjectContainer* screens);
    static std::shared_ptr<ILobbyView> lobbyView(platform::DisplayObjectContainer* screens);
    static std::shared_ptr<ITournamentView> tournamentView(platform::DisplayObjectContainer* screens);
    static std::shared_ptr<ILoadingView> loaderView(platform::DisplayObjectContainer* screens);
    static std::shared_ptr<IMessageBox> messageBox(platform::DisplayObjectContainer* root);
};

}  // namespace bura
