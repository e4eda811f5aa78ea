#pragma once

#include <functional>
#include <memory>

#include "games/bura/game/view/ILoadingView.h"
#include "games/bura/game/view/ILobbyView.h"
#include "games/bura/game/view/IMessageBox.h"
#include "games/bura/game/view/IScreen.h"
#include "games/bura/game/view/ITableView.h"
#include "games/bura/game/view/ITournamentView.h"

namespace platform {
class DisplayObject;
}

namespace bura {

// The module's screens and message box, as the mediator builds them once. A missing one is
// skipped everywhere; the screens' builder is given by the module's view library.
struct ViewSet {
    std::shared_ptr<ILobbyView> lobbyView;
    std::shared_ptr<ITableView> tableView;
    std::shared_ptr<ITournamentView> tournamentView;
    std::shared_ptr<ILoadingView> loaderView;
    std::shared_ptr<IMessageBox> messageBox;

    using Builder = std::function<ViewSet(platform::DisplayObject* root)>;
};

}  // namespace bura
