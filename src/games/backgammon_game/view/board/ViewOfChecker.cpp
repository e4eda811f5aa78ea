/*
 * Turns pointer input on one checker into actions for MediatorOfCheckers. Hovering records the
 * checker in the board model and asks for its targets; a press needs those targets, may start a
 * drag, and listens on the stage for the release, which is then told apart as drop or click. The
 * dragging flag and the hovered and selected checkers live in the board model, so all checkers
 * share them. Art exists only after the checker has reached the display, so methods that may run
 * earlier test for it.
 */
#include "games/backgammon_game/view/board/ViewOfChecker.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/mediator/MediatorOfCheckers.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/model/ModelOfUser.h"
#include "games/backgammon_game/view/board/Guarded.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"

namespace bg {

namespace {

// Looked up anew at each use and may be null, which the callers test before they act.
std::shared_ptr<ModelOfGameBoard> boardModel() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME);
}

std::shared_ptr<ModelOfGame> gameModel() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
}

QString word(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

// The current bound starts as the bear-off bound, but a press that starts a drag chooses it again.
ViewOfChecker::ViewOfChecker(unsigned color, QRectF playBound, QRectF bornBound)
    : m_data(color), m_playBound(playBound), m_bornBound(bornBound), m_currentBound(bornBound) {
    guarded("ViewOfChecker 77", [&] {
        // With a colour such as 0 no listener is added, so the checker never draws art and gets no
        // pointer input.
        if (color != WHITE && color != BLACK) return;
        m_hasRecord = true;
        addEventListener(platform::eventTypes::addedToStage, this, [this](platform::Event&) { drawArts(); });
        addEventListener(platform::eventTypes::removedFromStage, this, [this](platform::Event&) {
            // A checker taken off the board mid-press (a new position) must not act on the
            // release, nor leave the board believing a drag still runs, which would mute hover.
            if (m_listeningForRelease) {
                if (const auto board = boardModel()) board->setIsDragging(false);
            }
            stopListeningForRelease();
            stopDrag();
        });
    });
}

// The stage can outlive the checker, and its listeners capture this object, so they must be
// removed here too.
ViewOfChecker::~ViewOfChecker() {
    stopListeningForRelease();
}

// The returned pointer shares ownership with the display object but points at its ICheckerView
// base, so holding it keeps the whole checker alive. It is null when no shared owner can be had.
std::shared_ptr<ICheckerView> ViewOfChecker::asCheckerView() {
    const std::shared_ptr<platform::DisplayObject> self = shared();
    if (!self) return nullptr;
    return std::shared_ptr<ICheckerView>(self, static_cast<ICheckerView*>(this));
}

void ViewOfChecker::drawArts() {
    guarded("ViewOfChecker 282", [&] {
        // The checker may be added to the stage more than once; the first art and its listeners
        // are kept.
        if (m_playArt) return;
        const bool white = m_data.color() == WHITE;
        m_playArt = platform::art().create(white ? QStringLiteral("VisualOfCheckerWhite")
                                                 : QStringLiteral("VisualOfCheckerBlack"));
        m_bornArt = platform::art().create(white ? QStringLiteral("VisualOfCheckerWhiteBeared")
                                                 : QStringLiteral("VisualOfCheckerBlackBeared"));
        m_playArt->setMouseChildren(false);
        m_bornArt->setMouseEnabled(false);
        m_bornArt->setMouseChildren(false);
        m_bornArt->setY(m_playArt->y());
        // The look may have been chosen before the art existed, so it is applied from the stored
        // flag.
        m_playArt->setVisible(!m_beared);
        m_bornArt->setVisible(m_beared);
        addChild(m_playArt);
        addChild(m_bornArt);
        m_playArt->addEventListener(platform::eventTypes::mouseOver, this,
                                    [this](platform::Event&) { onOver(); });
        m_playArt->addEventListener(platform::eventTypes::mouseDown, this,
                                    [this](platform::Event&) { onDown(); });
        m_playArt->addEventListener(platform::eventTypes::rightClick, this,
                                    [this](platform::Event&) { onRightClick(); });
    });
}

// Is 0 until the art is drawn, so a checker must be on the display before its height is used for
// stacking.
double ViewOfChecker::measuredHeight() const {
    return m_playArt ? m_playArt->height() : 0;
}

// The tween is owned by the parent, so a board that ends all tweens it owns also ends this one.
void ViewOfChecker::slideYTo(double y, double seconds) {
    platform::TweenVars vars;
    vars.y = y;
    vars.owner = parent();
    platform::tweens().to(this, seconds, vars);
}

void ViewOfChecker::fadeTo(double alpha, double seconds) {
    platform::TweenVars vars;
    vars.alpha = alpha;
    vars.owner = parent();
    platform::tweens().to(this, seconds, vars);
}

// Stores the look even when there is no art yet, and drawArts applies it later. An unknown name
// changes nothing.
void ViewOfChecker::changeCheckerVisual(const QString& visual) {
    guarded("ViewOfChecker 330", [&] {
        if (visual == PLAY_CHECKER)
            m_beared = false;
        else if (visual == BEARED_CHECKER)
            m_beared = true;
        else
            return;
        if (m_playArt) m_playArt->setVisible(!m_beared);
        if (m_bornArt) m_bornArt->setVisible(m_beared);
    });
}

// Also goes back to the play bound, whichever bound was current before.
void ViewOfChecker::editBounds(QRectF playBound, QRectF bornBound) {
    guarded("ViewOfChecker 306", [&] {
        m_playBound = playBound;
        m_bornBound = bornBound;
        m_currentBound = m_playBound;
    });
}

void ViewOfChecker::changeBounds(const QString& boundName) {
    if (boundName == PLAY_BOUND)
        m_currentBound = m_playBound;
    else if (boundName == BORN_BOUND)
        m_currentBound = m_bornBound;
}

void ViewOfChecker::takeCheckerUpOnStage() {
    guarded("ViewOfChecker 184", [&] {
        platform::DisplayObjectContainer* holder = parent();
        if (!holder) return;
        const int top = holder->numChildren() - 1;
        const bool onBar = ModelOfCheckerPlace::isBar(m_data.placeIndex());
        // A bar checker goes one step below the top: with 40 children it gets index 38, any other
        // checker 39. The test on top keeps a lone child from getting index -1.
        holder->setChildIndex(this, onBar && top > 0 ? top - 1 : top);
    });
}

bool ViewOfChecker::onTray() const {
    return ModelOfCheckerPlace::isTray(m_data.placeIndex());
}

// Needs both the user's turn and the user's colour. Whether moves remain is tested separately by
// the handlers.
bool ViewOfChecker::playable(const ModelOfGameBoard& board, const ModelOfGame& game) const {
    return board.isCurrentUsersTurn() && m_data.color() == game.currentUser()->color();
}

bool ViewOfChecker::pointerOverMe() const {
    const platform::Stage* on = stage();
    if (!on || !m_playArt) return false;
    const QPointF p = on->pointerPosition();
    return m_playArt->hitTestPoint(p.x(), p.y(), true);
}

// The flag keeps a second hover from adding the listener twice; onOut clears it when it removes
// the listener.
void ViewOfChecker::registerMouseOutEvent() {
    if (!m_playArt || m_listeningForOut) return;
    m_listeningForOut = true;
    m_playArt->addEventListener(platform::eventTypes::mouseOut, this, [this](platform::Event&) { onOut(); });
}

void ViewOfChecker::hoverMouse() {
    onOver();
}

// A checker that fails these tests gets no mouseOut listener either, so it never reports a leave
// for a hover that was not accepted. During a drag, passing over other checkers must not replace
// the targets of the dragged one.
void ViewOfChecker::onOver() {
    guarded("ViewOfChecker 109", [&] {
        const auto board = boardModel();
        const auto game = gameModel();
        if (!board || !game) return;
        if (onTray() || board->amountOfMoves() == 0 || !m_data.isAbleToPlay() || !playable(*board, *game) ||
            board->isDragging()) {
            return;
        }
        registerMouseOutEvent();
        // Recorded before the mediator acts, and kept so that the board can ask for this checker's
        // targets again after a change.
        board->setHoveredChecker(asCheckerView());
        MediatorOfCheckers::instance().actOn(MediatorOfCheckers::MOUSE_IS_ON_CHECKER, &m_data);
    });
}

void ViewOfChecker::onOut() {
    guarded("ViewOfChecker 130", [&] {
        const auto board = boardModel();
        const auto game = gameModel();
        if (!board || !game) return;
        // Returning here leaves the listener and its flag in place, so a later exit can still end
        // the hover.
        if (!playable(*board, *game) || board->isDragging()) return;
        MediatorOfCheckers::instance().actOn(MediatorOfCheckers::MOUSE_LEFT_CHECKER);
        if (m_playArt) m_playArt->removeEventListener(platform::eventTypes::mouseOut, this);
        m_listeningForOut = false;
        board->setHoveredChecker(nullptr);
    });
}

void ViewOfChecker::onDown() {
    guarded("ViewOfChecker 168", [&] {
        // A new press starts a new gesture, so a mark left by an earlier right press must not
        // swallow its right click.
        m_rightPressEndedPress = false;
        const auto board = boardModel();
        const auto game = gameModel();
        if (!board || !game) return;
        const Config& config = Config::instance();
        const int place = m_data.placeIndex();
        const bool mine = playable(*board, *game);
        if (onTray() || board->amountOfMoves() == 0) {
            DiagnosticsSink::reportMessage(
                "CANT PLAY CHECKER... checker down 1ifUserName:" + config.userName +
                ", TableId:" + config.tableId + " Reason:" + word(m_data.isAbleToPlay()) + " " +
                word(place != 26) + " " + word(place != 27) + " " + word(board->amountOfMoves() != 0));
            return;
        }
        // The targets were stored by the preceding hover. Without them a press on the user's own
        // checker leads to a log message and no drag.
        const bool targets = !board->placesToBeHighlighted().empty();
        if (mine && targets) {
            ModelOfCheckerPlace* stack = m_data.place();
            // Only the top checker of the stack is dragged. A lower one is still selected and
            // waits for the release below, so it can be clicked.
            if (stack && stack->getChecker() == static_cast<ICheckerView*>(this)) {
                takeCheckerUpOnStage();
                board->setIsDragging(true);
                // The bear-off flag is refreshed by each move, so on a turn's first drag it may be
                // stale; an offered tray target means this checker may bear off now.
                const auto& offered = board->placesToBeHighlighted();
                const bool trayOffered = std::any_of(
                    offered.begin(), offered.end(),
                    [](const HighlightEntry& e) { return e.placeIndex == CheckerBoard::USER_TRAY; });
                // Any one of the three is enough to open the wider bound that reaches the trays.
                const bool bearOff = board->isAbleToBearOff() || board->specialBornStatus() || trayOffered;
                m_currentBound = bearOff ? m_bornBound : m_playBound;
                startDrag(false, m_currentBound);
            }
            board->setSelectedChecker(asCheckerView());
            board->setHoveredChecker(asCheckerView());
            // The release is awaited on the stage, since the button may come up away from the art.
            // The flag prevents a second pair of listeners.
            if (platform::Stage* on = stage(); on && !m_listeningForRelease) {
                m_listeningForRelease = true;
                m_releaseStage = on;
                // The stage is kept as a bare pointer; this token tells later whether it still
                // exists.
                m_releaseLife = on->lifeToken();
                on->addEventListener(platform::eventTypes::mouseUp, this,
                                     [this](platform::Event&) { onRelease(false); });
                on->addEventListener(platform::eventTypes::rightMouseDown, this,
                                     [this](platform::Event&) { onRelease(true); });
            }
            return;
        }
        if (targets) {
            DiagnosticsSink::reportMessage(
                "CANT PLAY CHECKER... checker down 2ifUserName:" + config.userName +
                ", TableId:" + config.tableId + " Reason:" + word(board->isCurrentUsersTurn()) + " " +
                word(m_data.color() == game->currentUser()->color()) + " " + word(targets));
        } else {
            DiagnosticsSink::reportMessage("HIGHLIGHT LOG: " + board->highlightLog());
        }
    });
}

void ViewOfChecker::onRelease(bool byRightPress) {
    guarded("ViewOfChecker 209", [&] {
        m_rightPressEndedPress = byRightPress;
        // Keep this checker alive while the move it starts redraws the board.
        const std::shared_ptr<platform::DisplayObject> keep = shared();
        // Cleared before the mediator acts, because the hover handlers ignore the pointer while it
        // is set.
        if (const auto board = boardModel()) board->setIsDragging(false);
        const QPointF rest = m_data.currentCoordinates();
        // From a rest at (100, 50), a release at (101.5, 52) differs by 1.5 and 2 and is a click,
        // while one at (103, 50) is a drop.
        const bool moved = std::abs(x() - rest.x()) > CLICK_SLOP || std::abs(y() - rest.y()) > CLICK_SLOP;
        if (moved) {
            MediatorOfCheckers::instance().actOn(MediatorOfCheckers::CHECKER_CLICKED_AND_HOLD, &m_data);
        } else if (pointerOverMe()) {
            // Without travel the pointer must still be on the checker; pressing and letting go
            // elsewhere plays nothing.
            MediatorOfCheckers::instance().actOn(MediatorOfCheckers::CHECKER_CLICKED, &m_data);
        }
        stopDrag();
        stopListeningForRelease();
    });
}

void ViewOfChecker::onRightClick() {
    guarded("ViewOfChecker 230", [&] {
        // Reads and clears the mark in one step, so exactly one right click is skipped after a
        // right press that ended a press.
        if (std::exchange(m_rightPressEndedPress, false)) return;
        const auto board = boardModel();
        const auto game = gameModel();
        if (!board || !game) return;
        if (onTray() || board->amountOfMoves() == 0 || !playable(*board, *game) ||
            board->placesToBeHighlighted().empty()) {
            return;
        }
        // Both are set as in onDown, since a right click can come without a left press before it.
        board->setSelectedChecker(asCheckerView());
        board->setHoveredChecker(asCheckerView());
        MediatorOfCheckers::instance().actOn(MediatorOfCheckers::CHECKER_RIGHT_CLICKED, &m_data);
    });
}

// May be called repeatedly: the release, the removal from the stage and the destructor can all
// reach it for one press, and after the first call the flag ends it at once.
void ViewOfChecker::stopListeningForRelease() {
    if (!m_listeningForRelease) return;
    m_listeningForRelease = false;
    // Removes both release listeners together, as they were added under this owner. If the stage
    // is gone there is nothing to remove, and its pointer must not be used.
    if (m_releaseStage && !m_releaseLife.expired()) m_releaseStage->removeEventListeners(this);
    m_releaseStage = nullptr;
}

}  // namespace bg
