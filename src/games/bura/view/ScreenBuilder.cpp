#include "games/bura/view/ScreenBuilder.h"

#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/view/TableView.h"
#include "platform/display/DisplayObjectContainer.h"

namespace bura {

namespace {

platform::DisplayObjectContainer* containerOf(platform::DisplayObject* root) {
    return root ? root->asContainer() : nullptr;
}

}  // namespace

void ScreenBuilder::install() {
    StartupCommand::viewBuilder() = &ScreenBuilder::build;
}

ViewSet ScreenBuilder::build(platform::DisplayObject* root) {
    ViewSet views;
    views.lobbyView = lobbyView(root);
    views.tournamentView = tournamentView(root);
    views.tableView = tableView(root);
    views.loaderView = loaderView(root);
    views.messageBox = messageBox(root);
    return views;
}

std::shared_ptr<ITableView> ScreenBuilder::tableView(platform::DisplayObject* root) {
    auto view = std::make_shared<TableView>();
    // Added once so that activating the screen puts it back on this root.
    if (platform::DisplayObjectContainer* home = containerOf(root)) home->addChild(view);
    return view;
}

std::shared_ptr<ILobbyView> ScreenBuilder::lobbyView(platform::DisplayObject* /*root*/) {
    return nullptr;  // the lobby screen is not built yet
}

std::shared_ptr<ITournamentView> ScreenBuilder::tournamentView(platform::DisplayObject* /*root*/) {
    return nullptr;  // the tournament screen is not built yet
}

std::shared_ptr<ILoadingView> ScreenBuilder::loaderView(platform::DisplayObject* /*root*/) {
    return nullptr;  // no loading screen yet
}

std::shared_ptr<IMessageBox> ScreenBuilder::messageBox(platform::DisplayObject* /*root*/) {
    return nullptr;  // the message window is not built yet
}

}  // namespace bura
