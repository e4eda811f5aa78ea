/*
 * Handles the four turn notifications, picking the work by the notification's name. Roll and the
 * automatic roll share one reset of the turn's state; accept undoes that state again and stops the
 * user's clocks. The work fetches its models from the bus on each call and keeps nothing between
 * calls. A standard exception thrown on the way is reported to the diagnostics sink and doesn't
 * reach the sender.
 */
#include "games/backgammon_game/controller/ControllerOfGame.h"

#include <stdexcept>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {

// Throws when no proxy is registered under the name, so callers can use the result without a null
// test. The throw is meant to end in guarded().
template <typename T>
std::shared_ptr<T> need(const QString& name) {
    auto proxy = platform::Facade::getInstance().retrieveProxy<T>(name);
    if (!proxy) throw std::runtime_error(("not registered: " + name).toStdString());
    return proxy;
}

// Changes made before the exception stay in place; only the rest of the body is skipped.
template <typename F>
void guarded(const char* label, F&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString::fromLatin1(label));
    }
}

}  // namespace

void ControllerOfGame::run(const QString& name, std::any body) {
    platform::Facade& bus = platform::Facade::getInstance();
    bus.registerCommand<ControllerOfGame>(name);
    bus.sendNotification(name, std::move(body));
}

void ControllerOfGame::execute(const platform::Notification& notification) {
    const QString& name = notification.name();
    platform::Facade& bus = facade();
    if (name == ROLL) {
        // The registration goes before the work starts, so it is gone even when roll() throws.
        bus.removeCommand(ROLL);
        guarded("ControllerOfGame 106", [&] { roll(); });
    } else if (name == ACCEPT) {
        bus.removeCommand(ACCEPT);
        // A missing body, or one that is not a bool, counts as false: the moves are then sent.
        const bool* zeroMoves = notification.bodyAs<bool>();
        guarded("ControllerOfGame 133", [&] { accept(zeroMoves && *zeroMoves); });
    } else if (name == SURRENDER) {
        bus.removeCommand(SURRENDER);
        guarded("ControllerOfGame 145", [&] { surrender(); });
    } else if (name == CHECK_FOR_AUTO_ROLL) {
        guarded("ControllerOfGame 87", [&] { checkForAutoRoll(); });
    }
}

void ControllerOfGame::roll() {
    // Both models are fetched before the first change, so a missing one leaves the turn as it was.
    const auto board = need<ModelOfGameBoard>(ModelOfGameBoard::NAME);
    const auto game = need<ModelOfGame>(ModelOfGame::NAME);
    board->setDice1(0);
    board->setDice2(0);
    board->setAmountOfMoves(0);
    board->movesForUndo().clear();
    board->loggedData().clear();
    sendNotification(notes::DISABLE_DOUBLE);
    game->setAllowPlay(true);
    board->setIsCurrentUsersTurn(true);
}

void ControllerOfGame::accept(bool zeroMoves) {
    const auto board = need<ModelOfGameBoard>(ModelOfGameBoard::NAME);
    const auto game = need<ModelOfGame>(ModelOfGame::NAME);
    // Sent ahead of the reset below, while the board model still holds the finished turn.
    if (!zeroMoves) ServerCommunication::instance().acceptClicked();
    DiagnosticsSink::reportVirtualBoard(false);
    board->reset();
    board->setIsCurrentUsersTurn(false);
    game->setAllowPlay(true);
    board->loggedData().clear();
    sendNotification(notes::DISABLE_SURRENDER);
    sendNotification(notes::DISABLE_DOUBLE);
    sendNotification(notes::DISABLE_ACCEPT);
    sendNotification(notes::DISABLE_UNDO);
    ControllerOfUserTime& clocks = ControllerOfUserTime::instance();
    clocks.resetInitTime();
    clocks.stopTimeBank();
    game->setThisUsersTime(false);
}

void ControllerOfGame::surrender() {
    sendNotification(notes::POPUP_SURRENDER_SETTINGS);
}

void ControllerOfGame::checkForAutoRoll() {
    const auto game = need<ModelOfGame>(ModelOfGame::NAME);
    if (game->currentUser()->autoRoll()) {
        // The local reset comes before the request, so it can't wipe dice that the server's answer
        // brings.
        roll();
        ServerCommunication::instance().roll();
    } else {
        sendNotification(notes::ENABLE_ROLL);
    }
}

}  // namespace bg
