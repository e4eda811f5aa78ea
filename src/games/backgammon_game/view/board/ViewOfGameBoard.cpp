/*
 * Draws the board and carries out what the board model and controller decide. Building measures
 * the art, creates the places and hands them to the model, so view and model work on the same
 * place objects. A new layout replaces all checkers at once, while a single move tweens the top
 * checker and settles it when the tween ends. A drop is turned into a move notification, or the
 * checker returns to its resting point. The highlight markers follow the target list in the model,
 * and hovering, dropping and clearing all work through that list.
 */
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/controller/MoveBody.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfCheckers.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/model/ModelOfUser.h"
#include "games/backgammon_game/view/board/Dice.h"
#include "games/backgammon_game/view/board/Guarded.h"
#include "games/backgammon_game/view/board/ViewOfChecker.h"
#include "link/utils/SChannel.h"
#include "link/utils/Sounds.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Durations.h"
#include "platform/tween/Tweens.h"

namespace bg {

namespace {

constexpr int PLACES = CheckerBoard::PLACE_COUNT;
// One player has fifteen checkers, so no place can hold more.
constexpr int MAX_STACK = 15;
// The play bound keeps a dragged checker inside the frame; the bear-off bound reaches the trays.
constexpr double BOUND_MARGIN = 35;
constexpr double BOUND_HEIGHT_CUT = 67;
constexpr double BORN_BOUND_EXTRA = 475;
constexpr double MARKER_BOTTOM_GAP = 9;
constexpr double MARKER_TOP_Y = 3;
constexpr double CUBE_LABEL_WIDTH = 73;
constexpr double CUBE_LABEL_RIGHT = 23;
constexpr double CUBE_FONT_SIZE = 46;
constexpr double CUBE_LABEL_PADDING = 10;

// Null for a null pointer or for another kind of checker view; callers test the result.
ViewOfChecker* viewOf(ICheckerView* checker) {
    return dynamic_cast<ViewOfChecker*>(checker);
}

std::shared_ptr<ModelOfGame> gameModel() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
}

// One text of a layout: "count:colour". A malformed text reads as an empty place.
std::pair<int, unsigned> parsePlace(const QString& text, int place) {
    // "5:2" gives five checkers of colour 2. Without exactly two parts both flags stay false and
    // the text is rejected.
    const QStringList parts = text.split(QLatin1Char(':'));
    bool countOk = false;
    bool colorOk = false;
    const int count = parts.size() == 2 ? parts[0].toInt(&countOk) : 0;
    const unsigned color = parts.size() == 2 ? parts[1].toUInt(&colorOk) : 0;
    // "16:1" fails on the count and "3:0" because checkers need a colour. "0:1" passes, but its
    // colour is dropped below, so an empty place has colour 0.
    if (!countOk || !colorOk || count < 0 || count > MAX_STACK || color > VOofChecker::BLACK ||
        (count > 0 && color == 0)) {
        platform::trace(
            "bg", QStringLiteral("board layout: place %1 has \"%2\", drawn empty").arg(place).arg(text));
        return {0, 0};
    }
    return {count, count == 0 ? 0u : color};
}

}  // namespace

ViewOfGameBoard::ViewOfGameBoard() {
    // If a step of the build fails, the error is reported and the parts made before it stay.
    guarded("ViewOfGameBoard 215", [&] { build(); });
}

// Move tweens call back into this object, and checker slides are owned by their parent, the board.
// Both must end before it goes.
ViewOfGameBoard::~ViewOfGameBoard() {
    platform::tweens().killAllOf(this);
}

// The order matters: the art gives the board size, the size gives the bounds, the bounds are
// needed to measure a checker, and the measured sizes shape the places.
void ViewOfGameBoard::build() {
    auto board = platform::art().create(BOARD_SYMBOL);
    board->setName(QStringLiteral("board"));
    addChild(board);
    const QRectF art = board->getBounds(board.get());
    // Taken from the right and bottom edges, not from width and height: art 800 wide that starts
    // at x 10 gives 810.
    m_boardSize = QSizeF(art.right(), art.bottom());
    m_dice = std::make_shared<Dice>();
    m_firstRollDice = std::make_shared<Dice>();
    addChild(m_dice);
    addChild(m_firstRollDice);

    const double W = m_boardSize.width();
    const double H = m_boardSize.height();
    // On a board of 1000 by 600 a dragged checker may go from 35 to 965 across and from 35 to 568
    // down. The bear-off bound has the same height but reaches 1510 on the right.
    m_playBound = QRectF(BOUND_MARGIN, BOUND_MARGIN, W - 2 * BOUND_MARGIN, H - BOUND_HEIGHT_CUT);
    m_bornBound = QRectF(BOUND_MARGIN, BOUND_MARGIN, W + BORN_BOUND_EXTRA, H - BOUND_HEIGHT_CUT);
    measure();

    const auto model = boardModel();
    m_places.clear();
    for (int i = 0; i < PLACES; ++i) {
        const bool tray = ModelOfCheckerPlace::isTray(i);
        // Tray places are laid out for the smaller stack art of borne-off checkers, so they take
        // its measured size.
        auto place = std::make_shared<ModelOfCheckerPlace>(
            i, VOofCheckerPlace(i, m_boardSize, tray ? m_bornSize : m_checkerSize));
        const QRectF area = place->checkerPlaceData().checkerPlaceBorder();
        auto hit = std::make_shared<platform::Sprite>();
        hit->setName(QStringLiteral("place%1").arg(i));
        // Invisible; it only gives the place its rectangle (a drop is tested against that).
        hit->graphics().beginFill(0x000000, 0);
        hit->graphics().drawRect(area.x(), area.y(), area.width(), area.height());
        hit->graphics().endFill();
        // Kept out of pointer input so that it does not catch presses meant for checkers.
        hit->setMouseEnabled(false);
        addChild(hit);
        m_places.push_back(std::move(place));
    }
    if (model)
        model->setPlaces(m_places);
    else
        platform::trace("bg", "board view made before the board model was registered");
    buildDoublingCube();
}

void ViewOfGameBoard::measure() {
    // The checker draws its art only on the display: measure it on the module's root.
    auto checker = std::make_shared<ViewOfChecker>(ViewOfChecker::WHITE, m_playBound, m_bornBound);
    auto born = platform::art().create(QStringLiteral("VisualOfCheckerBlackBeared"));
    auto* root = Config::instance().main ? Config::instance().main->asContainer() : nullptr;
    if (root) {
        // Joining the display makes the checker draw its art; before that its width and height
        // have nothing to measure.
        root->addChild(checker);
        root->addChild(born);
    }
    m_checkerSize = QSizeF(checker->width(), checker->height());
    // Covers a missing root, or one not on the display itself: the size is then empty and is read
    // from the bare art.
    if (m_checkerSize.isEmpty()) {
        const auto art = platform::art().create(QStringLiteral("VisualOfCheckerWhite"));
        m_checkerSize = QSizeF(art->width(), art->height());
    }
    m_bornSize = QSizeF(born->width(), born->height());
    if (root) {
        // Both were added for the measuring alone and must not stay visible on the root.
        root->removeChild(checker.get());
        root->removeChild(born.get());
    }
}

void ViewOfGameBoard::buildDoublingCube() {
    const double W = m_boardSize.width();
    const double H = m_boardSize.height();
    m_cubeLabel = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = QStringLiteral("engFont");
    format.size = CUBE_FONT_SIZE;
    format.bold = true;
    format.color = 0x000000;
    format.align = platform::TextAlign::Center;
    m_cubeLabel->setDefaultTextFormat(format);
    m_cubeLabel->setSelectable(false);
    m_cubeLabel->setMouseEnabled(false);
    m_cubeLabel->setText(QStringLiteral("1"));
    m_cubeLabel->setWidth(CUBE_LABEL_WIDTH);
    // Follows the height of the text, so font and text must be set first.
    m_cubeLabel->setHeight(m_cubeLabel->textHeight() + CUBE_LABEL_PADDING);
    // On a board 1000 wide the label starts at 904, which leaves 23 free at its right.
    m_cubeLabel->setPosition(W - CUBE_LABEL_WIDTH - CUBE_LABEL_RIGHT, (H - m_cubeLabel->height()) / 2 + 1);

    // The label stands on the cube, beside the bar of the user's home, where both players see it.
    m_cube = std::make_shared<platform::Sprite>();
    m_cube->setName(QStringLiteral("doublingCube"));
    m_cube->setMouseEnabled(false);
    m_cube->setMouseChildren(false);
    auto face = platform::art().create(CUBE_SYMBOL);
    // Centres the face on the label: a face 63 wide starts 5 to the right of the label's left
    // edge.
    face->setPosition(m_cubeLabel->x() + (CUBE_LABEL_WIDTH - face->width()) / 2,
                      m_cubeLabel->y() + (m_cubeLabel->height() - face->height()) / 2);
    // The face goes in before the label, so the number is drawn over it.
    m_cube->addChild(face);
    m_cube->addChild(m_cubeLabel);
    addChild(m_cube);
}

std::shared_ptr<ModelOfGameBoard> ViewOfGameBoard::boardModel() const {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME);
}

// Throws for an index outside the list, also when the build stopped early and left the list short.
// The callers run inside guarded, which turns this into a report and ends their step.
ModelOfCheckerPlace* ViewOfGameBoard::placeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_places.size())) {
        throw std::out_of_range("no place " + std::to_string(index));
    }
    return m_places[static_cast<size_t>(index)].get();
}

// Being a child of the board is what counts as shown; clearDices tests it before the removal.
bool ViewOfGameBoard::firstRollDiceShown() const {
    return m_firstRollDice && m_firstRollDice->parent() == this;
}

std::shared_ptr<ViewOfChecker> ViewOfGameBoard::newChecker(unsigned color) {
    return std::make_shared<ViewOfChecker>(color, m_playBound, m_bornBound);
}

// ---- Positions

void ViewOfGameBoard::clearPlace(ModelOfCheckerPlace& place) {
    while (place.numCheckers() > 0) {
        if (ViewOfChecker* view = viewOf(place.getChecker())) {
            // Ends a running move first, so it does not go on moving a checker that has left the
            // board.
            platform::tweens().killTweensOf(view);
            if (view->parent() == this) removeChild(view);
        }
        // Comes last, because the view was reached through the place and the place may hold its
        // last owner.
        place.removeChecker();
    }
}

// Replaces the whole position without animation. Each place is emptied and refilled, and the
// virtual board is reset to the same count and colour, so the two agree afterwards.
void ViewOfGameBoard::setNewCheckerAlignment(const QStringList& layout) {
    guarded("ViewOfGameBoard 416", [&] {
        const auto model = boardModel();
        // Thrown before any place is touched, so the old position stays on display.
        if (!model) throw std::logic_error("the board model is not registered");
        if (layout.size() != PLACES) {
            platform::trace("bg",
                            QStringLiteral("board layout has %1 places, not 28; the rest are drawn empty")
                                .arg(layout.size()));
        }
        const CalculatorOfCheckerMovement& calculator = CalculatorOfCheckerMovement::instance();
        for (int i = 0; i < PLACES; ++i) {
            ModelOfCheckerPlace& place = *placeAt(i);
            clearPlace(place);
            // A layout that is too short fills the remaining places with nothing; entries beyond
            // the last place are not read.
            const auto [count, color] =
                i < layout.size() ? parsePlace(layout[i], i) : std::pair<int, unsigned>{0, 0};
            model->virtualBoard().getCheckerPlaceOn(i).resetTo(count, color);
            for (int k = 0; k < count; ++k) {
                auto checker = newChecker(color);
                // Must come before the position is calculated, since the checker draws its art,
                // and so gets its height, on reaching the display.
                addChild(checker);
                if (ModelOfCheckerPlace::isTray(i))
                    checker->changeCheckerVisual(ViewOfChecker::BEARED_CHECKER);
                // Calculated before the checker joins the place: for the third of five, the place
                // still holds two.
                const QPointF at(calculator.calculateCheckerX(*checker, i).value_or(0),
                                 calculator.calculateCheckerY(*checker, i).value_or(0));
                checker->setPosition(at.x(), at.y());
                place.addChecker(checker->asCheckerView());
                // The record needs its place and both coordinates: onRelease measures travel from
                // the current ones, and dragChecker finds the stack through the place.
                checker->checkerData().setPlace(&place);
                checker->checkerData().setCurrentCoordinates(at);
                checker->checkerData().setDestinationCoordinates(at);
                place.arrangeCheckersY();
            }
        }
    });
}

// ---- Moves

void ViewOfGameBoard::makeAMove(int startingIndex, int endingIndex) {
    // Animates the top checker of the starting place. The contents of the places are not changed
    // here; onMoveComplete reads the place that the checker's record names by then.
    guarded("ViewOfGameBoard 646", [&] {
        ModelOfCheckerPlace& start = *placeAt(startingIndex);
        // Called for its range check: a bad target throws before the checker is touched.
        placeAt(endingIndex);
        ViewOfChecker* checker = viewOf(start.getChecker());
        if (!checker) throw std::logic_error("no checker on place " + std::to_string(startingIndex));
        checker->takeCheckerUpOnStage();

        const CalculatorOfCheckerMovement& calculator = CalculatorOfCheckerMovement::instance();
        // Where the calculator gives no value, the checker keeps its present coordinate on that
        // axis.
        const QPointF destination(
            calculator.calculateCheckerX(*checker, endingIndex, true).value_or(checker->x()),
            calculator.calculateCheckerY(*checker, endingIndex, true).value_or(checker->y()));
        checker->checkerData().setDestinationCoordinates(destination);
        // A checker coming back from the tray needs its play art for the whole way. The opposite
        // change waits until the checker has arrived.
        if (startingIndex == CheckerBoard::USER_TRAY)
            checker->changeCheckerVisual(ViewOfChecker::PLAY_CHECKER);
        // An unfinished move or slide would pull the checker against the new tween.
        platform::tweens().killTweensOf(checker);

        const int s = startingIndex;
        const int e = endingIndex;
        // Dragged moves, moves to or from a bar, and moves between the two halves go straight,
        // with the tray exceptions listed. So 13 to 8 is straight, while 8 to 5 stays in one half
        // and follows a curve.
        const bool straight =
            m_dragged || (s > 12 && e < 13 && s != CheckerBoard::USER_TRAY) ||
            (s < 13 && e > 12 && e != CheckerBoard::OPPONENT_TRAY && e != CheckerBoard::USER_TRAY) ||
            ModelOfCheckerPlace::isBar(e) || ModelOfCheckerPlace::isBar(s);
        platform::TweenVars vars;
        vars.x = destination.x();
        vars.y = destination.y();
        if (!straight) vars.bezierControl = calculator.calculateAnchorPoint(*checker, e);
        vars.owner = this;
        // A new layout may discard the checker before the tween ends; a weak pointer lets it go,
        // and the callback then finds nothing.
        const std::weak_ptr<ViewOfChecker> weak = std::static_pointer_cast<ViewOfChecker>(checker->shared());
        vars.onComplete = [this, weak] { onMoveComplete(weak); };

        DiagnosticsSink::reportMessage("P: " + Config::instance().userName + ", SI: " + QString::number(s) +
                                       ", EI: " + QString::number(e) +
                                       " C: " + QString::number(checker->checkerData().color()));
        platform::tweens().to(checker, platform::durations::checkerMove, vars);
    });
}

void ViewOfGameBoard::onMoveComplete(const std::weak_ptr<ViewOfChecker>& weak) {
    guarded("ViewOfGameBoard 818", [&] {
        // Reset before the checker is looked up, so it is cleared even when the checker is gone.
        m_dragged = false;
        const auto checker = weak.lock();
        if (!checker) return;
        VOofChecker& data = checker->checkerData();
        // The destination becomes the new resting point, from which the next release measures its
        // travel.
        data.setCurrentCoordinates(data.destinationCoordinates());
        if (ModelOfCheckerPlace::isTray(data.placeIndex()))
            checker->changeCheckerVisual(ViewOfChecker::BEARED_CHECKER);
        checker->takeCheckerUpOnStage();
        // Done last, with the checker already at its place, so the stack is spaced with it
        // included.
        if (ModelOfCheckerPlace* place = data.place()) place->arrangeCheckersY();
    });
}

// Turns the drop of the selected checker into a move. It needs stored targets and moves left;
// without them it returns and leaves the checker where it is.
void ViewOfGameBoard::dragChecker() {
    guarded("ViewOfGameBoard 699", [&] {
        m_dragged = false;
        const auto model = boardModel();
        if (!model || model->placesToBeHighlighted().empty() || model->amountOfMoves() <= 0) return;
        ICheckerView* selected = model->selectedChecker().get();
        if (!selected || !selected->checkerData().place()) return;
        ModelOfCheckerPlace* from = selected->checkerData().place();
        // A move takes the top checker of the stack, which need not be the selected one when a
        // lower checker was pressed.
        ViewOfChecker* moving = viewOf(from->getChecker());
        if (!moving) return;
        const int start = from->index();
        const QPointF pointer(mouseX(), mouseY());
        // A marker stands at the board's edge, outside its place's drop area: a drop on the
        // marker the player sees counts as a drop on its place.
        std::optional<MoveBody> move;
        // Stops at the first marker under the pointer that yields a move. If none does, the drop
        // is tested against the places below.
        for (size_t i = 0; !move && i < m_markers.size(); ++i) {
            const platform::DisplayObject& marker = *m_markers[i];
            if (QRectF(marker.x(), marker.y(), marker.width(), marker.height()).contains(pointer))
                move = ControllerOfGameBoard::moveForDropOn(*model, start, m_markerPlaces[i]);
        }
        if (!move) move = ControllerOfGameBoard::moveForDrop(*model, start, pointer);
        if (move) {
            // Set before the notification, because makeAMove reads it to choose the straight path.
            m_dragged = true;
            platform::Facade& bus = platform::Facade::getInstance();
            bus.registerCommand<ControllerOfGameBoard>(notes::MAKE_A_MOVE);
            bus.sendNotification(notes::MAKE_A_MOVE, *move);
            // A move the controller refused leaves the checker where it was dropped: put it back.
            if (moving->checkerData().place() != from || moving->parent() != this) return;
            // A refused move runs no tween that would clear the flag, and the next clicked move
            // would wrongly count as dragged.
            m_dragged = false;
        }
        // Reached with no valid target or a refused move. The resting point is unchanged, as only
        // a finished move updates it.
        const QPointF rest = moving->checkerData().currentCoordinates();
        moving->setPosition(rest.x(), rest.y());
        reHighlight();
    });
}

// ---- Highlighting

void ViewOfGameBoard::highlightMove() {
    guarded("ViewOfGameBoard 776", [&] {
        const auto model = boardModel();
        if (!model) return;
        // The old markers leave the display but remain in the pool, from which the loop below
        // takes them again.
        for (const auto& marker : m_markers)
            if (marker->parent() == this) removeChild(marker.get());
        m_markers.clear();
        m_markerPlaces.clear();
        const double H = m_boardSize.height();
        // A copy, so that a listener to the notification below can change the model's list without
        // disturbing this loop.
        const std::vector<HighlightEntry> entries = model->placesToBeHighlighted();
        for (const HighlightEntry& entry : entries) {
            // The user's tray gets no marker on the board; its highlight is asked for by
            // notification.
            if (entry.placeIndex == CheckerBoard::USER_TRAY) {
                platform::Facade::getInstance().sendNotification(notes::HIGHLIGHT_BEAR_PLACE);
                continue;
            }
            const ModelOfCheckerPlace& place = *placeAt(entry.placeIndex);
            // Markers are made once and reused: hovering is frequent and each one is the same art.
            if (m_markerPool.size() <= m_markers.size()) {
                auto made = platform::art().create(HIGHLIGHT_SYMBOL);
                made->setMouseEnabled(false);
                made->setMouseChildren(false);
                m_markerPool.push_back(made);
            }
            // The number of markers in use is the index of the next free one: with two in use, the
            // third of the pool is taken.
            const std::shared_ptr<platform::DisplayObject> marker = m_markerPool[m_markers.size()];
            // Centres the marker on the checker column: a checker 60 wide and a marker 50 wide
            // shift it by 5.
            const double mx = place.checkerPlaceData().placeCoordinates().x() +
                              (m_checkerSize.width() - marker->width()) / 2;
            // Places below 13 are on the bottom edge: a height of 600 and a marker of 20 give y
            // 571. The others get y 3.
            const double my = entry.placeIndex < 13 ? H - marker->height() - MARKER_BOTTOM_GAP : MARKER_TOP_Y;
            marker->setPosition(mx, my);
            addChild(marker);
            m_markers.push_back(marker);
            // Stays aligned with the marker list, since dragChecker uses one index for both.
            m_markerPlaces.push_back(entry.placeIndex);
        }
    });
}

void ViewOfGameBoard::unHighlightMove() {
    guarded("ViewOfGameBoard 797", [&] {
        // Clears the targets themselves and not just their markers, so a press finds none until a
        // checker is hovered again.
        if (const auto model = boardModel()) model->placesToBeHighlighted().clear();
        for (const auto& marker : m_markers)
            if (marker->parent() == this) removeChild(marker.get());
        m_markers.clear();
        m_markerPlaces.clear();
        platform::Facade::getInstance().sendNotification(notes::UNHIGHLIGHT_BEAR_PLACE);
    });
}

// Drops the old targets and asks again for the checker last recorded as hovered, so the highlights
// match the position after a change. With no hovered checker they stay cleared.
void ViewOfGameBoard::reHighlight() {
    guarded("ViewOfGameBoard 832", [&] {
        unHighlightMove();
        const auto model = boardModel();
        if (!model) return;
        const std::shared_ptr<ICheckerView> hovered = model->hoveredChecker();
        if (!hovered) return;
        ViewOfChecker* view = viewOf(hovered.get());
        const bool pointerOver = view && view->isPointerOver();
        // While moves remain, the pointer need not be on the checker. With none left, it must be.
        if (pointerOver || model->amountOfMoves() != 0) {
            MediatorOfCheckers::instance().actOn(MediatorOfCheckers::MOUSE_IS_ON_CHECKER,
                                                 &hovered->checkerData());
        }
    });
}

void ViewOfGameBoard::checkForReHighlighting() {
    reHighlight();
}

// Finds a checker of the user already under a resting pointer, which need not send a new
// mouseOver. It then repeats the steps of an accepted hover: record the checker, listen for the
// exit, ask for targets. The first match ends the search.
void ViewOfGameBoard::checkForAutoRollHighlight() {
    const auto model = boardModel();
    const auto game = gameModel();
    if (!model || !game) return;
    const unsigned user = game->currentUser()->color();
    for (const auto& place : m_places) {
        for (int k = 0; k < place->numCheckers(); ++k) {
            ViewOfChecker* view = viewOf(&place->getCheckerAt(k));
            if (!view || view->checkerData().color() != user || !view->isPointerOver()) continue;
            model->setHoveredChecker(view->asCheckerView());
            view->registerMouseOutEvent();
            MediatorOfCheckers::instance().actOn(MediatorOfCheckers::MOUSE_IS_ON_CHECKER,
                                                 &view->checkerData());
            return;
        }
    }
}

// ---- Dice

void ViewOfGameBoard::playRollSound() {
    link::SChannel::instance(link::ModuleId::BackgammonGame)
        .playSound(link::Sounds::instance(link::ModuleId::BackgammonGame).rollSound());
}

// The main dice fade and stay on the board for reuse, while the first-roll group is taken off at
// once.
void ViewOfGameBoard::clearDices() {
    m_dice->HideDices(platform::durations::diceClearFade);
    if (firstRollDiceShown()) removeChild(m_firstRollDice.get());
}

// The user's dice come up from the bottom edge in the right half, the opponent's down from the top
// edge in the left half. On a board 600 high the rise is 300, so both land within 50 of the
// middle.
void ViewOfGameBoard::drawDices(bool isCurrentUser) {
    guarded("ViewOfGameBoard 451", [&] {
        const auto model = boardModel();
        if (!model) throw std::logic_error("the board model is not registered");
        clearDices();
        playRollSound();
        addChild(m_dice);
        const double W = m_boardSize.width();
        const double H = m_boardSize.height();
        const int rise = static_cast<int>(H / 2);
        if (isCurrentUser) {
            m_dice->setPosition(W * 3 / 4, H);
            m_dice->DiceRoll({model->dice1(), model->dice2()}, -rise);
        } else {
            m_dice->setPosition(W / 4, 0);
            m_dice->DiceRoll({model->dice1(), model->dice2()}, rise);
        }
    });
}

void ViewOfGameBoard::drawDicesFirstRoll(bool /*flag*/) {
    guarded("ViewOfGameBoard 483", [&] {
        const auto model = boardModel();
        if (!model) throw std::logic_error("the board model is not registered");
        playRollSound();
        // Needed because clearDices takes this group off the board.
        addChild(m_firstRollDice);
        addChild(m_dice);
        addChild(m_firstRollDice);
        const double W = m_boardSize.width();
        const double H = m_boardSize.height();
        const int rise = static_cast<int>(H / 2);
        // Each group rolls a single die, which ends 90 left of its origin. On a board 1000 wide
        // the clips therefore come to x 730 and 210.
        m_dice->setPosition(W * 3 / 4 + 70, H);
        m_dice->DiceRoll({model->dice1()}, -rise);
        m_firstRollDice->setPosition(W / 4 + 50, 0);
        m_firstRollDice->DiceRoll({model->dice2()}, rise);
    });
}

void ViewOfGameBoard::removeDices() {
    guarded("ViewOfGameBoard 498", [&] { clearDices(); });
}

// ---- Other operations

void ViewOfGameBoard::updateDoublingCube(int value) {
    guarded("ViewOfGameBoard 429", [&] { m_cubeLabel->setText(QString::number(value)); });
}

// Gives each checker on the board the stored bounds again, whatever the game type, which also
// returns it to the play bound.
void ViewOfGameBoard::changeBoardView(unsigned /*gameType*/) {
    for (const auto& child : children())
        if (auto* checker = dynamic_cast<ViewOfChecker*>(child.get()))
            checker->editBounds(m_playBound, m_bornBound);
}

void ViewOfGameBoard::changeCheckersAlphas(const std::vector<CalculatorOfCheckerMovement::StackRow>& /*rows*/,
                                           int /*place*/) {}

// Stops checker tweens and leaves those of the dice running. A stopped checker stays where the
// tween had brought it.
void ViewOfGameBoard::killTweens() {
    try {
        DiagnosticsSink::reportMessage(QStringLiteral("Killing Checker Tweens..."));
        for (const auto& child : children())
            if (dynamic_cast<ViewOfChecker*>(child.get())) platform::tweens().killTweensOf(child.get());
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString());
    }
}

}  // namespace bg
