// A player's whole game at the backgammon table, against the sandbox opponent:
// the launcher and the table module wired as the app wires them, the sandbox content and game
// servers in-process, and only pointer events on the stage: a tap on the table icon, hovers,
// clicks, right clicks and drags of checkers onto the targets the board marks, and the buttons.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iostream>
#include <algorithm>
#include <memory>
#include <random>
#include <typeinfo>

#include "content_server/ContentServer.h"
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
#include "kit/PopupWindow.h"
#include "kit/ViewOfPopupButton.h"
#include "launcher/AppFactory.h"
#include "launcher/Main.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "platform/net/QtHttpLoader.h"
#include "platform/storage/FileStorage.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace {

using testing_support::waitFor;

struct Variant {
    const char* table;
    const char* name;
};

// What one game left behind, for the checks.
struct GameRecord {
    int ownTurns = 0;
    int ownMoves = 0;
    int drags = 0;
    int clicks = 0;
    int rightClicks = 0;
    int undoneTurns = 0;  // dead ends taken back with Undo
    QStringList unplayed;  // plays of a checker with targets that moved nothing
    QStringList deadEnds;  // the first few, as describeStall shows them
    bool ended = false;
    QStringList mismatches;
    QString stall;  // what the table and the server showed when nothing moved any more
};

class BackgammonGameE2E : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override {
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.actionTime = 600;
        options.timeBank = 600;
        games = std::make_unique<testing_support::SandboxGameServer>(options);
        ASSERT_TRUE(games->started()) << games->error().toStdString();

        sandbox::ContentServerSettings settings;
        settings.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
        settings.localeRoot = QStringLiteral(SANDBOX_LOCALE_DIR);
        settings.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
        settings.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
        settings.documentValues = games->documentValues(QString::fromLatin1(GetParam().table));
        QString error;
        ASSERT_TRUE(content.start(settings, &error)) << error.toStdString();
        ASSERT_TRUE(http.setTrustedCaFile(QStringLiteral(SANDBOX_CERT_DIR "/ca.crt")));

        // As the app registers it.
        factory.registerCreator(QStringLiteral("BackgammonGame"), &bg::BackgammonGame::create);
        storage = std::make_unique<platform::FileStorage>(storageDir.path());
        stage = std::make_shared<platform::Stage>(1280, 720);
        screen = std::make_unique<launcher::LauncherScreen>(*stage);
        launcher::LauncherEnvironment environment;
        environment.storage = storage.get();
        environment.http = &http;
        environment.factory = &factory;
        environment.serverDocumentUrl =
            QUrl(content.baseUrl() + QStringLiteral("/promotions/MOBILE_PROD/apps3.properties"));
        main = std::make_unique<launcher::Main>(*screen, environment);
        main->onInvoke({QStringLiteral("user=%1/session=%2")
                            .arg(testing_support::SandboxGameServer::userName(),
                                 testing_support::SandboxGameServer::sessionKey())});
        ASSERT_TRUE(waitFor([this] { return screen->mainView() != nullptr; }, 30'000));
        screen->mainView()->resize(1280, 720);
    }

    void TearDown() override {
        main.reset();
        screen.reset();
        platform::Facade::getInstance().reset();
    }

    // --- The table as the player sees it
    bg::MediatorOfApplication* table() const {
        return platform::Facade::getInstance()
            .retrieveMediator<bg::MediatorOfApplication>(bg::MediatorOfApplication::NAME)
            .get();
    }
    std::shared_ptr<bg::ModelOfGameBoard> boardModel() const {
        return platform::Facade::getInstance().retrieveProxy<bg::ModelOfGameBoard>(
            bg::ModelOfGameBoard::NAME);
    }
    std::shared_ptr<bg::ModelOfGame> game() const {
        return platform::Facade::getInstance().retrieveProxy<bg::ModelOfGame>(bg::ModelOfGame::NAME);
    }
    bool onTable() const { return table() && table()->board() && table()->board()->stage(); }
    QPointF centreOf(const platform::DisplayObject& object) const {
        return object.getBounds(stage.get()).center();
    }

    // --- Pointer events
    void settle(int ms = 30) {
        waitFor([] { return false; }, ms);
    }
    void click(QPointF at, platform::Stage::MouseButton button = platform::Stage::MouseButton::Left) {
        stage->pointerMove(at);
        stage->pointerDown(at, button);
        stage->pointerUp(at, button);
    }
    void drag(QPointF from, QPointF to) {
        stage->pointerMove(from);
        stage->pointerDown(from);
        for (int step = 1; step <= 6; ++step) stage->pointerMove(from + (to - from) * step / 6.0);
        stage->pointerUp(to);
    }
    void tapTableIcon() {
        launcher::AppsLobbyView& panel = screen->mainView()->iconPanel();
        ASSERT_GE(panel.iconContainer().numChildren(), 2);
        click(centreOf(*panel.iconContainer().getChildAt(1)));
    }

    // The user's checkers on the board, one per place (the top of each stack), places 1..25.
    std::vector<bg::ViewOfChecker*> ownTopCheckers() const {
        std::vector<bg::ViewOfChecker*> out;
        const auto model = boardModel();
        const unsigned colour = game()->currentUser()->color();
        for (int place = 1; place <= 25; ++place) {
            bg::ModelOfCheckerPlace& stack = *model->places().at(place);
            if (stack.numCheckers() == 0) continue;
            auto* top = dynamic_cast<bg::ViewOfChecker*>(stack.getChecker());
            if (top && top->checkerData().color() == colour) out.push_back(top);
        }
        return out;
    }

    // One step of the user's turn: hover checkers until the board marks targets, then play one by
    // a drag onto a marker, a click or a right click, in turn. False when none moved. The board
    // offers every target the rules allow for one move, without looking ahead, so an order of
    // moves can leave a die that cannot be played while the server asks for both; after such a
    // dead end (retry > 0) the checkers and markers are tried in a shuffled order.
    bool playOneStep(GameRecord& record, int retry) {
        const auto model = boardModel();
        const int before = model->amountOfMoves();
        std::vector<bg::ViewOfChecker*> checkers = ownTopCheckers();
        if (retry > 0) std::shuffle(checkers.begin(), checkers.end(), random);
        for (bg::ViewOfChecker* checker : checkers) {
            const QPointF at = centreOf(*checker);
            stage->pointerMove(at + QPointF(0, 1));
            stage->pointerMove(at);
            bg::ViewOfGameBoard& board = *table()->board();
            if (model->placesToBeHighlighted().empty()) continue;
            const int kind = (record.ownMoves++) % 3;
            QString hit = whatIsAt(at);
            const QString offered = describeTargets();
            // A drop counts on the target point's own area, which the marker above or below the
            // point does not overlap: the checker goes onto the point, where a player drops it.
            std::vector<bg::HighlightEntry> points;
            for (const bg::HighlightEntry& entry : model->placesToBeHighlighted())
                if (entry.placeIndex != bg::CheckerBoard::USER_TRAY) points.push_back(entry);
            if (kind == 0 && board.markerCount() > 0 && !points.empty()) {
                const bg::HighlightEntry& entry = points.at(retry > 0 ? random() % points.size() : 0);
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
            waitFor([&] { return model->amountOfMoves() != before; }, 1000);
            settle(260);  // the checker's tween
            stage->pointerMove(QPointF(5, 5));
            if (model->amountOfMoves() != before) return true;
            if (record.unplayed.size() < 12)
                record.unplayed << QStringLiteral("turn %1: %2 on place %3 offering [%4] did not move; %5")
                                       .arg(record.ownTurns)
                                       .arg(kind == 0 ? "drag" : kind == 1 ? "click" : "right click")
                                       .arg(checker->checkerData().placeIndex())
                                       .arg(offered, hit);
        }
        return false;
    }

    // What the stage's pointer would hit there: a checker's place, or the object's class.
    QString whatIsAt(QPointF at) const {
        platform::DisplayObject* target = stage->targetAt(at);
        for (platform::DisplayObject* o = target; o; o = o->parent()) {
            if (auto* checker = dynamic_cast<bg::ViewOfChecker*>(o)) {
                bg::ModelOfCheckerPlace* stack = checker->checkerData().place();
                const bool top = stack && stack->getChecker() == static_cast<bg::ICheckerView*>(checker);
                return QStringLiteral("checker of place %1%2")
                    .arg(checker->checkerData().placeIndex())
                    .arg(top ? " (top)" : " (not top)");
            }
        }
        return target ? QString::fromLatin1(typeid(*target).name()) : QStringLiteral("nothing");
    }

    QString describeTargets() const {
        QStringList targets;
        for (const bg::HighlightEntry& entry : boardModel()->placesToBeHighlighted())
            targets << QStringLiteral("%1/d%2").arg(entry.placeIndex).arg(entry.dice);
        return targets.join(QLatin1Char(' '));
    }

    // A dead end: steps left, no checker offers a target, Accept off. Undo takes the turn's moves
    // back one by one. False when there is nothing to take back.
    bool undoTheTurn(GameRecord& record) {
        bg::ViewOfRightField& field = *table()->rightField();
        if (!field.undoButton()->enabled()) return false;
        const auto model = boardModel();
        while (field.undoButton()->enabled()) {
            const int before = model->amountOfMoves();
            click(centreOf(*field.undoButton()));
            waitFor([&] { return model->amountOfMoves() != before; }, 1000);
            settle(260);
            if (model->amountOfMoves() == before) return false;
        }
        ++record.undoneTurns;
        return true;
    }

    // The opponent's moves are replayed one by one after the event that brings them; the replay
    // command stays registered until its last step, whose tween then runs.
    void waitForReplay() {
        waitFor(
            [] { return !platform::Facade::getInstance().hasCommand(bg::notes::MAKE_A_MOVE_OF_OPPONENT); },
            5000);
        settle(400);
    }

    // A message with a Close button on the overlay (the rejoin's) is closed with that button.
    bool closeMessage() {
        auto popups =
            platform::Facade::getInstance().retrieveMediator<bg::MediatorOfPopup>(bg::MediatorOfPopup::NAME);
        kit::PopupWindow& overlay = popups->window();
        if (!overlay.isShown() || overlay.isClosing()) return false;
        auto* message = dynamic_cast<bg::PopupOfMessageWithCloseButton*>(overlay.popup());
        if (!message) return false;
        settle(600);  // its fade-in
        click(centreOf(*message->closeButton()));
        settle(400);
        return true;
    }

    // The client's board against the server's last logged board.
    void compareBoards(GameRecord& record) {
        const QStringList moves = games->logLines(QStringLiteral("move "));
        const QStringList starts = games->logLines(QStringLiteral("game "));
        QString last = moves.isEmpty() ? QString() : moves.last();
        if (last.isEmpty() && !starts.isEmpty()) last = starts.last();
        const QRegularExpressionMatch board = QRegularExpression(QStringLiteral("board=(\\S+)")).match(last);
        if (!board.hasMatch()) return;
        const auto expected =
            bg::DataStringParser::instance().docomposeBoardAlignmentString(board.captured(1));
        if (!expected) {
            record.mismatches << QStringLiteral("unreadable server board ") + board.captured(1);
            return;
        }
        const auto model = boardModel();
        for (int place = 0; place < 28; ++place) {
            bg::ModelOfCheckerPlace& stack = *model->places().at(place);
            const QStringList parts = expected->at(place).split(QLatin1Char(':'));
            const int count = parts.value(0).toInt();
            unsigned colour = 0;
            if (stack.numCheckers() > 0) colour = stack.getChecker()->checkerData().color();
            if (stack.numCheckers() != count || (count > 0 && colour != parts.value(1).toUInt())) {
                record.mismatches << QStringLiteral("turn %1 place %2: client %3:%4, server %5")
                                         .arg(record.ownTurns)
                                         .arg(place)
                                         .arg(stack.numCheckers())
                                         .arg(colour)
                                         .arg(expected->at(place));
            }
        }
    }

    // The server's last log lines and the table's state, hovering each own checker for the
    // targets the board offers, for the report when the game stops moving.
    QString describeStall() {
        QStringList out;
        const QStringList& log = games->log();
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
        QStringList board;
        for (int place = 0; place < 28; ++place)
            board << QStringLiteral("%1:%2").arg(model->shownCount(place)).arg(model->shownTopColor(place));
        out << QStringLiteral("client board: ") + board.join(QLatin1Char(','));
        QStringList virtualBoard;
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
            stage->pointerMove(at + QPointF(0, 1));
            stage->pointerMove(at);
            QStringList targets;
            for (const bg::HighlightEntry& entry : model->placesToBeHighlighted())
                targets << QStringLiteral("%1/%2/d%3").arg(entry.placeIndex).arg(entry.action).arg(entry.dice);
            out << QStringLiteral("checker at place %1: targets [%2] %3")
                       .arg(checker->checkerData().placeIndex())
                       .arg(targets.join(QLatin1Char(' ')), model->highlightLog());
            stage->pointerMove(QPointF(5, 5));
        }
        return out.join(QLatin1Char('\n'));
    }

    // Plays until the server logs the game's end. With dropAt, the link drops at that own turn.
    GameRecord playGame(int dropAt = -1) {
        GameRecord record;
        QElapsedTimer limit;
        limit.start();
        QElapsedTimer quiet;
        quiet.start();
        qsizetype logSize = games->log().size();
        int retry = 0;  // dead ends undone in this turn
        while (limit.elapsed() < 600'000) {
            if (games->log().size() != logSize) {
                logSize = games->log().size();
                quiet.restart();
            } else if (quiet.elapsed() > 20'000) {
                record.stall = describeStall();
                break;
            }
            if (!games->logLines(QStringLiteral("game ")).filter(QStringLiteral("winner=")).isEmpty()) {
                record.ended = true;
                break;
            }
            bg::ViewOfRightField& field = *table()->rightField();
            if (closeMessage()) continue;
            if (field.rollButton()->enabled()) {
                waitForReplay();
                compareBoards(record);
                ++record.ownTurns;
                if (record.ownTurns == dropAt) {
                    games->server().dropAllLinks();
                    EXPECT_TRUE(games->waitForLog(QStringLiteral("rejoined"), 30'000));
                    waitFor([&] { return closeMessage(); }, 10'000);
                    waitFor([&] { return field.rollButton()->enabled(); }, 10'000);
                    waitForReplay();
                    compareBoards(record);
                }
                click(centreOf(*field.rollButton()));
                retry = 0;
                waitFor([&] { return boardModel()->amountOfMoves() > 0 || field.acceptButton()->enabled(); },
                        5000);
                continue;
            }
            if (boardModel()->isCurrentUsersTurn() && boardModel()->amountOfMoves() > 0) {
                if (playOneStep(record, retry)) continue;
                if (!field.acceptButton()->enabled() && retry < 50 && field.undoButton()->enabled()) {
                    if (record.deadEnds.size() < 3) record.deadEnds << describeStall();
                    if (!undoTheTurn(record)) continue;
                    ++retry;
                    continue;
                }
            }
            if (field.acceptButton()->enabled()) {
                click(centreOf(*field.acceptButton()));
                settle(50);
                continue;
            }
            settle(40);
        }
        return record;
    }

    std::mt19937 random{7};
    std::unique_ptr<testing_support::SandboxGameServer> games;
    sandbox::ContentServer content;
    platform::QtHttpLoader http;
    QTemporaryDir storageDir;
    std::unique_ptr<platform::FileStorage> storage;
    launcher::AppFactory factory;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<launcher::LauncherScreen> screen;
    std::unique_ptr<launcher::Main> main;
};

}  // namespace

TEST_P(BackgammonGameE2E, AWholeGameOfTheBackgammonGameThroughThePointer) {
    tapTableIcon();
    ASSERT_TRUE(waitFor([this] { return onTable(); }, 20'000)) << "the table did not open from its icon";
    ASSERT_TRUE(games->waitForLog(QStringLiteral("start variant=") + GetParam().name, 20'000));

    const GameRecord record = playGame(3);
    std::cout << GetParam().name << ": " << record.ownTurns << " own turns, " << record.drags << " drags, "
              << record.clicks << " clicks, " << record.rightClicks << " right clicks, " << record.undoneTurns << " dead ends undone\n";
    for (const QString& line : record.unplayed) std::cout << line.toStdString() << "\n";
    for (const QString& deadEnd : record.deadEnds) std::cout << "dead end:\n" << deadEnd.toStdString() << "\n";
    EXPECT_TRUE(record.ended) << "no game end within the time limit after " << record.ownTurns << " turns\n"
                              << record.stall.toStdString();
    EXPECT_TRUE(record.mismatches.isEmpty()) << record.mismatches.join(QLatin1Char('\n')).toStdString();
    const QStringList own = games->logLines(QStringLiteral("move ")).filter(QStringLiteral("user=player1"));
    EXPECT_FALSE(own.isEmpty());
    EXPECT_TRUE(own.filter(QStringLiteral(" refused")).isEmpty())
        << own.filter(" refused").join('\n').toStdString();
    EXPECT_GT(record.drags, 0);
    EXPECT_GT(record.clicks, 0);
    EXPECT_GT(record.rightClicks, 0);
    EXPECT_FALSE(games->logLines(QStringLiteral("link ")).filter(QStringLiteral("rejoined")).isEmpty());
}

// The sandbox opponent's open tables: International (101), Long (102) and Georgian (103).
INSTANTIATE_TEST_SUITE_P(Variants, BackgammonGameE2E, ::testing::Values(Variant{"101", "international"}, Variant{"102", "long"},
                                                                         Variant{"103", "georgian"}),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             return std::string(info.param.name);
                         });
