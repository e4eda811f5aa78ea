/*
 * Switches the module from one screen to another by clearing the table state, dropping the
 * connection and connecting again under a new window type. The session carries the window type and
 * table id across the gap, and ServerManager reads the type on the login reply to send the
 * matching request. Both values must therefore be in place before connectToServer is called. A
 * second group of operations leaves this window's connection alone and instead builds a launch
 * link, which is raised through a hook set from outside.
 */
#include "games/bura/game/GameManager/WindowManager.h"

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/game/view/ILobbyView.h"
#include "games/bura/game/view/IMessageBox.h"
#include "games/bura/game/view/ITableView.h"
#include "kit/lobby/LaunchLink.h"
#include "link/utils/GUID.h"
#include "platform/Trace.h"

namespace bura {

void WindowManager::resetAll() {
    // Cancelled before the state is cleared, so a step still pending from the old screen cannot
    // run against the new one.
    DelayedReturn::instance().cancel();
    if (const auto game = Access::gameproxy()) {
        // Stays set until ServerManager::afterLogin clears it, which marks the whole time between
        // the reset and the next login reply.
        game->isViewChange = true;
        game->isUserLeft = false;
        game->rivalAway = false;
        game->reset();
    }
    // The table and the message box are optional; a missing one is passed over and the rest of the
    // reset still happens.
    if (ITableView* table = Access::tableView()) table->resetView();
    if (IMessageBox* box = Access::messageBox()) box->clearWaitList();
}

// The order matters: the old link is dropped first, then the type is stored, then the new link is
// opened. A type stored after connecting could come too late for the login reply that reads it.
// The table id is not touched, so callers set it beforehand.
void WindowManager::reconnect(int windowType) {
    ServerCommunication& session = ServerCommunication::instance();
    session.disconnect();
    if (const auto user = Access::userSessionProxy()) user->windowType = windowType;
    session.connectToServer();
}

// The waiting form has to be tested and the cancel sent first: hideMessage would close the form,
// and the disconnect in reconnect would drop the link the cancel needs.
void WindowManager::gotoLobby() {
    // Leaving a waiting form takes back the table's wait or the ask.
    if (MessageBoxManager::showsWaitingForm()) MessageManager::sendWaitCancel();
    resetAll();
    if (ILobbyView* lobby = Access::lobbyView()) lobby->showLobby();
    MessageBoxManager::hideMessage();
    if (const auto mediator = Access::gameMediator()) mediator->showLoading(true);
    reconnect(Config::LOBBY);
}

void WindowManager::closeWindow() {
    gotoLobby();
}

void WindowManager::joinTable() {
    resetAll();
    MessageBoxManager::hideMessage();
    reconnect(Config::GAME);
}

// Does the work of reconnect in place, so that the window type and the table id from the reply are
// both stored between the disconnect and the new connection.
void WindowManager::createTableInstance(const link::Json& reply) {
    resetAll();
    MessageBoxManager::hideMessage();
    ServerCommunication::instance().disconnect();
    if (const auto user = Access::userSessionProxy()) {
        user->windowType = Config::GAME;
        user->tableID = WireValues::toText(WireValues::member(reply, "tableID"));
    }
    ServerCommunication::instance().connectToServer();
}

void WindowManager::showTournamentInfo(const QString& tournamentId) {
    resetAll();
    MessageBoxManager::hideMessage();
    ServerCommunication::instance().disconnect();
    if (const auto user = Access::userSessionProxy()) {
        user->tableID = tournamentId;
        user->windowType = Config::TOURNAMENT_WINDOW;
    }
    ServerCommunication::instance().connectToServer();
}

// With a record the session takes its table id; with null the id already in the session is used,
// so a caller without a record must have set it.
void WindowManager::joinTournament(const link::Json* record) {
    if (record) {
        if (const auto user = Access::userSessionProxy())
            user->tableID = WireValues::toText(WireValues::member(*record, "tableID"));
    }
    MessageBoxManager::hideMessage();
    resetAll();
    reconnect(Config::TOURNAMENT);
}

// Goes back to the table remembered in rejoinTableID; if that is empty, the current tableID is
// kept.
void WindowManager::reJoinTable3() {
    if (const auto user = Access::userSessionProxy(); user && !user->rejoinTableID.isEmpty())
        user->tableID = user->rejoinTableID;
    MessageBoxManager::hideMessage();
    resetAll();
    reconnect(Config::TOURNAMENT_REJOIN);
}

// Same steps as joinTournament, but the rejoin type makes afterLogin send reJoinGame in place of
// joinTournament.
void WindowManager::rejoinTournament(const link::Json* record) {
    if (record) {
        if (const auto user = Access::userSessionProxy())
            user->tableID = WireValues::toText(WireValues::member(*record, "tableID"));
    }
    MessageBoxManager::hideMessage();
    resetAll();
    reconnect(Config::TOURNAMENT_REJOIN);
}

std::function<void(const QString&, const QString&)>& WindowManager::externalEvent() {
    // A function-local static is created on first use, so the hook can be set at any point of
    // start-up. It is returned by reference: assigning to the result installs the hook for the
    // whole program.
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

std::function<void(const QString&)>& WindowManager::stageEvent() {
    static std::function<void(const QString&)> hook;
    return hook;
}

void WindowManager::raiseOnStage(const QString& type) {
    // An empty std::function throws when called, hence the test before the call.
    if (stageEvent())
        stageEvent()(type);
    else
        platform::trace("bura", QStringLiteral("%1: no stage to raise it on").arg(type));
}

// Gives no link when there is no session, since the session key and user name come from it.
std::optional<QString> WindowManager::launchLink(int windowType, const QString& tableId) {
    const auto session = Access::userSessionProxy();
    if (!session) return std::nullopt;
    // The local object shares its name with the link namespace. Lookup before :: ignores objects,
    // so link::GUID and link::ModuleId below still mean the namespace.
    kit::LaunchLink link(Config::ROOT + QStringLiteral("game.html"), "bura");
    link.add(QStringLiteral("SessionKey"), session->tokenIdSlashes())
        .add(QStringLiteral("UserName"), session->userName)
        .add(QStringLiteral("windowType"), QString::number(windowType))
        .add(QStringLiteral("language"), Config::LANGUAGE)
        .add(QStringLiteral("TableId"), tableId)
        .add(QStringLiteral("CID"), link::GUID::create(link::ModuleId::Bura));
    return link.text();
}

// The single way out for launch links: a refused link or an unset hook ends in a trace, and the
// caller is not told.
void WindowManager::launch(const QString& eventName, int windowType, const QString& tableId) {
    const auto link = launchLink(windowType, tableId);
    if (!link) {
        platform::trace("bura", QStringLiteral("%1 not raised: its launch link was refused").arg(eventName));
        return;
    }
    if (externalEvent())
        externalEvent()(eventName, *link);
    else
        platform::trace("bura", QStringLiteral("%1: no launcher to raise it to").arg(eventName));
}

// Asks for the tournament screen through the launcher and keeps this window connected, while
// showTournamentInfo turns this window into that screen.
void WindowManager::openTournamentInfo(const QString& tournamentId) {
    MessageBoxManager::hideMessage();
    launch(QStringLiteral("tournamentInfo"), Config::TOURNAMENT_WINDOW, tournamentId);
}

void WindowManager::reJoinTable2(const QString& tableId) {
    MessageBoxManager::hideMessage();
    launch(QStringLiteral("rejoinTable"), Config::GAME_REJOIN, tableId);
}

// History belongs to no table, so "0" fills the table id. An open message box is left as it is.
void WindowManager::createHistoryInstance() {
    launch(QStringLiteral("openHistory"), Config::HISTORY, QStringLiteral("0"));
}

}  // namespace bura
