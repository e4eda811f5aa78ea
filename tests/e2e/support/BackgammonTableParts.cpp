/*
 * Finds the backgammon module's mediators and models through the platform's Facade, reads the
 * user's checkers off the board, and works Undo and Close with a tap supplied by the caller. The
 * waits have time limits and end without a report when a limit passes. Pointers from table() and
 * popups() are borrowed and may be stale after a wait, so undoTheTurn looks its button up anew and
 * closeMessage keeps a Held handle.
 */
#include "BackgammonTableParts.h"

#include "CheckersAtRest.h"
#include "Held.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfApplication.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/model/VOofChecker.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "games/backgammon_game/view/board/ViewOfChecker.h"
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"
#include "games/backgammon_game/view/popups/PopupOfMessageWithCloseButton.h"
#include "kit/ControlButton.h"
#include "kit/PopupWindow.h"
#include "kit/ViewOfPopupButton.h"
#include "platform/bus/Facade.h"
#include "support/WaitFor.h"

namespace e2e::backgammon {

using testing_support::waitFor;

namespace {

// The condition stays false, so waitFor uses up the full time while the event loop runs.
void settle(int ms) {
    waitFor([] { return false; }, ms);
}

bg::PopupOfMessageWithCloseButton* shownMessage() {
    bg::MediatorOfPopup* mediator = popups();
    if (!mediator) return nullptr;
    kit::PopupWindow& overlay = mediator->window();
    if (!overlay.isShown() || overlay.isClosing()) return nullptr;
    return dynamic_cast<bg::PopupOfMessageWithCloseButton*>(overlay.popup());
}

}  // namespace

bg::MediatorOfApplication* table() {
    return platform::Facade::getInstance()
        .retrieveMediator<bg::MediatorOfApplication>(bg::MediatorOfApplication::NAME)
        .get();
}

bg::MediatorOfPopup* popups() {
    return platform::Facade::getInstance().retrieveMediator<bg::MediatorOfPopup>(bg::MediatorOfPopup::NAME).get();
}

std::shared_ptr<bg::ModelOfGameBoard> board() {
    return platform::Facade::getInstance().retrieveProxy<bg::ModelOfGameBoard>(bg::ModelOfGameBoard::NAME);
}

bool onTable() {
    // A registered mediator is not enough: its board must exist and be attached to the stage. The
    // tests run in this order so that no null pointer is followed.
    return table() && table()->board() && table()->board()->stage();
}

std::vector<bg::ViewOfChecker*> ownTopCheckers() {
    std::vector<bg::ViewOfChecker*> out;
    const auto model = board();
    const auto game = platform::Facade::getInstance().retrieveProxy<bg::ModelOfGame>(bg::ModelOfGame::NAME);
    if (!model || !game || !game->currentUser()) return out;
    const unsigned colour = game->currentUser()->color();
    // The model's places run from 0 to 27; 0, 26 and 27 are left out here.
    for (int place = 1; place <= 25; ++place) {
        bg::ModelOfCheckerPlace& stack = *model->places().at(place);
        if (stack.numCheckers() == 0) continue;
        auto* top = dynamic_cast<bg::ViewOfChecker*>(stack.getChecker());
        if (top && top->checkerData().color() == colour) out.push_back(top);
    }
    return out;
}

void waitForCheckers() {
    if (const auto model = board()) waitFor([&] { return checkersAtRest(*model); }, 2000);
}

void waitForReplay() {
    // The order matters: checkers may be at rest between two replayed moves, so the command has to
    // be gone before the last tween is waited for. The two limits add up to 7 s at the longest.
    waitFor([] { return !platform::Facade::getInstance().hasCommand(bg::notes::MAKE_A_MOVE_OF_OPPONENT); }, 5000);
    waitForCheckers();
}

bool undoTheTurn(const Tap& tap) {
    // The table is looked up again after each wait: the module may have left the stage meanwhile.
    const auto undo = []() -> kit::ControlButton* {
        bg::MediatorOfApplication* mediator = table();
        return mediator ? mediator->rightField()->undoButton() : nullptr;
    };
    if (!undo() || !undo()->enabled()) return false;
    const auto model = board();
    // One tap takes back one move. A tap that leaves the count unchanged ends the loop with false,
    // so a button that stays enabled cannot keep it running; moves taken back before that stay
    // taken back.
    while (undo() && undo()->enabled()) {
        const int before = model->amountOfMoves();
        tap(*undo());
        waitFor([&] { return model->amountOfMoves() != before; }, 1000);
        waitForCheckers();
        if (model->amountOfMoves() == before) return false;
    }
    return true;
}

bool closeMessage(const Tap& tap) {
    const Held<bg::PopupOfMessageWithCloseButton> message(shownMessage());
    if (!message) return false;
    settle(600);  // its fade-in, while the module may replace or close it
    bg::PopupOfMessageWithCloseButton* still = message.get();
    // The handle may still be valid while another popup is on the overlay, so the shown message
    // must also be the same object before its button is tapped.
    if (!still || shownMessage() != still) return true;
    tap(*still->closeButton());
    settle(400);
    return true;
}

}  // namespace e2e::backgammon
