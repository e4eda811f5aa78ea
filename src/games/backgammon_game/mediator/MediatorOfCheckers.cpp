/*
 * Translates checker gestures into bus notifications. Hover and leave register a board controller
 * command and send it at once; a click first asks the controller which die to play and becomes a
 * move only if there is one. A drop goes out as a plain notification, with no command registered
 * for it.
 */
#include "games/backgammon_game/mediator/MediatorOfCheckers.h"

#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/controller/MoveBody.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/model/VOofChecker.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bg {

// Created on first use and kept until the program ends. The constructor is public but takes the
// private Token, a type that outside code cannot name.
MediatorOfCheckers& MediatorOfCheckers::instance() {
    static MediatorOfCheckers mediator{Token{}};
    return mediator;
}

void MediatorOfCheckers::actOn(const QString& action, const VOofChecker* checker) {
    platform::Facade& bus = platform::Facade::getInstance();
    if (action == MOUSE_IS_ON_CHECKER) {
        if (!checker) return;
        bus.registerCommand<ControllerOfGameBoard>(notes::CALCULATE_HIGHLIGHT);
        // The body is the pointer itself, so a receiver must read it as const VOofChecker* and
        // sees the live record, not a copy.
        bus.sendNotification(notes::CALCULATE_HIGHLIGHT, checker);
    } else if (action == MOUSE_LEFT_CHECKER) {
        bus.registerCommand<ControllerOfGameBoard>(notes::UNHIGHLIGHTS);
        bus.sendNotification(notes::UNHIGHLIGHTS);
    } else if (action == CHECKER_CLICKED || action == CHECKER_RIGHT_CLICKED) {
        // Both clicks share one path; the right click only sets preferSmaller for the choice of
        // die.
        if (checker) playClick(*checker, action == CHECKER_RIGHT_CLICKED);
    } else if (action == CHECKER_CLICKED_AND_HOLD) {
        bus.sendNotification(notes::BOARD_MAKE_A_MOVE_DRAG);
    }
}

void MediatorOfCheckers::playClick(const VOofChecker& checker, bool preferSmaller) {
    platform::Facade& bus = platform::Facade::getInstance();
    const auto board = bus.retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME);
    if (!board) {
        platform::trace("bg", "checker click ignored: the board model is not registered");
        return;
    }
    const int start = checker.placeIndex();
    const std::optional<int> die = ControllerOfGameBoard::dieForClick(*board, start, preferSmaller);
    // No die means no playable click. A die of 0 is refused too, since the move would end where it
    // started.
    if (!die || *die == 0) return;
    bus.registerCommand<ControllerOfGameBoard>(notes::MAKE_A_MOVE);
    // Moves run towards lower indices: a checker on 13 played with a 5 gives start 13 and end 8.
    bus.sendNotification(notes::MAKE_A_MOVE, MoveBody{start, start - *die, {}, {}});
}

}  // namespace bg
