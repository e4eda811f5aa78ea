/*
 * Builds a working board on the message bus, drives it with the notifications a table view would
 * send, and turns the resulting state into strings a test can compare. A test usually constructs
 * the table, calls setPosition, then roll, then move, undo or hover, and finally reads targets,
 * snapshot, boardMoves or buttons. Positions are kept twice, in the virtual board and in the shown
 * places, and setPosition fills both from the same stacks. The recorder gathers what the board
 * logic sends in reply. The bus is a singleton that the constructor and the destructor both reset,
 * so two tables must not be alive at once.
 */
#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "games/backgammon_game/calculations/CalculatorOfCheckerMovement.h"
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/support/BoardSetup.h"
#include "games/backgammon_game/support/FakeCheckerView.h"
#include "games/backgammon_game/support/RecordingDiagnostics.h"
#include "games/backgammon_game/support/RecordingMediator.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"

namespace bgtest {

// A table on the bus as the board view leaves it: game and board models registered, 28 shown
// places on a 998 x 800 board with 70 x 70 checkers (60 x 20 borne-off pictures on the trays),
// and a recorder of everything the board logic tells the table view.
class BoardTable {
public:
    static constexpr double BOARD_W = 998;
    static constexpr double BOARD_H = 800;
    static constexpr double CHECKER = 70;

    // The recorder is registered before the models, so it also hears what their setup sends; that
    // part is cleared at the end. The opponent gets B when the user is W, and W for every other
    // user colour.
    explicit BoardTable(unsigned gameType = 2, unsigned userColor = W) {
        bus().reset();
        recorder = std::make_shared<RecordingMediator>("recorder", heardNames());
        bus().registerMediator(recorder);
        game = std::make_shared<bg::ModelOfGame>();
        bus().registerProxy(game);
        game->currentUser()->setColor(userColor);
        game->opponentUser()->setColor(userColor == W ? B : W);
        board = std::make_shared<bg::ModelOfGameBoard>();
        bus().registerProxy(board);
        game->setGameType(gameType);
        std::vector<std::shared_ptr<bg::ModelOfCheckerPlace>> places;
        for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) {
            // The trays are the last two indexes. Places are pushed in index order, so entry i of
            // the list is the place built with index i.
            const bool tray = i == 26 || i == 27;
            const QSizeF checker = tray ? QSizeF(60, 20) : QSizeF(CHECKER, CHECKER);
            places.push_back(std::make_shared<bg::ModelOfCheckerPlace>(
                i, bg::VOofCheckerPlace(i, QSizeF(BOARD_W, BOARD_H), checker)));
        }
        board->setPlaces(std::move(places));
        // Drops whatever the setup sent, so a test starts with an empty record.
        recorder->received.clear();
    }
    // This body runs before the members are destroyed, so the bus is reset while the models, the
    // recorder, the diagnostics and the clock still exist.
    ~BoardTable() { bus().reset(); }
    BoardTable(const BoardTable&) = delete;
    BoardTable& operator=(const BoardTable&) = delete;

    static platform::Facade& bus() { return platform::Facade::getInstance(); }

    // A notification whose name is not in this list never reaches the recorder. boardMoves() needs
    // BOARD_MAKE_A_MOVE from it, and buttons() needs the undo and accept names.
    static QStringList heardNames() {
        using namespace bg::notes;
        return {HIGHLIGHT_MOVE,
                UNHIGHLIGHT_MOVE,
                BOARD_MAKE_A_MOVE,
                CHANGE_CHECKERS_ALPHAS,
                CHECK_FOR_REHIGHLIGHTING,
                ENABLE_UNDO,
                DISABLE_UNDO,
                ENABLE_ACCEPT,
                DISABLE_ACCEPT,
                BUTTONS_ACCEPT_CLICKED,
                UPDATE_PIPS};
    }

    // Both boards hold the stacks, as the board view's rebuild from a board string leaves them.
    void setPosition(const std::vector<Stack>& stacks) {
        // List each place at most once. For a repeated place setBoard keeps only the last stack,
        // while the loop below adds the checkers of both, and the two boards would then disagree.
        setBoard(board->virtualBoard(), stacks);
        for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) {
            while (board->place(i)->numCheckers() > 0) board->place(i)->removeChecker();
        }
        for (const Stack& s : stacks) {
            bg::ModelOfCheckerPlace& place = *board->place(s.place);
            for (int k = 0; k < s.count; ++k) {
                // Each view gets its coordinates and its pointer back to the place before it joins
                // the place. Where the calculator has no coordinate, 0 is used.
                auto view = std::make_shared<FakeCheckerView>(s.color);
                const auto& calc = bg::CalculatorOfCheckerMovement::instance();
                view->x = calc.calculateCheckerX(*view, s.place).value_or(0);
                view->y = calc.calculateCheckerY(*view, s.place).value_or(0);
                view->checkerData().setPlace(&place);
                place.addChecker(view);
            }
            // Runs once per stack, after its last checker is in, so the arrangement works with the
            // final count.
            place.arrangeCheckersY();
        }
        // The session's pip counts for the position (the long game's opponent keeps its own).
        int userPips = 0;
        int opponentPips = 0;
        // A user's checker counts its place number, an opponent's the distance from 25. Three user
        // checkers on place 6 give 3 * 6 = 18 and two opponent checkers on place 24 give 2 * (25 -
        // 24) = 2. Places 26 and 27 are left out.
        for (const Stack& s : stacks) {
            if (s.place > 25) continue;
            if (s.color == game->currentUser()->color())
                userPips += s.count * s.place;
            else
                opponentPips += s.count * (25 - s.place);
        }
        game->currentUser()->setPIPS(userPips);
        if (game->gameType() != 3) game->opponentUser()->setPIPS(opponentPips);
        recorder->received.clear();
    }

    // The number of steps is passed in, not derived from the dice, so a double of threes is
    // roll(3, 3, 4). It becomes both the remaining and the initial amount, and the emptied undo
    // list makes this the start of a turn.
    void roll(int d1, int d2, int steps) {
        board->setDice1(d1);
        board->setDice2(d2);
        board->setAmountOfMoves(steps);
        board->setInitialAmountOfMoves(steps);
        board->setIsCurrentUsersTurn(true);
        board->movesForUndo().clear();
        board->loggedData().clear();
    }

    // Sends as the table view does: registers the board command just before.
    void send(const QString& name, std::any body = {}) {
        // Registering on every send means a test need not know whether an earlier command is still
        // registered.
        bus().registerCommand<bg::ControllerOfGameBoard>(name);
        bus().sendNotification(name, std::move(body));
    }
    void move(int from, int to) { send(bg::notes::MAKE_A_MOVE, bg::MoveBody{from, to, {}, {}}); }
    void undo() { send(bg::notes::UNDO_A_MOVE); }
    void hover(int place) {
        // The place must hold a checker, because the result is dereferenced in the next statement.
        const bg::ICheckerView* top = board->place(place)->getChecker();
        send(bg::notes::CALCULATE_HIGHLIGHT, bg::VOofChecker(top->checkerData()));
    }

    // "target:dice" of every offered entry, in list order.
    QString targets() const {
        // An entry for place 5 with die 3 followed by one for place 2 with die 6 reads "5:3,2:6".
        // The order is part of the result, and no entries give an empty string.
        QStringList out;
        for (const bg::HighlightEntry& e : board->placesToBeHighlighted()) {
            out << QString::number(e.placeIndex) + ":" + QString::number(e.dice);
        }
        return out.join(',');
    }

    // Everything a move and its undo must restore, as one text: both boards (with home-killer
    // flags), die steps, played-die flags, pip counts and the undo list.
    QString snapshot() const {
        QStringList parts;
        for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) {
            const bg::CheckerPlace& v = board->virtualBoard().getCheckerPlaceOn(i);
            const bg::ModelOfCheckerPlace& shown = *board->place(i);
            QString killers;
            // Looks at the top checker of the virtual place only.
            if (v.getChecker() && v.getChecker()->isHomeKiller) killers = "K";
            // One checker view whose place pointer is not this very place adds "!" to the entry,
            // which shows up a move that shifted the view but left its data behind.
            bool viewsKnowTheirPlace = true;
            for (int k = 0; k < shown.numCheckers(); ++k) {
                viewsKnowTheirPlace =
                    viewsKnowTheirPlace && shown.getCheckerAt(k).checkerData().place() == &shown;
            }
            // Skips a place only when both boards have it empty, so a checker present on just one
            // of them still shows.
            if (v.numCheckers() == 0 && shown.numCheckers() == 0) continue;
            // Shown state stands before the slash, virtual state after it. Three checkers of
            // colour 1 on place 6 in both boards read "6=3:1/3:1", with K or ! appended when they
            // apply.
            parts << QString("%1=%2:%3/%4:%5%6%7")
                         .arg(i)
                         .arg(shown.numCheckers())
                         .arg(board->shownTopColor(i))
                         .arg(v.numCheckers())
                         .arg(v.color())
                         .arg(killers)
                         .arg(viewsKnowTheirPlace ? "" : "!");
        }
        // The undo list enters by its length only, so two lists of equal length look the same
        // here.
        parts << QString("steps=%1 played=%2%3 pips=%4/%5 undo=%6")
                     .arg(board->amountOfMoves())
                     .arg(board->isDice1Played())
                     .arg(board->isDice2Played())
                     .arg(game->currentUser()->PIPS())
                     .arg(game->opponentUser()->PIPS())
                     .arg(board->movesForUndo().size());
        return parts.join(' ');
    }

    // The bodies of the board view's move notifications, "from/to" ("c" appended with a colour).
    QStringList boardMoves() const {
        QStringList out;
        for (const auto& [name, body] : recorder->received) {
            if (name != bg::notes::BOARD_MAKE_A_MOVE) continue;
            // A body of another type makes any_cast throw, so the test fails instead of skipping
            // the entry. A move from 13 to 7 with colour 2 reads "13/7c2".
            const auto& m = std::any_cast<const bg::MoveBody&>(body);
            out << QString("%1/%2").arg(m.startingIndex).arg(m.endingIndex) +
                       (m.color ? "c" + QString::number(*m.color) : QString());
        }
        return out;
    }
    // The button notifications, in order.
    QStringList buttons() const {
        using namespace bg::notes;
        QStringList out;
        for (const QString& n : recorder->names()) {
            if (n == ENABLE_UNDO || n == DISABLE_UNDO || n == ENABLE_ACCEPT || n == DISABLE_ACCEPT ||
                n == BUTTONS_ACCEPT_CLICKED) {
                // Cuts as many characters as the literal has, by length alone, which leaves the
                // short button name.
                out << n.mid(QStringLiteral("BGGameMediatorOf").size());
            }
        }
        return out;
    }

    // The clock and the diagnostics come first, so both are in place before the constructor body
    // creates the models.
    testing_support::ManualClock clock;
    RecordingDiagnostics diagnostics;
    std::shared_ptr<RecordingMediator> recorder;
    std::shared_ptr<bg::ModelOfGame> game;
    std::shared_ptr<bg::ModelOfGameBoard> board;
};

}  // namespace bgtest
