#pragma once

#include <memory>

#include "games/bura/game/view/ViewSet.h"

namespace platform {
class DisplayObject;
}

namespace bura {

// Builds the module's screens on its root, one function per screen, in the order they stack
// (the message box on top). A screen whose function gives none is skipped by the mediator.
class ScreenBuilder {
public:
    // Makes the start-up build these screens (the app calls it once before modules start).
    static void install();
    static ViewSet build(platform::DisplayObject* root);

    static std::shared_ptr<ITableView> tableView(platform::DisplayObject* root);
    static std::shared_ptr<ILobbyView> lobbyView(platform::DisplayObject* root);
    static std::shared_ptr<ITournamentView> tournamentView(platform::DisplayObject* root);
    static std::shared_ptr<ILoadingView> loaderView(platform::DisplayObject* root);
    static std::shared_ptr<IMessageBox> messageBox(platform::DisplayObject* root);
};

}  // namespace bura
