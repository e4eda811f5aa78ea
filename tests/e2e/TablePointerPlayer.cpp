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
#include "support/CheckersAtRest.h"
#include "support/WaitFor.h"

namespace e2e {

namespace {

template <class T>
T* findFirst(platform::DisplayObject* object) {
    if (!object) return nullptr;
    if (auto* found = dynamic_cast<T*>(object)) return found;
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (T* found = findFirst<T>(container->getChildAt(i))) return found;
    return nullptr;
}

std::shared_ptr<bg::MediatorOfPopup> popups() {
    return platform::Facade::getInstance().retrieveMediator<bg::MediatorOfPopup>(bg::MediatorOfPopup::NAME);
}

}  // namespace

bg::MediatorOfApplication* TablePointerPlayer::table() const {
    return platform::Facade::getInstance()
        .retrieveMediator<bg::MediatorOfApplication>(bg::MediatorOfApplication::NAME)
        .get();
}

std::shared_ptr<bg::ModelOfGameBoard> TablePointerPlayer::board() const {
    return platform::Facade::getInstance().retrieveProxy<bg::ModelOfGameBoard>(bg::ModelOfGameBoard::NAME);
}

bool TablePointerPlayer::onTable() const {
    return table() && table()->board() && table()->board()->stage();
}

QPointF TablePointerPlayer::centreOf(const platform::DisplayObject& object) const {
    return object.getBounds(&m_stage).center();
}

void TablePointerPlayer::click(QPointF at, platform::Stage::MouseButton button) {
    m_stage.pointerMove(at);
    m_stage.pointerDown(at, button);
    m_stage.pointerUp(at, button);
}

void TablePointerPlayer::drag(QPointF from, QPointF to) {
    m_stage.pointerMove(from);
    m_stage.pointerDown(from);
    for (int step = 1; step <= 6; ++step) m_stage.pointerMove(from + (to - from) * step / 6.0);
    m_stage.pointerUp(to);
}

void TablePointerPlayer::settle(int ms) {
    testing_support::waitFor([] { return false; }, ms);
}

std::vector<bg::ViewOfChecker*> TablePointerPlayer::ownTopCheckers() const {
    std::vector<bg::ViewOfChecker*> out;
    const auto model = board();
    const auto game = platform::Facade::getInstance().retrieveProxy<bg::ModelOfGame>(bg::ModelOfGame::NAME);
    if (!model || !game || !game->currentUser()) return out;
    const unsigned colour = game->currentUser()->color();
    for (int place = 1; place <= 25; ++place) {
        bg::ModelOfCheckerPlace& stack = *model->places().at(place);
        if (stack.numCheckers() == 0) continue;
        auto* top = dynamic_cast<bg::ViewOfChecker*>(stack.getChecker());
        if (top && top->checkerData().color() == colour) out.push_back(top);
    }
    return out;
}

bool TablePointerPlayer::playOneMove() {
    const auto model = board();
    const int before = model->amountOfMoves();
    std::vector<bg::ViewOfChecker*> checkers = ownTopCheckers();
    if (m_retry > 0) std::shuffle(checkers.begin(), checkers.end(), m_random);
    for (bg::ViewOfChecker* checker : checkers) {
        const QPointF at = centreOf(*checker);
        m_stage.pointerMove(at + QPointF(0, 1));
        m_stage.pointerMove(at);
        if (model->placesToBeHighlighted().empty()) continue;
        std::vector<bg::HighlightEntry> points;
        for (const bg::HighlightEntry& entry : model->placesToBeHighlighted())
            if (entry.placeIndex != bg::CheckerBoard::USER_TRAY) points.push_back(entry);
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
        waitForCheckers();
        m_stage.pointerMove(QPointF(5, 5));
        if (model->amountOfMoves() != before) return true;
    }
    return false;
}

bool TablePointerPlayer::undoTheTurn() {
    bg::ViewOfRightField& field = *table()->rightField();
    if (!field.undoButton()->enabled()) return false;
    const auto model = board();
    while (field.undoButton()->enabled()) {
        const int before = model->amountOfMoves();
        click(centreOf(*field.undoButton()));
        testing_support::waitFor([&] { return model->amountOfMoves() != before; }, 1000);
        waitForCheckers();
        if (model->amountOfMoves() == before) return false;
    }
    return true;
}

bool TablePointerPlayer::closeMessage() {
    const auto mediator = popups();
    if (!mediator) return false;
    kit::PopupWindow& overlay = mediator->window();
    if (!overlay.isShown() || overlay.isClosing()) return false;
    auto* message = dynamic_cast<bg::PopupOfMessageWithCloseButton*>(overlay.popup());
    if (!message) return false;
    settle(600);  // its fade-in
    click(centreOf(*message->closeButton()));
    settle(400);
    return true;
}

void TablePointerPlayer::waitForReplay() {
    testing_support::waitFor(
        [] { return !platform::Facade::getInstance().hasCommand(bg::notes::MAKE_A_MOVE_OF_OPPONENT); }, 5000);
    waitForCheckers();
}

void TablePointerPlayer::waitForCheckers() const {
    if (const auto model = board()) testing_support::waitFor([&] { return checkersAtRest(*model); }, 2000);
}

bool TablePointerPlayer::resultsShown() const {
    const auto mediator = popups();
    if (!mediator) return false;
    kit::PopupWindow& overlay = mediator->window();
    return overlay.isShown() && !overlay.isClosing() && dynamic_cast<bg::PopupOfMatchResults*>(overlay.popup());
}

bool TablePointerPlayer::closeResults() {
    // The opponent's leaving replaces the results with a message whose Close leaves the table.
    if (!resultsShown()) return closeMessage();
    auto* results = dynamic_cast<bg::PopupOfMatchResults*>(popups()->window().popup());
    settle(600);  // its fade-in
    click(centreOf(*results->closeButton()));
    return true;
}

bool TablePointerPlayer::acceptOfferOf(const QString& userName) {
    const auto mediator = popups();
    bg::ViewOfWaitList* list = mediator ? mediator->waitList() : nullptr;
    if (!list || !list->stage() || !list->visible() || !list->grid()) return false;
    for (const auto& row : list->grid()->rows()) {
        if (row->userNameAsId() != userName || !row->stage()) continue;
        auto* yes = findFirst<bg::SkinOfYes>(row.get());
        if (!yes) return false;
        settle(300);
        if (yes->button()) {
            click(*yes->button());
        } else {
            click(*yes);
        }
        return true;
    }
    return false;
}

QString TablePointerPlayer::describe() const {
    if (!onTable()) return QStringLiteral("not at the table");
    bg::ViewOfRightField& field = *table()->rightField();
    const auto model = board();
    const auto mediator = popups();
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

bool TablePointerPlayer::step() {
    if (!onTable()) return false;
    bg::ViewOfRightField& field = *table()->rightField();
    if (closeMessage()) return true;
    if (field.rollButton()->enabled()) {
        waitForReplay();
        ++m_ownTurns;
        m_retry = 0;
        if (const auto mediator = popups()) {
            // A popup that is closing still takes the taps.
            testing_support::waitFor([&] { return !mediator->window().isClosing(); }, 2000);
        }
        click(centreOf(*field.rollButton()));
        if (field.rollButton()->enabled()) {
            settle(40);  // the tap went elsewhere: the next step tries again
            return true;
        }
        // Dice without a step to play end the turn at once.
        testing_support::waitFor(
            [&] {
                return board()->amountOfMoves() > 0 || field.acceptButton()->enabled() ||
                       !board()->isCurrentUsersTurn();
            },
            5000);
        return true;
    }
    const auto model = board();
    if (model->isCurrentUsersTurn() && model->amountOfMoves() > 0) {
        if (playOneMove()) return true;
        if (!field.acceptButton()->enabled() && m_retry < 50 && field.undoButton()->enabled()) {
            if (undoTheTurn()) ++m_retry;
            return true;
        }
    }
    if (field.acceptButton()->enabled()) {
        click(centreOf(*field.acceptButton()));
        settle(50);
        return true;
    }
    return false;
}

}  // namespace e2e
