#pragma once

#include <memory>

namespace bura {

class GameMediator;
class GameProxy;
class ILoadingView;
class ILobbyView;
class IMessageBox;
class IScreen;
class ITableView;
class ITournamentView;
class LobbyProxy;
class UserSessionProxy;

// The module's locator: every call looks its object up on the bus, nothing is cached. Each
// may return null: the proxies before the start-up, the views before the mediator built them.
class Access {
public:
    static std::shared_ptr<GameProxy> gameproxy();
    static std::shared_ptr<UserSessionProxy> userSessionProxy();
    static std::shared_ptr<LobbyProxy> lobbyProxy();
    static std::shared_ptr<GameMediator> gameMediator();
    static ITableView* tableView();
    static ILobbyView* lobbyView();
    static ITournamentView* tournamentView();
    static ILoadingView* loadingView();
    static IMessageBox* messageBox();
};

}  // namespace bura
