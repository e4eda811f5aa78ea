#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace bg {
class MediatorOfApplication;
class MediatorOfPopup;
class ModelOfGameBoard;
class ViewOfChecker;
}  // namespace bg
namespace platform {
class DisplayObject;
}

// What the players of the backgammon table read off the module and do on it, shared by the
// in-process harness and the player of an app process of its own.
namespace e2e::backgammon {

// A tap on a display object, as the caller's pointer makes it.
using Tap = std::function<void(const platform::DisplayObject&)>;

bg::MediatorOfApplication* table();
bg::MediatorOfPopup* popups();
std::shared_ptr<bg::ModelOfGameBoard> board();
// The table screen stands on the stage.
bool onTable();

// The user's checkers on the board, one per place (the top of each stack), places 1..25; none
// before the user is known.
std::vector<bg::ViewOfChecker*> ownTopCheckers();

// Until no checker is on its way between places (a move's or a replay's animation).
void waitForCheckers();
// The opponent's moves are replayed one by one after the event that brings them; the replay
// command stays registered until its last step, whose tween then runs.
void waitForReplay();

// A dead end: Undo takes the turn's moves back one by one. False when there was nothing to take
// back or a tap on Undo took nothing back.
bool undoTheTurn(const Tap& tap);
// A message with a Close button on the overlay (the rejoin's, the opponent's leaving) is closed
// with that button after its fade-in. False when there is none; true also when it went by
// itself during the fade-in (the module replaced or closed it).
bool closeMessage(const Tap& tap);

}  // namespace e2e::backgammon
