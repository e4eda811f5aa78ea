/*
 * Finds the module's proxies and its mediator by name on the bus, and reaches the views through
 * the mediator. A view lookup gives null both when there is no mediator and when the mediator
 * holds no such view, so callers need only one test.
 */
#include "games/bura/com/Access.h"

#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/LobbyProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/view/GameMediator.h"
#include "platform/bus/Facade.h"

namespace bura {

std::shared_ptr<GameProxy> Access::gameproxy() {
    return platform::Facade::getInstance().retrieveProxy<GameProxy>(GameProxy::NAME);
}

std::shared_ptr<UserSessionProxy> Access::userSessionProxy() {
    return platform::Facade::getInstance().retrieveProxy<UserSessionProxy>(UserSessionProxy::NAME);
}

std::shared_ptr<LobbyProxy> Access::lobbyProxy() {
    return platform::Facade::getInstance().retrieveProxy<LobbyProxy>(LobbyProxy::NAME);
}

std::shared_ptr<GameMediator> Access::gameMediator() {
    return platform::Facade::getInstance().retrieveMediator<GameMediator>(GameMediator::NAME);
}

// The result is a borrowed pointer. The mediator's views own the object and the local reference to
// the mediator ends with this call, so use the pointer at once and look it up again next time. The
// same goes for the other views below.
ITableView* Access::tableView() {
    const auto mediator = gameMediator();
    return mediator ? mediator->views().tableView.get() : nullptr;
}

ILobbyView* Access::lobbyView() {
    const auto mediator = gameMediator();
    return mediator ? mediator->views().lobbyView.get() : nullptr;
}

ITournamentView* Access::tournamentView() {
    const auto mediator = gameMediator();
    return mediator ? mediator->views().tournamentView.get() : nullptr;
}

ILoadingView* Access::loadingView() {
    const auto mediator = gameMediator();
    return mediator ? mediator->views().loaderView.get() : nullptr;
}

IMessageBox* Access::messageBox() {
    const auto mediator = gameMediator();
    return mediator ? mediator->views().messageBox.get() : nullptr;
}

}  // namespace bura
