#pragma once

#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "AppHarness.h"
#include "BackgammonTableParts.h"
#include "content_server/ContentServer.h"
#include "kit/PopupWindow.h"
#include "launcher/AppFactory.h"
#include "platform/display/Stage.h"
#include "platform/net/QtHttpLoader.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace bg {
class MediatorOfApplication;
class MediatorOfPopup;
class ModelOfGame;
class ModelOfGameBoard;
class ViewOfChecker;
}  // namespace bg
namespace launcher {
class LauncherScreen;
class Main;
}  // namespace launcher
namespace platform {
class DisplayObject;
class FileStorage;
}  // namespace platform

namespace e2e {

// What playing left behind, for the checks.
struct GameRecord {
    int ownTurns = 0;
    int ownMoves = 0;
    int drags = 0;
    int clicks = 0;
    int rightClicks = 0;
    int undoneTurns = 0;  // dead ends taken back with Undo
    QStringList unplayed;  // plays of a checker with targets that moved nothing
    QStringList deadEnds;  // the first few, as describeStall shows them
    bool ended = false;    // the stop condition held
    QStringList mismatches;
    QString stall;  // what the table and the server showed when nothing moved any more
};

// The launcher and the backgammon table module wired as the app wires them, with the sandbox
// content and game servers in-process, driven only by pointer events on the stage: the table
// icon, hovers, clicks, right clicks and drags of checkers onto the targets the board marks,
// and the buttons of the right field and the popups.
class BackgammonTableHarness : public AppHarness {
public:
    BackgammonTableHarness();
    ~BackgammonTableHarness() override;

    // After startGameServer: the content server with the entry's table and status, and the
    // launcher at that size.
    bool startApp(const QString& tableId, const QString& status, QSize size, QString* error);

    // --- The table as the player sees it
    bg::MediatorOfApplication* table() const;
    bg::MediatorOfPopup* popups() const;
    std::shared_ptr<bg::ModelOfGameBoard> boardModel() const;
    std::shared_ptr<bg::ModelOfGame> game() const;
    bool onTable() const;
    // The popup on the overlay, once shown and not closing, as that class; else null.
    template <class Popup>
    Popup* shownPopup() const;
    // Waits until the overlay shows a popup of that class and its fade-in has run.
    template <class Popup>
    Popup* waitForPopup(int timeoutMs = 10'000);

    void tapTableIcon();

    // --- Playing
    // One step of the user's turn (see the .cpp); false when no checker moved.
    bool playOneStep(GameRecord& record, int retry);
    bool undoTheTurn(GameRecord& record);
    void waitForReplay();
    // Until no checker is on its way between places (a move's or a replay's animation).
    void waitForCheckers();
    // After a tap on Roll: the dice came with steps to play, or with none, which ends the turn.
    bool rollAnswered() const;
    // A message with a Close button on the overlay (the rejoin's) is closed with that button.
    bool closeMessage();
    void compareBoards(GameRecord& record);
    // The places where the client's board differs from a board string the server logged.
    QStringList boardDifferences(const QString& serverBoard) const;
    QString describeStall();
    // Plays the user's turns (roll, moves, accept) until stop() holds; a stop that does not
    // come within the time limit or 20 s of quiet on the server leaves ended false. onOwnRoll
    // runs each time the user is to roll, before the roll; returning false skips the roll.
    // eachRound runs at the start of every round of play (a check between two pointer steps).
    GameRecord playUntil(const std::function<bool()>& stop, int limitMs = 600'000,
                         const std::function<bool(GameRecord&)>& onOwnRoll = {},
                         const std::function<void(GameRecord&)>& eachRound = {});
    // What the stage's pointer would hit there, for the reports.
    QString whatIsAt(QPointF at) const;
    QString describeTargets() const;
    std::vector<bg::ViewOfChecker*> ownTopCheckers() const;
    kit::PopupWindow& overlay() const;

private:
    backgammon::Tap tap();

    std::mt19937 m_random{7};
};

}  // namespace e2e

template <class Popup>
Popup* e2e::BackgammonTableHarness::shownPopup() const {
    if (!table()) return nullptr;
    kit::PopupWindow& window = overlay();
    if (!window.isShown() || window.isClosing()) return nullptr;
    return dynamic_cast<Popup*>(window.popup());
}

template <class Popup>
Popup* e2e::BackgammonTableHarness::waitForPopup(int timeoutMs) {
    Popup* found = nullptr;
    const bool shown = testing_support::waitFor([&] { return (found = shownPopup<Popup>()) != nullptr; }, timeoutMs);
    if (!shown) return nullptr;
    settle(600);  // its fade-in
    return shownPopup<Popup>();
}
