/*
 * Plays a backgammon table through the stage's pointer and fills a GameRecord for later checks.
 * Lookups of the module's parts and waits for its animations go to the functions in
 * e2e::backgammon, which tap through this harness's click. playUntil is the driver: round after
 * round it closes a message, rolls, plays a step, undoes a dead end or accepts the turn. Before a
 * roll it compares the client's board with the server's last logged one. Waits run the event loop,
 * so the table can vanish between steps and is looked up again after them.
 */
#include "BackgammonTableHarness.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <typeinfo>

#include "BackgammonTableParts.h"
#include "Held.h"
#include "games/backgammon_game/calculations/Checker.h"
#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/calculations/CheckerPlace.h"
#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/entry/BackgammonGame.h"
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
#include "kit/ViewOfPopupButton.h"
#include "launcher/Main.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/LobbyLangBar.h"
#include "launcher/views/MainView.h"
#include "platform/bus/Facade.h"
#include "platform/storage/FileStorage.h"

namespace e2e {

using testing_support::waitFor;

BackgammonTableHarness::BackgammonTableHarness() = default;

BackgammonTableHarness::~BackgammonTableHarness() = default;

bool BackgammonTableHarness::startApp(const QString& tableId, const QString& status, QSize size, QString* error) {
    return startLauncher(QStringLiteral("BackgammonGame"), &bg::BackgammonGame::create,
                         m_games->documentValues(tableId, status), size, error);
}

// Icons are counted from zero, so 1 is the second icon on the panel.
void BackgammonTableHarness::tapTableIcon() {
    tapIcon(1);
}

// --- The table as the player sees it

bg::MediatorOfApplication* BackgammonTableHarness::table() const {
    return backgammon::table();
}

bg::MediatorOfPopup* BackgammonTableHarness::popups() const {
    return backgammon::popups();
}

// Dereferences popups() without a test, so the caller must know that the mediator is registered;
// the wait for a closing popup in playUntil checks popups() first for that reason.
kit::PopupWindow& BackgammonTableHarness::overlay() const {
    return popups()->window();
}

std::shared_ptr<bg::ModelOfGameBoard> BackgammonTableHarness::boardModel() const {
    return backgammon::board();
}

std::shared_ptr<bg::ModelOfGame> BackgammonTableHarness::game() const {
    return platform::Facade::getInstance().retrieveProxy<bg::ModelOfGame>(bg::ModelOfGame::NAME);
}

bool BackgammonTableHarness::onTable() const {
    return backgammon::onTable();
}

std::vector<bg::ViewOfChecker*> BackgammonTableHarness::ownTopCheckers() const {
    return backgammon::ownTopCheckers();
}

// The returned function holds this harness by pointer and must not outlive it; the callers here
// hand it on for the length of one call.
backgammon::Tap BackgammonTableHarness::tap() {
    return [this](const platform::DisplayObject& object) { click(object); };
}

// One step of the user's turn: hover checkers until the board marks targets, then play one by
// a drag onto a marker, a click or a right click, in turn. False when none moved. The board
// offers every target the rules allow for one move, without looking ahead, so an order of
// moves can leave a die that cannot be played while the server asks for both; after such a
// dead end (retry > 0) the checkers and markers are tried in a shuffled order.
bool BackgammonTableHarness::playOneStep(GameRecord& record, int retry) {
    const auto model = boardModel();
    // The one sign of success below: a gesture has moved a checker when amountOfMoves() differs
    // from this value.
    const int before = model->amountOfMoves();
    // Each try waits on the loop, where the module may rebuild its checkers.
    std::vector<Held<bg::ViewOfChecker>> checkers;
    for (bg::ViewOfChecker* checker : ownTopCheckers()) checkers.emplace_back(checker);
    if (retry > 0) std::shuffle(checkers.begin(), checkers.end(), m_random);
    for (const Held<bg::ViewOfChecker>& held : checkers) {
        // The handle is asked on each pass, because the waits of the pass before may have removed
        // the checker or the whole table.
        bg::ViewOfChecker* checker = held.get();
        if (!checker || !table()) continue;
        const int place = checker->checkerData().placeIndex();
        const QPointF at = centreOf(*checker);
        // The first position lies one pixel off, so the second call moves the pointer even if it
        // already rested on the centre. This hover is what makes the board list the checker's
        // targets.
        m_stage->pointerMove(at + QPointF(0, 1));
        m_stage->pointerMove(at);
        bg::ViewOfGameBoard& board = *table()->board();
        // A checker without targets is passed over before the counter moves on, so ownMoves counts
        // gestures made, not checkers looked at.
        if (model->placesToBeHighlighted().empty()) continue;
        // The gesture rotates with the running count: ownMoves 0, 3, 6 give 0 (drag), 1, 4, 7 give
        // 1 (click) and 2, 5, 8 give 2 (right click). A gesture that moves nothing uses up its
        // place in the rotation too.
        const int kind = (record.ownMoves++) % 3;
        // Both texts are taken before the gesture, since a play changes what lies under the
        // pointer and which targets are listed.
        QString hit = whatIsAt(at);
        const QString offered = describeTargets();
        // A drop counts on the target point's own area, which the marker above or below the
        // point does not overlap: the checker goes onto the point, where a player drops it.
        std::vector<bg::HighlightEntry> points;
        for (const bg::HighlightEntry& entry : model->placesToBeHighlighted())
            if (entry.placeIndex != bg::CheckerBoard::USER_TRAY) points.push_back(entry);
        // A drag needs a marker and a target other than the user's tray. With the tray as the sole
        // target the play falls through to the plain click and is counted there.
        if (kind == 0 && board.markerCount() > 0 && !points.empty()) {
            // The first attempt at a turn takes the first listed point. After an undo it is a
            // random one: with 3 points the index is 0, 1 or 2. The test above rules out an empty
            // list, which the modulo could not take.
            const bg::HighlightEntry& entry = points.at(retry > 0 ? m_random() % points.size() : 0);
            const QRectF area = model->place(entry.placeIndex)->checkerPlaceData().checkerPlaceBorder();
            const QPointF to = board.localToGlobal(area.center());
            hit += QStringLiteral(", drop on place %1 at (%2,%3): %4")
                       .arg(entry.placeIndex)
                       .arg(to.x())
                       .arg(to.y())
                       .arg(whatIsAt(to));
            drag(at, to);
            ++record.drags;
        } else if (kind == 2) {
            click(at, platform::Stage::MouseButton::Right);
            ++record.rightClicks;
        } else {
            click(at);
            ++record.clicks;
        }
        // The model gets up to a second to change, and then the animation is left to finish, so
        // that the next step does not aim at a checker in flight.
        waitFor([&] { return model->amountOfMoves() != before; }, 1000);
        waitForCheckers();
        // Ends the hover on this checker before the next one is tried or the caller goes on.
        m_stage->pointerMove(QPointF(5, 5));
        if (model->amountOfMoves() != before) return true;
        // The cap of 12 entries keeps a long game from swelling the report.
        if (record.unplayed.size() < 12)
            record.unplayed << QStringLiteral("turn %1: %2 on place %3 offering [%4] did not move; %5")
                                   .arg(record.ownTurns)
                                   .arg(kind == 0 ? "drag" : kind == 1 ? "click" : "right click")
                                   .arg(place)
                                   .arg(offered, hit);
    }
    return false;
}

// What the stage's pointer would hit there: a checker's place, or the object's class.
QString BackgammonTableHarness::whatIsAt(QPointF at) const {
    platform::DisplayObject* target = m_stage->targetAt(at);
    for (platform::DisplayObject* o = target; o; o = o->parent()) {
        if (auto* checker = dynamic_cast<bg::ViewOfChecker*>(o)) {
            bg::ModelOfCheckerPlace* stack = checker->checkerData().place();
            // Compares identity, not value: the checker is on top when its stack's getChecker()
            // returns this very object. The cast gives both sides the interface type the stack
            // deals in.
            const bool top = stack && stack->getChecker() == static_cast<bg::ICheckerView*>(checker);
            return QStringLiteral("checker of place %1%2")
                .arg(checker->checkerData().placeIndex())
                .arg(top ? " (top)" : " (not top)");
        }
    }
    return target ? QString::fromLatin1(typeid(*target).name()) : QStringLiteral("nothing");
}

QString BackgammonTableHarness::describeTargets() const {
    QStringList targets;
    for (const bg::HighlightEntry& entry : boardModel()->placesToBeHighlighted())
        targets << QStringLiteral("%1/d%2").arg(entry.placeIndex).arg(entry.dice);
    return targets.join(QLatin1Char(' '));
}

// A dead end: steps left, no checker offers a target, Accept off.
bool BackgammonTableHarness::undoTheTurn(GameRecord& record) {
    // A failed undo leaves the record alone, so undoneTurns counts the undos that ran to their
    // end.
    if (!backgammon::undoTheTurn(tap())) return false;
    ++record.undoneTurns;
    return true;
}

void BackgammonTableHarness::waitForReplay() {
    backgammon::waitForReplay();
}

void BackgammonTableHarness::waitForCheckers() {
    backgammon::waitForCheckers();
}

// One of three signs is enough: steps to play, Accept enabled, or the turn already passed on. It
// needs the table, so the wait in playUntil tests field() before calling it.
bool BackgammonTableHarness::rollAnswered() const {
    const auto model = boardModel();
    return model->amountOfMoves() > 0 || table()->rightField()->acceptButton()->enabled() ||
           !model->isCurrentUsersTurn();
}

bool BackgammonTableHarness::closeMessage() {
    return backgammon::closeMessage(tap());
}

// The client's board against the server's last logged board.
void BackgammonTableHarness::compareBoards(GameRecord& record) {
    // The last board the server logged: after a move, or at a game's start or end.
    QString last;
    const QStringList& log = m_games->log();
    // Runs from the newest line back and stops at the first match, because older boards no longer
    // describe the table.
    for (qsizetype i = log.size() - 1; i >= 0 && last.isEmpty(); --i) {
        const QString& line = log.at(i);
        if ((line.startsWith(QLatin1String("move ")) || line.startsWith(QLatin1String("game "))) &&
            line.contains(QLatin1String(" board=")))
            last = line;
    }
    // The capture runs from board= to the next whitespace. With no board logged yet, last is
    // empty, nothing matches and the record stays as it was.
    const QRegularExpressionMatch board = QRegularExpression(QStringLiteral("board=(\\S+)")).match(last);
    if (!board.hasMatch()) return;
    for (const QString& difference : boardDifferences(board.captured(1)))
        record.mismatches << QStringLiteral("turn %1 %2").arg(record.ownTurns).arg(difference);
}

QStringList BackgammonTableHarness::boardDifferences(const QString& serverBoard) const {
    const auto expected = bg::DataStringParser::instance().docomposeBoardAlignmentString(serverBoard);
    // A string the parser cannot split comes back as a difference of its own, so it shows up among
    // the mismatches instead of passing as an equal board.
    if (!expected) return {QStringLiteral("unreadable server board ") + serverBoard};
    QStringList differences;
    const auto model = boardModel();
    for (int place = 0; place < 28; ++place) {
        bg::ModelOfCheckerPlace& stack = *model->places().at(place);
        // An entry reads count:colour. For 2:1 the client must hold two checkers with a top one of
        // colour 1; for a count of 0 an empty stack is enough and the colour is ignored.
        const QStringList parts = expected->at(place).split(QLatin1Char(':'));
        const int count = parts.value(0).toInt();
        unsigned colour = 0;
        // An empty stack has no top checker to ask, so its colour stays 0 in the report.
        if (stack.numCheckers() > 0) colour = stack.getChecker()->checkerData().color();
        if (stack.numCheckers() != count || (count > 0 && colour != parts.value(1).toUInt())) {
            differences << QStringLiteral("place %1: client %2:%3, server %4")
                               .arg(place)
                               .arg(stack.numCheckers())
                               .arg(colour)
                               .arg(expected->at(place));
        }
    }
    return differences;
}

// The server's last log lines and the table's state, hovering each own checker for the
// targets the board offers, for the report when the game stops moving.
QString BackgammonTableHarness::describeStall() {
    QStringList out;
    const QStringList& log = m_games->log();
    // Starts eight lines from the end, or at 0 for a shorter log: 20 lines give 12 to 19, and 3
    // lines give 0 to 2.
    for (qsizetype i = std::max<qsizetype>(0, log.size() - 8); i < log.size(); ++i) out << log.at(i);
    const auto model = boardModel();
    bg::ViewOfRightField& field = *table()->rightField();
    out << QStringLiteral("client: own turn %1, dice %2-%3, moves left %4, roll %5, accept %6, undo %7")
               .arg(model->isCurrentUsersTurn())
               .arg(model->dice1())
               .arg(model->dice2())
               .arg(model->amountOfMoves())
               .arg(field.rollButton()->enabled())
               .arg(field.acceptButton()->enabled())
               .arg(field.undoButton()->enabled());
    const platform::DisplayObject* popup = overlay().isShown() ? overlay().popup() : nullptr;
    out << QStringLiteral("overlay: %1")
               .arg(popup ? QString::fromLatin1(typeid(*popup).name()) : QStringLiteral("none"));
    QStringList board;
    for (int place = 0; place < 28; ++place)
        board << QStringLiteral("%1:%2").arg(model->shownCount(place)).arg(model->shownTopColor(place));
    out << QStringLiteral("client board: ") + board.join(QLatin1Char(','));
    QStringList virtualBoard;
    // The virtual board is listed beside the shown one in the same order of places, so a
    // disagreement between the two can be read off by position.
    for (int place = 0; place < 28; ++place) {
        const bg::CheckerPlace& stack = model->virtualBoard().getCheckerPlaceOn(place);
        const bg::Checker* top = stack.getChecker();
        virtualBoard << QStringLiteral("%1:%2%3")
                            .arg(stack.numCheckers())
                            .arg(stack.color())
                            .arg(top && top->isHomeKiller ? QStringLiteral("k") : QString());
    }
    out << QStringLiteral("virtual board: ") + virtualBoard.join(QLatin1Char(','));
    out << QStringLiteral("dice played: %1 %2").arg(model->isDice1Played()).arg(model->isDice2Played());
    for (bg::ViewOfChecker* checker : ownTopCheckers()) {
        const QPointF at = centreOf(*checker);
        // The hover changes which targets the board lists, so they are read right after it, and
        // the pointer goes to (5, 5) before the next checker has its turn.
        m_stage->pointerMove(at + QPointF(0, 1));
        m_stage->pointerMove(at);
        QStringList targets;
        for (const bg::HighlightEntry& entry : model->placesToBeHighlighted())
            targets << QStringLiteral("%1/%2/d%3").arg(entry.placeIndex).arg(entry.action).arg(entry.dice);
        out << QStringLiteral("checker at place %1: targets [%2] %3")
                   .arg(checker->checkerData().placeIndex())
                   .arg(targets.join(QLatin1Char(' ')), model->highlightLog());
        m_stage->pointerMove(QPointF(5, 5));
    }
    return out.join(QLatin1Char('\n'));
}

// Rounds read the state afresh and mostly go back to the top as soon as something was done, so
// that no decision rests on what was seen before a wait. The record tells the endings apart: ended
// is set when stop() held, stall has text after too long a quiet, and neither is filled in when
// limitMs ran out.
GameRecord BackgammonTableHarness::playUntil(const std::function<bool()>& stop, int limitMs,
                                             const std::function<bool(GameRecord&)>& onOwnRoll,
                                             const std::function<void(GameRecord&)>& eachRound) {
    GameRecord record;
    QElapsedTimer limit;
    limit.start();
    QElapsedTimer quiet;
    quiet.start();
    qsizetype logSize = m_games->log().size();
    int retry = 0;  // dead ends undone in this turn
    while (limit.elapsed() < limitMs) {
        // Progress is measured by the server's log: a changed length restarts the quiet clock, and
        // more than 20,000 ms without a change ends play with a stall report.
        if (m_games->log().size() != logSize) {
            logSize = m_games->log().size();
            quiet.restart();
        } else if (quiet.elapsed() > 20'000) {
            record.stall = describeStall();
            break;
        }
        if (stop()) {
            record.ended = true;
            break;
        }
        // The callback may take time or bring the table down, so table() is tested again right
        // after it.
        if (eachRound && table()) eachRound(record);
        if (!table()) {
            settle(40);
            continue;
        }
        // A message lies over the table and could take the taps meant for it, so it goes before
        // the buttons are read.
        if (closeMessage()) continue;
        // Looked up again after each wait: the module may have left the stage meanwhile.
        const auto field = [this]() -> bg::ViewOfRightField* { return table() ? table()->rightField() : nullptr; };
        if (field()->rollButton()->enabled()) {
            // The replay has to end first: the server's log already holds the opponent's last move
            // while the client is still showing earlier ones, and a comparison now would record
            // differences that are about to vanish.
            waitForReplay();
            compareBoards(record);
            // Raised before onOwnRoll is asked, so a roll that it puts off is counted again in the
            // next round that finds the button enabled.
            ++record.ownTurns;
            if (onOwnRoll && !onOwnRoll(record)) continue;
            // The callback may have fulfilled the stop condition. Going back to the top lets the
            // check there set ended, and no roll is sent.
            if (stop()) continue;
            // A popup that is closing still takes the taps.
            waitFor([&] { return !popups() || !overlay().isClosing(); }, 2000);
            if (!field()) continue;
            click(centreOf(*field()->rollButton()));
            if (field() && field()->rollButton()->enabled()) {
                settle(40);  // the tap went elsewhere: the next round tries again
                continue;
            }
            retry = 0;
            // A roll sent as the link dropped goes unanswered: the rejoin gives the turn back.
            const qsizetype sent = m_games->log().size();
            const auto rejoined = [&] {
                const QStringList& log = m_games->log();
                for (qsizetype i = sent; i < log.size(); ++i)
                    if (log.at(i).contains(QLatin1String(" rejoined"))) return true;
                return false;
            };
            // field() comes first because rollAnswered() needs the table. After 5 s without a sign
            // the next round judges by the buttons again.
            waitFor([&] { return !field() || rollAnswered() || rejoined(); }, 5000);
            continue;
        }
        if (boardModel()->isCurrentUsersTurn() && boardModel()->amountOfMoves() > 0) {
            // Past this line, steps are left but no checker could be moved.
            if (playOneStep(record, retry)) continue;
            if (!field()) continue;
            // With Accept off and Undo on, the turn is undone and played again in a shuffled
            // order, up to 50 times per roll. With Accept on, the steps left over cannot be played
            // and the turn is accepted further down.
            if (!field()->acceptButton()->enabled() && retry < 50 && field()->undoButton()->enabled()) {
                // The snapshot comes before the undo, which would wipe out the position it is
                // meant to show.
                if (record.deadEnds.size() < 3) record.deadEnds << describeStall();
                if (!undoTheTurn(record)) continue;
                ++retry;
                continue;
            }
        }
        if (field() && field()->acceptButton()->enabled()) {
            click(centreOf(*field()->acceptButton()));
            settle(50);
            continue;
        }
        // Nothing for the user to do, as in the opponent's turn; the short wait lets the event
        // loop run before the next look.
        settle(40);
    }
    return record;
}

}  // namespace e2e
