#include "games/bura/view/ScreenBuilder.h"

#include "games/bura/entry/Bura.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/tournamentview/TournamentView.h"
#include "games/bura/view/PanelButtons.h"
#include "games/bura/view/PreloaderView.h"
#include "games/bura/view/TableView.h"
#include "games/bura/view/message/KitSettings.h"
#include "games/bura/view/message/MessageBox.h"
#include "launcher/windows/ExternalEventSender.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace bura {

void ScreenBuilder::install() {
    StartupCommand::viewBuilder() = &ScreenBuilder::build;
}

ViewSet ScreenBuilder::build(platform::DisplayObject* root) {
    platform::DisplayObjectContainer* home = root ? root->asContainer() : nullptr;
    auto layer = std::make_shared<platform::Sprite>();
    layer->setName(QStringLiteral("screens"));
    if (home) home->addChild(layer);
    ViewSet views;
    views.lobbyView = lobbyView(layer.get());
    views.tournamentView = tournamentView(layer.get());
    views.tableView = tableView(layer.get());
    views.loaderView = loaderView(layer.get());
    views.messageBox = messageBox(home);
    // The table panel's lobby button stays a way off the table while a form blocks the screens.
    auto* box = static_cast<MessageBox*>(views.messageBox.get());
    std::weak_ptr<ITableView> table = views.tableView;
    box->setPassThrough([table](QPointF stagePos) {
        const auto view = std::dynamic_pointer_cast<TableView>(table.lock());
        return view && view->viewActive() && view->buttons()->tapLobbyAt(stagePos);
    });
    // An asker the host never answers goes back to the lobby, the ask taken back.
    box->setLeaveJoinPending([] { WindowManager::gotoLobby(); });
    return views;
}

std::shared_ptr<ITableView> ScreenBuilder::tableView(platform::DisplayObjectContainer* screens) {
    auto view = std::make_shared<TableView>();
    // Added once so that activating the screen puts it back into this layer.
    if (screens) screens->addChild(view);
    return view;
}

std::shared_ptr<ILobbyView> ScreenBuilder::lobbyView(platform::DisplayObjectContainer* screens) {
    // The lobby's back button returns to the launcher's icon panel.
    return LobbyView::build(screens, [] { Bura::events().gotoLobby(); });
}

std::shared_ptr<ITournamentView> ScreenBuilder::tournamentView(platform::DisplayObjectContainer* screens) {
    auto view = std::make_shared<tournament::TournamentView>(link::ResourcesManager::instance());
    if (screens) screens->addChild(view);
    return view;
}

std::shared_ptr<ILoadingView> ScreenBuilder::loaderView(platform::DisplayObjectContainer* screens) {
    auto view = std::make_shared<PreloaderView>();
    if (screens) screens->addChild(view);
    return view;
}

std::shared_ptr<IMessageBox> ScreenBuilder::messageBox(platform::DisplayObjectContainer* root) {
    auto box = std::make_shared<MessageBox>(KitSettings::forModule());
    // Above the screens' layer, covering every screen.
    if (root) root->addChild(box);
    return box;
}

}  // namespace bura
