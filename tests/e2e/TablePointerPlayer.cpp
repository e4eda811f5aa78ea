/*
 * Plays one side of a backgammon match by sending pointer events to the stage and reading the
 * module's own model and views to decide what to do next. A caller repeats step(), which takes at
 * most one action per call, trying in order a message to close, the roll, a checker move or an
 * undo, and the accept button. Waits let the module run and rebuild or remove its views, so
 * table(), board() and popups() are asked again afterwards and single views are kept in Held.
 * m_retry ties the parts together: the roll clears it, a successful undo raises it, and
 * playOneMove() shuffles its order once it is above zero.
 */
#include "TablePointerPlayer.h"

#include <algorithm>
#include <typeinfo>

#include "games/backgammon_game/calculations/CheckerBoard.h"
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
#include "games/backgammon_game/view/popups/PopupOfMatchResults.h"
#include "games/backgammon_game/view/popups/PopupOfMessageWithCloseButton.h"
#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"
#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "games/backgammon_game/view/waitlist/grid/GridCell.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfYes.h"
#include "kit/ControlButton.h"
#include "kit/PopupWindow.h"
#include "kit/ViewOfPopupButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "support/BackgammonTableParts.h"
#include "support/Held.h"
#include "support/WaitFor.h"

namespace e2e {

using backgammon::board;
using backgammon::popups;
using backgammon::table;

namespace {

// Searches depth first: the object itself, then each child's whole subtree in index order. A null
// object gives null, and a type derived from T counts as a match.
template <class T>
T* findFirst(platform::DisplayObject* object) {
    if (!object) return nullptr;
    if (auto* found = dynamic_cast<T*>(object)) return found;
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (T* found = findFirst<T>(container->getChildAt(i))) return found;
    return nullptr;
}

}  // namespace

bool TablePointerPlayer::onTable() const {
    return backgammon::onTable();
}

// The returned callable captures this player, so it must not outlive it.
backgammon::Tap TablePointerPlayer::tap() {
    return [this](const platform::DisplayObject& object) { click(object); };
}

bool TablePointerPlayer::closeMessage() {
    return backgammon::closeMessage(tap());
}

// Bounds are taken relative to the stage because the pointer events are given in stage
// coordinates.
QPointF TablePointerPlayer::centreOf(const platform::DisplayObject& object) const {
    return object.getBounds(&m_stage).center();
}

// The move comes first so that the stage has the pointer over the target before the button goes
// down.
void TablePointerPlayer::click(QPointF at, platform::Stage::MouseButton button) {
    m_stage.pointerMove(at);
    m_stage.pointerDown(at, button);
    m_stage.pointerUp(at, button);
}

// The way is cut into six moves, the last of them exactly on the target: from x 0 to x 60 the
// pointer passes 10, 20, 30, 40, 50 and 60 before the release.
void TablePointerPlayer::drag(QPointF from, QPointF to) {
    m_stage.pointerMove(from);
    m_stage.pointerDown(from);
    for (int step = 1; step <= 6; ++step) m_stage.pointerMove(from + (to - from) * step / 6.0);
    m_stage.pointerUp(to);
}

// The condition never holds, so the wait lasts its full time.
void TablePointerPlayer::settle(int ms) {
    testing_support::waitFor([] { return false; }, ms);
}

// Tries the own top checkers one after another until the number of moves left changes, and returns
// true at that first change. False means that no checker could be played from this position.
bool TablePointerPlayer::playOneMove() {
    const auto model = board();
    const int before = model->amountOfMoves();
    // Each try waits on the loop, where the module may rebuild its checkers.
    std::vector<Held<bg::ViewOfChecker>> checkers;
    for (bg::ViewOfChecker* checker : backgammon::ownTopCheckers()) checkers.emplace_back(checker);
    // The first attempt of a turn keeps the given order. After an undo the same order would run
    // into the same dead end, so it is shuffled.
    if (m_retry > 0) std::shuffle(checkers.begin(), checkers.end(), m_random);
    for (const Held<bg::ViewOfChecker>& held : checkers) {
        bg::ViewOfChecker* checker = held.get();
        // An earlier try in this loop may have cost the checker its view or closed the table.
        if (!checker || !table()) continue;
        const QPointF at = centreOf(*checker);
        // Starting one unit below the centre makes the second move a real change of position, even
        // if the pointer already rested there.
        m_stage.pointerMove(at + QPointF(0, 1));
        m_stage.pointerMove(at);
        // Without highlighted places this checker has no move, so it is neither clicked nor
        // counted as a try.
        if (model->placesToBeHighlighted().empty()) continue;
        std::vector<bg::HighlightEntry> points;
        // The tray is left out of the drag targets. A checker that can only go there leaves points
        // empty and is clicked instead.
        for (const bg::HighlightEntry& entry : model->placesToBeHighlighted())
            if (entry.placeIndex != bg::CheckerBoard::USER_TRAY) points.push_back(entry);
        // Tries take turns: counts 0, 1 and 2 give a drag, a left click and a right click, and 3
        // is a drag again. A drag that lacks markers or points becomes a left click. The count
        // rises with each try, whether or not it succeeds.
        const int kind = (m_moves++) % 3;
        if (kind == 0 && table()->board()->markerCount() > 0 && !points.empty()) {
            // A drop counts on the target point's own area, where a player lets the checker go.
            const bg::HighlightEntry& entry = points.at(m_retry > 0 ? m_random() % points.size() : 0);
            const QRectF area = model->place(entry.placeIndex)->checkerPlaceData().checkerPlaceBorder();
            drag(at, table()->board()->localToGlobal(area.center()));
            ++m_drags;
        } else {
            click(at, kind == 2 ? platform::Stage::MouseButton::Right : platform::Stage::MouseButton::Left);
            ++m_clicks;
        }
        testing_support::waitFor([&] { return model->amountOfMoves() != before; }, 1000);
        backgammon::waitForCheckers();
        // Parks the pointer near the stage's corner, so that it does not rest on a checker when
        // the next hover begins.
        m_stage.pointerMove(QPointF(5, 5));
        if (model->amountOfMoves() != before) return true;
    }
    return false;
}

// A popup that is already closing does not count, so its close button is not tapped a second time.
bool TablePointerPlayer::resultsShown() const {
    bg::MediatorOfPopup* mediator = popups();
    if (!mediator) return false;
    kit::PopupWindow& overlay = mediator->window();
    return overlay.isShown() && !overlay.isClosing() && dynamic_cast<bg::PopupOfMatchResults*>(overlay.popup());
}

bool TablePointerPlayer::closeResults() {
    // The opponent's leaving replaces the results with a message whose Close leaves the table.
    if (!resultsShown()) return closeMessage();
    const Held<bg::PopupOfMatchResults> results(dynamic_cast<bg::PopupOfMatchResults*>(popups()->window().popup()));
    settle(600);  // its fade-in, while the module may replace it
    // After the pause the popup must still be the same object, not just another of its kind. A
    // destroyed one gives null here and fails the comparison.
    if (!resultsShown() || results.get() != popups()->window().popup()) return closeMessage();
    click(centreOf(*results.get()->closeButton()));
    return true;
}

// Returns true only when the yes button was tapped. A missing list, an absent row or a button lost
// during the pause gives false, and the caller can ask again later.
bool TablePointerPlayer::acceptOfferOf(const QString& userName) {
    bg::MediatorOfPopup* mediator = popups();
    bg::ViewOfWaitList* list = mediator ? mediator->waitList() : nullptr;
    if (!list || !list->stage() || !list->visible() || !list->grid()) return false;
    for (const auto& row : list->grid()->rows()) {
        if (row->userNameAsId() != userName || !row->stage()) continue;
        const Held<bg::SkinOfYes> held(findFirst<bg::SkinOfYes>(row.get()));
        if (!held) return false;
        settle(300);  // the list may be rebuilt meanwhile
        bg::SkinOfYes* yes = held.get();
        if (!yes || !yes->stage()) return false;
        // A skin without a button of its own is tapped directly.
        if (yes->button()) {
            click(*yes->button());
        } else {
            click(*yes);
        }
        return true;
    }
    return false;
}

// The table is checked first because the lines below dereference it. Flags print as 1 or 0, for
// example "own turn now 1, moves left 2, roll 0", and the popup is named by its runtime type.
QString TablePointerPlayer::describe() const {
    if (!onTable()) return QStringLiteral("not at the table");
    bg::ViewOfRightField& field = *table()->rightField();
    const auto model = board();
    bg::MediatorOfPopup* mediator = popups();
    kit::PopupWindow* overlay = mediator ? &mediator->window() : nullptr;
    const platform::DisplayObject* popup = overlay && overlay->isShown() ? overlay->popup() : nullptr;
    return QStringLiteral("own turns %1, own turn now %2, moves left %3, roll %4, accept %5, undo %6, popup %7")
        .arg(m_ownTurns)
        .arg(model->isCurrentUsersTurn())
        .arg(model->amountOfMoves())
        .arg(field.rollButton()->enabled())
        .arg(field.acceptButton()->enabled())
        .arg(field.undoButton()->enabled())
        .arg(popup ? QString::fromLatin1(typeid(*popup).name()) : QStringLiteral("none"));
}

// True means that something was done or the table changed, so the caller should look again. False
// means that there is nothing to do at present.
bool TablePointerPlayer::step() {
    if (!onTable()) return false;
    if (closeMessage()) return true;
    // Looked up again after each wait: the module may have left the stage meanwhile.
    const auto field = []() -> bg::ViewOfRightField* { return table() ? table()->rightField() : nullptr; };
    if (field()->rollButton()->enabled()) {
        backgammon::waitForReplay();
        ++m_ownTurns;
        // A new turn starts with the unshuffled order and the full allowance of 50 undos.
        m_retry = 0;
        // A popup that is closing still takes the taps.
        testing_support::waitFor(
            [] {
                bg::MediatorOfPopup* mediator = popups();
                return !mediator || !mediator->window().isClosing();
            },
            2000);
        if (!field()) return true;
        click(centreOf(*field()->rollButton()));
        if (field() && field()->rollButton()->enabled()) {
            settle(40);  // the tap went elsewhere: the next step tries again
            return true;
        }
        // Dice without a step to play end the turn at once.
        testing_support::waitFor(
            [&] {
                // Any of four outcomes ends the wait: the table is gone, there are moves to play,
                // the turn can be accepted, or it has already passed on.
                return !field() || board()->amountOfMoves() > 0 || field()->acceptButton()->enabled() ||
                       !board()->isCurrentUsersTurn();
            },
            5000);
        return true;
    }
    const auto model = board();
    if (model->isCurrentUsersTurn() && model->amountOfMoves() > 0) {
        if (playOneMove()) return true;
        if (!field()) return true;
        // Moves are left but none could be played, which is a dead end. It is undone only while
        // accept is disabled; if accept is enabled, the turn is handed in below. Only an undo that
        // worked counts towards the 50.
        if (!field()->acceptButton()->enabled() && m_retry < 50 && field()->undoButton()->enabled()) {
            if (backgammon::undoTheTurn(tap())) ++m_retry;
            return true;
        }
    }
    if (field()->acceptButton()->enabled()) {
        click(centreOf(*field()->acceptButton()));
        settle(50);
        return true;
    }
    return false;
}

}  // namespace e2e
