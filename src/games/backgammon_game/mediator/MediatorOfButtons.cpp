/*
 * Dispatches each button notification to one private method. Accept, undo and surrender hand the
 * work to a controller command, the double offer goes straight to the server session, and a roll
 * does both. Accept, roll and the double offer then send notifications that disable the buttons
 * which no longer apply.
 */
#include "games/backgammon_game/mediator/MediatorOfButtons.h"

#include <QStringList>

#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/controller/ControllerOfGame.h"
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "platform/bus/Facade.h"

namespace bg {

MediatorOfButtons::MediatorOfButtons() : platform::Mediator(NAME) {}

QStringList MediatorOfButtons::listNotificationInterests() const {
    return {notes::BUTTONS_ACCEPT_CLICKED, notes::BUTTONS_ROLL_CLICKED, notes::BUTTONS_UNDO_CLICKED,
            notes::BUTTONS_DOUBLE_CLICKED, notes::BUTTONS_SURRENDER_CLICKED};
}

void MediatorOfButtons::handleNotification(const platform::Notification& notification) {
    const QString& name = notification.name();
    if (name == notes::BUTTONS_ACCEPT_CLICKED) {
        // Accept is the one button whose body is read; without a boolean body, zeroMoves is false.
        accept(notification.bodyOr(false));
    } else if (name == notes::BUTTONS_UNDO_CLICKED) {
        undo();
    } else if (name == notes::BUTTONS_ROLL_CLICKED) {
        roll();
    } else if (name == notes::BUTTONS_DOUBLE_CLICKED) {
        offerDouble();
    } else if (name == notes::BUTTONS_SURRENDER_CLICKED) {
        surrender();
    }
}

void MediatorOfButtons::accept(bool zeroMoves) {
    // The command removes its own registration after running, so it has to be registered again on
    // each press, or the next notification would find no command. zeroMoves travels on as the
    // body.
    facade().registerCommand<ControllerOfGame>(ControllerOfGame::ACCEPT);
    sendNotification(ControllerOfGame::ACCEPT, zeroMoves);
    sendNotification(notes::DISABLE_ACCEPT);
    sendNotification(notes::DISABLE_UNDO);
}

void MediatorOfButtons::undo() {
    facade().registerCommand<ControllerOfGameBoard>(ControllerOfGameBoard::UNDO_A_MOVE);
    sendNotification(ControllerOfGameBoard::UNDO_A_MOVE);
}

// The server request goes out before the local ROLL command is sent. Doubling is disabled together
// with rolling, since in backgammon a double may be offered only before the roll.
void MediatorOfButtons::roll() {
    ServerCommunication::instance().roll();
    facade().registerCommand<ControllerOfGame>(ControllerOfGame::ROLL);
    sendNotification(ControllerOfGame::ROLL);
    sendNotification(notes::DISABLE_ROLL);
    sendNotification(notes::DISABLE_DOUBLE);
}

void MediatorOfButtons::offerDouble() {
    // The flag is set before the request goes out, so code that handles the reply already finds
    // the popup marked as open. Without a registered game model this step is skipped and the offer
    // still proceeds.
    if (const auto game = facade().retrieveProxy<ModelOfGame>(ModelOfGame::NAME))
        game->setIsPopupOpened(true);
    ServerCommunication& session = ServerCommunication::instance();
    if (session.sc) {
        // The payload is one object nested under the key "1": {"1": {"IsContrDouble": false}}. The
        // inner object is moved and must not be used afterwards.
        link::Json fields = link::Json::object();
        fields["IsContrDouble"] = false;
        link::Json parameters = link::Json::object();
        parameters["1"] = std::move(fields);
        session.sc->operation(OpCodes::DOUBLE, parameters, true, Config::instance().sessionKey, true, true);
    }
    sendNotification(notes::DISABLE_DOUBLE);
    sendNotification(notes::POPUP_WAITING);
}

void MediatorOfButtons::surrender() {
    // Everything further is left to the controller: no request and no button change is made from
    // here.
    facade().registerCommand<ControllerOfGame>(ControllerOfGame::SURRENDER);
    sendNotification(ControllerOfGame::SURRENDER);
}

}  // namespace bg
