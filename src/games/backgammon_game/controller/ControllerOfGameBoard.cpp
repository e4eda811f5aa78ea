/*
 * Applies checker moves to the board and works out where a hovered checker may go. Two boards are
 * kept in step: the virtual one, which the rules read, and the shown places, which hold the views;
 * defineNewBoard() changes both. The user's own moves are checked against the rules, recorded and
 * can be undone, while moves of the opponent or for a guest are replayed as they come. A hover
 * fills the target list that a later drop reads, so the list has to belong to the checker being
 * dropped. The model pointers are set only while execute() runs, and the private methods rely on
 * them.
 */
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/calculations/DieStep.h"
#include "games/backgammon_game/calculations/HighlightWalk.h"
#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/controller/PipsBody.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/bus/ProxyHandle.h"

namespace bg {

namespace {

// The user's tray showing this many means every checker is off.
constexpr int ALL_CHECKERS = 15;
// Places 1 to 6 are the user's home, so an index below this one marks a hit made at home.
constexpr int FIRST_OUTSIDE_HOME = 7;

// Bearing off can overshoot: a checker on 3 played with a 5 ends at -2, which is no place on the
// board and stands for the tray.
int trayIfOff(int end) {
    return end <= 0 ? CheckerBoard::USER_TRAY : end;
}

// Accepts either body type that carries a start and an end. Anything else is traced and gives
// nullopt, and execute() then drops the request.
std::optional<MoveBody> moveRequestOf(const platform::Notification& n) {
    if (const MoveBody* body = n.bodyAs<MoveBody>()) return *body;
    if (const DieStep* step = n.bodyAs<DieStep>())
        return MoveBody{step->startingIndex, step->endingIndex, {}, {}};
    platform::trace("bg", n.name() + ": move request without startingIndex and endingIndex");
    return std::nullopt;
}

// The checker input sends a const pointer: tried first, as each miss costs a type compare.
const VOofChecker* checkerOf(const platform::Notification& n) {
    if (const VOofChecker* const* ptr = n.bodyAs<const VOofChecker*>()) return *ptr;
    if (VOofChecker* const* ptr = n.bodyAs<VOofChecker*>()) return *ptr;
    if (const VOofChecker* value = n.bodyAs<VOofChecker>()) return value;
    return nullptr;
}

}  // namespace

void ControllerOfGameBoard::execute(const platform::Notification& notification) {
    const QString& name = notification.name();
    platform::Facade& bus = platform::Facade::getInstance();
    // Fetched on every hover: the handles look the models up again only after a proxy change.
    static const platform::ProxyHandle<ModelOfGameBoard> boardModel(ModelOfGameBoard::NAME);
    static const platform::ProxyHandle<ModelOfGame> gameModel(ModelOfGame::NAME);
    // The senders name the hover's requests by these very strings: the text's place tells them
    // apart before any compare of the units.
    const auto is = [&name](const QString& request) {
        // Copies of a QString share their text until one is changed, so equal pointers and sizes
        // prove equality. Equal text stored elsewhere is still found by the full compare.
        return (name.data_ptr().data() == request.data_ptr().data() && name.size() == request.size()) ||
               name == request;
    };
    const bool isHighlight = is(HIGHLIGHT);
    const bool isUnhighlight = !isHighlight && is(UNHIGHLIGHT);
    const bool isHover = isHighlight || isUnhighlight;
    // The hover's two requests are done with the models before their one send, so a borrowed
    // pointer does (a share costs more than the rest of the request); the moves send between
    // their reads, so they hold the models for the run.
    std::shared_ptr<ModelOfGameBoard> board;
    std::shared_ptr<ModelOfGame> game;
    if (isHover) {
        m_board = boardModel.peek();
        m_game = gameModel.peek();
    } else {
        board = boardModel.get();
        game = gameModel.get();
        m_board = board.get();
        m_game = game.get();
    }
    // Clears the pointers on every way out, an exception included, so no call after the run can
    // use a model that has since gone. It is declared after the two shares and so is destroyed
    // before they let go.
    struct EndOfRun {
        ControllerOfGameBoard& self;
        ~EndOfRun() {
            self.m_board = nullptr;
            self.m_game = nullptr;
            self.m_undone.reset();
        }
    } endOfRun{*this};
    if (!m_board || !m_game) {
        platform::trace("bg", name + " ignored: the board or the game model is not registered");
        return;
    }

    if (isHighlight) {
        // Without a checker in the body the list stays as it was, but the view is still notified.
        if (const VOofChecker* checker = checkerOf(notification)) {
            definePossibleCheckerPlacesToBeHighlighted(checker->placeIndex(), checker->color());
        }
        bus.sendNotification(notes::HIGHLIGHT_MOVE);
    } else if (isUnhighlight) {
        m_board->placesToBeHighlighted().clear();
        bus.sendNotification(notes::UNHIGHLIGHT_MOVE);
    } else if (name == MAKE_A_MOVE) {
        if (const auto move = moveRequestOf(notification)) makeAMove(move->startingIndex, move->endingIndex);
    } else if (name == MAKE_A_MOVE_OF_OPPONENT) {
        if (const auto move = moveRequestOf(notification)) {
            makeAMoveOfOpponent(move->startingIndex, move->endingIndex);
        }
    } else if (name == MAKE_A_MOVE_FOR_GUEST) {
        if (const auto move = moveRequestOf(notification))
            makeAMoveForGuest(move->startingIndex, move->endingIndex);
    } else if (name == UNDO_A_MOVE) {
        undoAMove();
    }
}

// Reads m_game without a test, so it may be called only during a run of execute().
unsigned ControllerOfGameBoard::userColor() const {
    return m_game->currentUser()->color();
}

unsigned ControllerOfGameBoard::opponentColor() const {
    return m_game->opponentUser()->color();
}

// ---- Highlighting

const QString& ControllerOfGameBoard::defineActionOn(int place) const {
    // The opponent's colour is tested before the trays, so a place that shows it is a hit whatever
    // its index.
    if (CheckerBoard::isValidIndex(place) &&
        m_board->virtualBoard().getCheckerPlaceOn(place).color() == opponentColor()) {
        return ACTION_KILL;
    }
    if (place == CheckerBoard::OPPONENT_TRAY || place == CheckerBoard::USER_TRAY) return ACTION_BEAR;
    return ACTION_MOVE;
}

// Rebuilds the target list for a checker on place s. Each early return leaves the list empty,
// which means the checker can't be played; the trace keeps the reason where one is noted.
void ControllerOfGameBoard::definePossibleCheckerPlacesToBeHighlighted(int s, unsigned color) {
    static_assert(CalculatorOfShortcutMoves::MAX_DOUBLE_STEPS <= HighlightTrace::MAX_DISTANCES,
                  "the trace keeps every distance of a roll");
    ModelOfGameBoard& board = *m_board;
    HighlightTrace& trace = board.highlightTrace();
    trace.clear();
    // The list is this checker's alone: targets an earlier hover left would let the press that
    // follows play this checker to them.
    std::vector<HighlightEntry>& list = board.placesToBeHighlighted();
    list.clear();
    if (s < 1 || s > CheckerBoard::USER_BAR) {
        // Only a checker on a point or the user's bar can be hovered for a move.
        trace.cannotMove(s);
        return;
    }
    // The bar is counted on the shown places, while the rule checks below read the virtual board.
    const int onBar = board.shownCount(CheckerBoard::USER_BAR);
    if (onBar >= 1 && s != CheckerBoard::USER_BAR) {
        trace.barFirst();
        return;
    }
    if (board.amountOfMoves() <= 0) return;

    const std::vector<int> distances = CalculatorOfShortcutMoves::instance().evaluateAmuntOfPlacesInAction();
    const HighlightWalk::Turn turn{s, onBar, board.isDouble(), board.isDice1Played(), board.isDice2Played(),
                                  board.dice1(), board.dice2()};
    const int length = static_cast<int>(distances.size());
    Rule& rule = Rule::instance();
    // Bit i tells whether the rule allowed distances[i]. With the first and third allowed it is 1
    // + 4 = 5.
    std::uint32_t answers = 0;
    // The walk asks the first callback about a distance and passes targets to the last one. An
    // entry keeps its distance d as well as its place, because a tray target alone doesn't tell
    // which distance leads there.
    HighlightWalk::run(
        turn, distances.data(), length,
        [&](int i, int d) {
            const bool allowed = rule.checkRule(board.movesForUndo(), s, d, board.virtualBoard(), color,
                                                turn.isPair, false, false, false, true);
            // The bound keeps the shift defined: shifting a 32-bit value by 32 or more is
            // undefined behaviour.
            if (allowed && i < 32) answers |= 1u << i;
            return allowed;
        },
        [](HighlightWalk::Step, int, int) {},
        [&](int t, int d) { list.push_back(HighlightEntry{t, defineActionOn(t), d, s}); });
    trace.walked(turn, board.amountOfMoves(), distances.data(), length, answers);

    // Several distances can bear the same checker off: from 2, both a 5 and a 6 end past the
    // board. Such a list is the one worth logging.
    const auto trays = std::count_if(list.begin(), list.end(), [](const HighlightEntry& e) {
        return e.placeIndex == CheckerBoard::USER_TRAY;
    });
    if (trays < 2) return;
    // One report per starting place. The lists already logged are searched by their first entry's
    // start, and roll and accept empty that log for the next turn.
    const bool reported = std::any_of(
        board.loggedData().begin(), board.loggedData().end(),
        [s](const std::vector<HighlightEntry>& l) { return !l.empty() && l.front().stIndex == s; });
    if (!reported) {
        DiagnosticsSink::reportMessage("SPECIAL HIGHTLIGHT LOG::" + trace.text());
        board.loggedData().push_back(list);
    }
}

// ---- Click and drop

std::optional<int> ControllerOfGameBoard::dieForClick(const ModelOfGameBoard& board, int place,
                                                      bool preferSmaller) {
    // With one die played the other is returned without a rule check, and with both played there
    // is nothing to return.
    const bool played1 = board.isDice1Played();
    const bool played2 = board.isDice2Played();
    if (played1 && played2) return std::nullopt;
    if (played1) return board.dice2();
    if (played2) return board.dice1();
    const int larger = std::max(board.dice1(), board.dice2());
    const int smaller = std::min(board.dice1(), board.dice2());
    const int first = preferSmaller ? smaller : larger;
    const int second = preferSmaller ? larger : smaller;
    // Only the preferred die is checked. With 5 and 3 rolled and the larger preferred, a refused 5
    // gives 3 unchecked; makeAMove() still judges it before anything moves.
    const bool allowed = Rule::instance().checkRule(board.movesForUndo(), place, first, board.virtualBoard(),
                                                    board.userColor(), board.isDouble());
    return allowed ? first : second;
}

std::optional<MoveBody> ControllerOfGameBoard::moveForDrop(const ModelOfGameBoard& board, int startingIndex,
                                                           QPointF point) {
    // Reads the targets the last hover left and doesn't consult the rules again.
    if (board.amountOfMoves() <= 0) return std::nullopt;
    // A target whose own half holds the point wins over one whose strip only reaches into it.
    for (const bool ownHalfOnly : {true, false}) {
        for (const HighlightEntry& entry : board.placesToBeHighlighted()) {
            const ModelOfCheckerPlace* target = board.place(entry.placeIndex);
            // A target whose shown place doesn't exist can't be hit by the point and is passed
            // over.
            if (!target) continue;
            const VOofCheckerPlace& area = target->checkerPlaceData();
            // The end is computed from the distance, not from the target's index, so bearing off
            // from 4 with a 6 gives -2 and makeAMove() can tell which die was used.
            if ((ownHalfOnly ? area.ownHalf() : area.checkerPlaceBorder()).contains(point))
                return MoveBody{startingIndex, startingIndex - entry.dice, {}, entry.action};
        }
    }
    return std::nullopt;
}

std::optional<MoveBody> ControllerOfGameBoard::moveForDropOn(const ModelOfGameBoard& board, int startingIndex,
                                                             int placeIndex) {
    if (board.amountOfMoves() <= 0) return std::nullopt;
    // The first entry for the place wins. If the tray is listed for both a 5 and a 6, the one the
    // walk reported first is played.
    for (const HighlightEntry& entry : board.placesToBeHighlighted())
        if (entry.placeIndex == placeIndex)
            return MoveBody{startingIndex, startingIndex - entry.dice, {}, entry.action};
    return std::nullopt;
}

// ---- Moves

bool ControllerOfGameBoard::userCanBearOff() const {
    return !m_board->virtualBoard().hasColorOutsideHome(userColor());
}

// Has two modes: a checked move of the user (isMove), or one step of an undo, where isUndoKilled
// marks a hit checker coming back from the bar. For a move, e may be 0 or less when bearing off,
// so only s must be a valid index.
void ControllerOfGameBoard::makeAMove(int s, int e, bool isMove, bool isUndoKilled) {
    ModelOfGameBoard& board = *m_board;
    if (!CheckerBoard::isValidIndex(s)) {
        platform::trace("bg", "move from place " + QString::number(s) + " refused: outside 0..27");
        return;
    }
    const unsigned user = userColor();
    if (!isMove) {
        // One step of an undo: no rule check, no hits, no record.
        board.setIsAbleToBearOff(userCanBearOff());
        sendNotification(notes::ENABLE_UNDO);
        // The steps are given back once, with the mover's return; a hit checker's return costs
        // nothing. The distance comes from the record because the tray index passed as s has lost
        // it: a move from 3 to -2 gives back 5.
        if (!isUndoKilled && m_undone) {
            moveUpdate("undo", m_undone->startingIndex - m_undone->endingIndex,
                       m_undone->amountOfMovesPlayed);
        }
        sendNotification(notes::BOARD_MAKE_A_MOVE, MoveBody{s, e, user, {}});
        defineNewBoard(s, e, isUndoKilled ? opponentColor() : user);
        finishMove(s, e);
        return;
    }

    // A move needs a step left; a move of more steps than are left can bring the count below 0.
    if (board.amountOfMoves() <= 0) return;
    // The rules judge the distance only; the checker must be there.
    const CheckerPlace& start = board.virtualBoard().getCheckerPlaceOn(s);
    if (start.numCheckers() == 0 || start.color() != user) return;
    // A checker of the user on the bar enters before any other moves.
    if (s != CheckerBoard::USER_BAR &&
        board.virtualBoard().getCheckerPlaceOn(CheckerBoard::USER_BAR).numCheckers() > 0) {
        platform::trace("bg",
                        "move from place " + QString::number(s) + " refused: a checker waits on the bar");
        return;
    }
    // Clicks and drops play a die, the sum or steps of a double; any other distance is no move.
    const std::vector<int> distances = CalculatorOfShortcutMoves::instance().evaluateAmuntOfPlacesInAction();
    // The end has to carry the full distance. With 5 and 6 rolled, a checker on 3 borne off with
    // end 0 would be a distance of 3 and would be turned away, while -2 passes as the 5.
    if (std::find(distances.begin(), distances.end(), s - e) == distances.end()) return;
    board.setIsAbleToBearOff(userCanBearOff());
    if (!Rule::instance().checkRule(board.movesForUndo(), s, s - e, board.virtualBoard(), user,
                                    board.isDouble())) {
        return;
    }
    const std::vector<DieStep> steps = CalculatorOfShortcutMoves::instance().cutIntoMoves(s, e);
    // The raw end e goes into the record, while the boards and the view get f, which is always a
    // place.
    const int f = trayIfOff(e);

    // The number of steps is what the move costs and what an undo returns.
    MoveRecord record{s, e, static_cast<int>(steps.size()), false, {}, steps};
    const unsigned opponent = opponentColor();
    bool homeHit = false;
    // Hits go first, so the hit checker's animation starts before the mover's.
    for (const DieStep& step : steps) {
        const int at = step.endingIndex;
        // Intermediate stops count too: a move played as several steps can hit on more than one of
        // them, and each hit is recorded for the undo.
        if (!Rule::instance().checkForKill(at, board.virtualBoard(), opponent)) continue;
        record.killedIndexes.push_back(KilledIndex{at, CheckerBoard::OPPONENT_BAR});
        record.killed = true;
        // Sent before the boards change, so a view that handles it at once still finds the checker
        // on its old place.
        sendNotification(notes::BOARD_MAKE_A_MOVE, MoveBody{at, CheckerBoard::OPPONENT_BAR, {}, {}});
        defineNewBoard(at, CheckerBoard::OPPONENT_BAR, opponent);
        if (at < FIRST_OUTSIDE_HOME) homeHit = true;
    }
    sendNotification(notes::ENABLE_UNDO);
    // Recorded before finishMove(), whose sends can run the whole accept: the list must hold this
    // move by then.
    board.movesForUndo().push_back(record);
    moveUpdate("move", s - e, record.amountOfMovesPlayed);
    sendNotification(notes::BOARD_MAKE_A_MOVE, MoveBody{s, f, user, {}});
    defineNewBoard(s, f, user);
    // Set after the mover has been put on the virtual board, as the flag goes on the checker found
    // at the last step's end.
    if (homeHit) {
        const int last = steps.empty() ? f : steps.back().endingIndex;
        if (Checker* mover = board.virtualBoard().getCheckerPlaceOn(last).getChecker())
            mover->isHomeKiller = true;
    }
    finishMove(s, f);
}

// Runs after a user's move and after each step of an undo. It brings the buttons, the highlighting
// and the pip counts in line with the boards, so it has to come after moveUpdate() and
// defineNewBoard().
void ControllerOfGameBoard::finishMove(int s, int f) {
    ModelOfGameBoard& board = *m_board;
    sendNotification(notes::CHANGE_CHECKERS_ALPHAS, MoveBody{s, f, userColor(), {}});
    // Handled at once: with auto-confirm the whole accept runs inside this send.
    if (board.amountOfMoves() == 0) {
        sendNotification(m_game->currentUser()->autoConfirm() ? notes::BUTTONS_ACCEPT_CLICKED
                                                              : notes::ENABLE_ACCEPT);
    } else {
        sendNotification(notes::DISABLE_ACCEPT);
    }
    // With the count back at its starting value there is nothing left to take back.
    if (board.amountOfMoves() == board.initialAmountOfMoves()) sendNotification(notes::DISABLE_UNDO);
    // With all 15 checkers off, the turn can be accepted even if steps are left. It has to follow
    // the disabling above, or it would be overruled.
    if (board.shownCount(CheckerBoard::USER_TRAY) == ALL_CHECKERS) sendNotification(notes::ENABLE_ACCEPT);
    sendNotification(notes::CHECK_FOR_REHIGHLIGHTING);
    calculatePIPS();
}

void ControllerOfGameBoard::undoAMove() {
    ModelOfGameBoard& board = *m_board;
    // Undoing with no recorded move does nothing.
    if (board.movesForUndo().empty()) return;
    // Taken off the list first, so whatever the steps ask of the turn (the re-highlight) no
    // longer sees the move being undone.
    const MoveRecord record = board.movesForUndo().back();
    board.movesForUndo().pop_back();
    // Hands the record to makeAMove(), which takes the distance and the step count from it.
    m_undone = record;
    // The mover leaves before the hit checkers return. After 8 to 5 with a hit, it goes from 5 to
    // 8 and only then does the bar refill 5; the other way round, place 5 would hold both colours
    // and the wrong checker could be taken off it.
    makeAMove(trayIfOff(record.endingIndex), record.startingIndex, false);
    if (record.killed) {
        for (const KilledIndex& hit : record.killedIndexes) {
            makeAMove(CheckerBoard::OPPONENT_BAR, hit.startingIndex, false, true);
        }
    }
    m_undone.reset();
    // Only the undo of a move that hit touches the home-killer flag.
    if (!record.killed) return;
    if (Checker* mover = board.virtualBoard().getCheckerPlaceOn(record.startingIndex).getChecker()) {
        mover->isHomeKiller = false;
        // The flag is rebuilt from the move now last in the list: it comes back only if that move
        // hit on a place below 7.
        if (!board.movesForUndo().empty()) {
            const MoveRecord& before = board.movesForUndo().back();
            const bool homeHit =
                std::any_of(before.killedIndexes.begin(), before.killedIndexes.end(),
                            [](const KilledIndex& k) { return k.startingIndex < FIRST_OUTSIDE_HOME; });
            if (before.killed && homeHit) mover->isHomeKiller = true;
        }
    }
}

// Books n steps, off the count for a move and back onto it for an undo, then derives both played
// flags from the new count. The distance in dice matters only when one step of a non-double is
// left.
void ControllerOfGameBoard::moveUpdate(const QString& moveType, int dice, int n) {
    ModelOfGameBoard& board = *m_board;
    const bool isMove = moveType == QLatin1String("move");
    const int before = board.amountOfMoves();
    const int m = isMove ? before - n : before + n;
    board.setAmountOfMoves(m);
    DiagnosticsSink::reportMessage("AmountOfMovesUpdate:" + QString::number(before) + (isMove ? "-" : "+") +
                                   QString::number(n) + "=" + QString::number(m));

    const bool isPair = board.isDouble();
    // Both flags stay true when no step is left, or when the count has gone below 0.
    bool played1 = true;
    bool played2 = true;
    // The turn started with a single step and it is still unplayed. On a non-double neither die is
    // marked, since either may be the one to play.
    if (m == 1 && board.initialAmountOfMoves() == 1) {
        played1 = isPair;
        played2 = false;
    } else if (m == 1) {
        if (isPair) {
            played2 = false;
        } else {
            // With 6 and 4 rolled, playing the 4 leaves the first die free and marks the second.
            // Undoing that 4 after both were played marks the first instead, as the 6 is still
            // used.
            played1 = (isMove && dice == board.dice1()) || (!isMove && dice == board.dice2());
            played2 = !played1;
        }
    } else if (m == 2) {
        // Two steps left are half of a double, so its first die counts as played; on a non-double
        // both dice are still free.
        played1 = isPair;
        played2 = false;
    } else if (m == 3 || m == 4) {
        // Counts of 3 and 4 belong to a double. Its first die is spent only after two steps, so at
        // 3 both still show as free.
        played1 = false;
        played2 = false;
    }
    board.setIsDice1Played(played1);
    board.setIsDice2Played(played2);
}

// Moves one checker from s to e on both boards. Each board is handled by itself: a start place
// empty on one of them leaves only that board unchanged. An index outside the range changes
// neither.
void ControllerOfGameBoard::defineNewBoard(int s, int e, unsigned color) {
    if (!CheckerBoard::isValidIndex(s) || !CheckerBoard::isValidIndex(e)) {
        platform::trace("bg",
                        "step " + QString::number(s) + "/" + QString::number(e) + " ignored: outside 0..27");
        return;
    }
    CheckerBoard& board = m_board->virtualBoard();
    CheckerPlace& from = board.getCheckerPlaceOn(s);
    if (from.numCheckers() > 0) {
        // Ownership passes from the old place to the new one, so the checker object and its flags
        // travel along.
        std::unique_ptr<Checker> checker = from.removeChecker();
        board.getCheckerPlaceOn(e).addChecker(color, std::move(checker));
    }
    ModelOfCheckerPlace* shownFrom = m_board->place(s);
    ModelOfCheckerPlace* shownTo = m_board->place(e);
    // Nothing is shown to move until both shown places exist.
    if (shownFrom && shownTo && shownFrom->numCheckers() > 0) {
        // The end place's stack is laid out when the view's animation ends.
        std::shared_ptr<ICheckerView> view = shownFrom->removeChecker();
        // The view learns its new place before it joins that stack, so its data and the stack that
        // holds it agree.
        view->checkerData().setPlace(shownTo);
        shownTo->addChecker(std::move(view));
    }
}

// Plays a step that was already decided elsewhere: no rule check, no undo record and no change to
// the step count. The caller says whose checker moves, whose can be hit and which bar takes it.
void ControllerOfGameBoard::replayStep(int s, int e, unsigned moverColor, unsigned hitColor, int hitBar) {
    if (!CheckerBoard::isValidIndex(s) || !CheckerBoard::isValidIndex(e)) {
        platform::trace("bg", "replayed step " + QString::number(s) + "/" + QString::number(e) +
                                  " ignored: outside 0..27");
        return;
    }
    const CheckerPlace& target = m_board->virtualBoard().getCheckerPlaceOn(e);
    // A lone checker of the other side is hit and goes to its bar first, so the mover arrives on
    // an empty place. Two or more are left where they are.
    if (target.numCheckers() == 1 && target.color() == hitColor) {
        sendNotification(notes::BOARD_MAKE_A_MOVE, MoveBody{e, hitBar, {}, {}});
        defineNewBoard(e, hitBar, hitColor);
    }
    const MoveBody body{s, e, moverColor, {}};
    sendNotification(notes::BOARD_MAKE_A_MOVE, body);
    defineNewBoard(s, e, moverColor);
    sendNotification(notes::CHANGE_CHECKERS_ALPHAS, body);
}

void ControllerOfGameBoard::makeAMoveOfOpponent(int s, int e) {
    replayStep(s, e, opponentColor(), userColor(), CheckerBoard::USER_BAR);
}

void ControllerOfGameBoard::makeAMoveForGuest(int s, int e) {
    // A guest watches from one player's side. If that side is on turn, its checkers move and hits
    // go to the opponent's bar; otherwise the roles are swapped, as in makeAMoveOfOpponent().
    if (m_board->isCurrentForViewer()) {
        replayStep(s, e, userColor(), opponentColor(), CheckerBoard::OPPONENT_BAR);
    } else {
        replayStep(s, e, opponentColor(), userColor(), CheckerBoard::USER_BAR);
    }
}

// Counts from the shown places, so they have to be up to date. A failure is reported and doesn't
// stop the move that asked for the count.
void ControllerOfGameBoard::calculatePIPS() {
    try {
        if (static_cast<int>(m_board->places().size()) < CheckerBoard::PLACE_COUNT) {
            throw std::logic_error("the shown places are not built");
        }
        ModelOfUser& user = *m_game->currentUser();
        ModelOfUser& opponent = *m_game->opponentUser();
        const bool isLong = m_game->gameType() == RuleEnum::LONG;
        int userPips = 0;
        // In the long game this loop doesn't count the opponent, whose stored value is kept and
        // sent again.
        int opponentPips = isLong ? opponent.PIPS() : 0;
        // Places past the user's bar add nothing to either count.
        for (int i = 0; i <= CheckerBoard::USER_BAR; ++i) {
            const int n = m_board->shownCount(i);
            if (n == 0) continue;
            if (m_board->shownTopColor(i) == user.color()) {
                // The user's distance is the index itself and the opponent's runs the other way:
                // five user checkers on 6 add 30, and two of the opponent's on 1 add 2 * 24 = 48.
                userPips += n * i;
            } else if (!isLong) {
                opponentPips += n * (25 - i);
            }
        }
        user.setPIPS(userPips);
        opponent.setPIPS(opponentPips);
        // The body's flag tells the two counts apart: true for the user, false for the opponent.
        sendNotification(notes::UPDATE_PIPS, PipsBody{true, userPips});
        sendNotification(notes::UPDATE_PIPS, PipsBody{false, opponentPips});
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), "ControllerOfgameBoard 457");
    }
}

}  // namespace bg
