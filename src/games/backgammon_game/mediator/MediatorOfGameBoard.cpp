/*
 * Forwards board notifications to the board view, one branch for each kind of change. The helpers
 * above the class unpack the bodies, so a wrong type becomes a trace, a default value or no action
 * before it reaches the view. The mediator holds no board state of its own; checker alphas come
 * from the movement calculator and the game type from the game model at the moment they are
 * needed. Two direct methods let code that holds the mediator reach the view without the bus.
 */
#include "games/backgammon_game/mediator/MediatorOfGameBoard.h"

#include "games/backgammon_game/calculations/CalculatorOfCheckerMovement.h"
#include "games/backgammon_game/controller/MoveBody.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {

const QString ROLL_BUTTON_CLICKED = QStringLiteral("GameBoardViewRollButtonClicked");
const QString CHANGE_DICE_ALPHA = QStringLiteral("BGGameMediatorOfGameBoardChangeDiceAlpha");
const QString CHECK_FOR_AUTO_ROLL_HIGHLIGHT =
    QStringLiteral("BGGameMediatorOfGameBoardCheckForAutoRollHighlight");

// A board layout body; anything else is traced and read as no position.
const QStringList* layoutOf(const platform::Notification& n) {
    if (const QStringList* layout = n.bodyAs<QStringList>()) return layout;
    platform::trace("bg", n.name() + ": the body is not a board layout, ignored");
    return nullptr;
}

// The dice names carry a flag; a missing or other body counts as false (the opponent's roll).
bool flagOf(const platform::Notification& n) {
    return n.bodyOr<bool>(false);
}

// The cube value; a body that is not an integer counts as 0.
int integerOf(const platform::Notification& n) {
    // A body is read only as the exact type it was stored with, so each numeric type is tried in
    // turn. A double loses its fraction: 4.0 gives 4 and 2.9 gives 2.
    if (const int* value = n.bodyAs<int>()) return *value;
    if (const unsigned* value = n.bodyAs<unsigned>()) return static_cast<int>(*value);
    if (const double* value = n.bodyAs<double>()) return static_cast<int>(*value);
    return 0;
}

}  // namespace

// The base class is initialised first, so view.get() is read before the pointer is moved into
// m_view. The base gets a plain pointer, while m_view shares ownership and keeps the view alive as
// long as the mediator.
MediatorOfGameBoard::MediatorOfGameBoard(std::shared_ptr<ViewOfGameBoard> view)
    : platform::Mediator(NAME, view.get()), m_view(std::move(view)) {}

MediatorOfGameBoard::~MediatorOfGameBoard() = default;

QStringList MediatorOfGameBoard::listNotificationInterests() const {
    return {ROLL_BUTTON_CLICKED,           notes::UPDATE_INFO,
            notes::HIGHLIGHT_MOVE,         notes::UNHIGHLIGHT_MOVE,
            notes::BOARD_MAKE_A_MOVE,      notes::BOARD_MAKE_A_MOVE_DRAG,
            notes::CHANGE_CHECKERS_ALPHAS, notes::DROW_DICES,
            notes::DRAW_DICES_FIRST_ROLL,  CHANGE_DICE_ALPHA,
            notes::RESTORE_BOARD_STATE,    notes::UPDATE_DOUBLING_CUBE,
            notes::REMOVE_DICES,           notes::CHECK_FOR_REHIGHLIGHTING,
            CHECK_FOR_AUTO_ROLL_HIGHLIGHT, notes::CHANGE_BOARD_VIEW};
}

void MediatorOfGameBoard::handleNotification(const platform::Notification& n) {
    // With no view, every notification is dropped without a trace.
    if (!m_view) return;
    ViewOfGameBoard& view = *m_view;
    const QString& name = n.name();
    if (name == notes::UPDATE_INFO || name == notes::RESTORE_BOARD_STATE) {
        // An ordinary update and a restore are handled alike: the whole layout is passed to the
        // view. With a wrong body the checkers stay as they are.
        if (const QStringList* layout = layoutOf(n)) view.setNewCheckerAlignment(*layout);
    } else if (name == notes::HIGHLIGHT_MOVE) {
        view.highlightMove();
    } else if (name == notes::UNHIGHLIGHT_MOVE) {
        view.unHighlightMove();
    } else if (name == notes::BOARD_MAKE_A_MOVE) {
        // The indices are passed on unchecked; whether the move is legal must be settled before
        // this notification is sent.
        if (const MoveBody* move = n.bodyAs<MoveBody>())
            view.makeAMove(move->startingIndex, move->endingIndex);
        else
            platform::trace("bg", name + ": no move in the body, ignored");
    } else if (name == notes::BOARD_MAKE_A_MOVE_DRAG) {
        // No body is read here: the view works out the move from its own drag.
        view.dragChecker();
    } else if (name == notes::CHANGE_CHECKERS_ALPHAS) {
        if (const MoveBody* move = n.bodyAs<MoveBody>()) {
            const CalculatorOfCheckerMovement& calculator = CalculatorOfCheckerMovement::instance();
            // A move without a colour is calculated as colour 0.
            const unsigned color = move->color.value_or(0);
            // A move alters the stacks at both of its ends, so each place gets its own
            // calculation: for a move from 13 to 8, place 8 is updated first and then 13.
            view.changeCheckersAlphas(calculator.calculateCheckerAlphaChange(move->endingIndex, color),
                                      move->endingIndex);
            view.changeCheckersAlphas(calculator.calculateCheckerAlphaChange(move->startingIndex, color),
                                      move->startingIndex);
        }
    } else if (name == notes::DROW_DICES) {
        view.drawDices(flagOf(n));
    } else if (name == notes::DRAW_DICES_FIRST_ROLL) {
        view.drawDicesFirstRoll(flagOf(n));
    } else if (name == notes::UPDATE_DOUBLING_CUBE) {
        view.updateDoublingCube(integerOf(n));
    } else if (name == notes::REMOVE_DICES) {
        view.removeDices();
    } else if (name == notes::CHECK_FOR_REHIGHLIGHTING) {
        view.checkForReHighlighting();
    } else if (name == CHECK_FOR_AUTO_ROLL_HIGHLIGHT) {
        view.checkForAutoRollHighlight();
    } else if (name == notes::CHANGE_BOARD_VIEW) {
        // The model is looked up on each notification, not stored, so a model registered later is
        // still found. Without one the view receives 0, which is none of the RuleEnum values 1 to
        // 3.
        const auto game = facade().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
        view.changeBoardView(game ? game->gameType() : 0);
    }
}

// Makes the same view call as UPDATE_INFO, but synchronously and with a typed layout, so no body
// has to be unpacked.
void MediatorOfGameBoard::setNewCheckerAlignment(const QStringList& position) {
    if (m_view) m_view->setNewCheckerAlignment(position);
}

// Lets the holder of the mediator stop the board's running animations directly, as no notification
// handled above does this. Without a view it does nothing.
void MediatorOfGameBoard::killTweens() {
    if (m_view) m_view->killTweens();
}

}  // namespace bg
