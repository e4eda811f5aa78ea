// A player's whole game at the backgammon table, against the sandbox opponent:
// the launcher and the table module wired as the app wires them, the sandbox content and game
// servers in-process, and only pointer events on the stage: a tap on the table icon, hovers,
// clicks, right clicks and drags of checkers onto the targets the board marks, and the buttons.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

#include "content_server/ContentServer.h"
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
    bool ended = false;
    QStringList mismatches;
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
    // a drag onto the first marker, a click or a right click, in turn. False when none moved.
    bool playOneStep(GameRecord& record) {
        const auto model = boardModel();
        const int before = model->amountOfMoves();
        for (bg::ViewOfChecker* checker : ownTopCheckers()) {
            const QPointF at = centreOf(*checker);
            stage->pointerMove(at + QPointF(0, 1));
            stage->pointerMove(at);
            bg::ViewOfGameBoard& board = *table()->board();
            if (model->placesToBeHighlighted().empty()) continue;
            const int kind = (record.ownMoves++) % 3;
            if (kind == 0 && board.markerCount() > 0) {
                drag(at, centreOf(*board.markers().front()));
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
        }
        return false;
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

    // Plays until the server logs the game's end. With dropAt, the link drops at that own turn.
    GameRecord playGame(int dropAt = -1) {
        GameRecord record;
        QElapsedTimer limit;
        limit.start();
        while (limit.elapsed() < 600'000) {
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
                waitFor([&] { return boardModel()->amountOfMoves() > 0 || field.acceptButton()->enabled(); },
                        5000);
                continue;
            }
            if (boardModel()->isCurrentUsersTurn() && boardModel()->amountOfMoves() > 0 &&
                playOneStep(record))
                continue;
            if (field.acceptButton()->enabled()) {
                click(centreOf(*field.acceptButton()));
                settle(50);
                continue;
            }
            settle(40);
        }
        return record;
    }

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
              << record.clicks << " clicks, " << record.rightClicks << " right clicks\n";
    EXPECT_TRUE(record.ended) << "no game end within the time limit after " << record.ownTurns << " turns";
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

// The Long (102) and Georgian (103) tables join this list once this pointer player gets through
// their whole games: today it stalls mid-game in both, with every move accepted until then.
INSTANTIATE_TEST_SUITE_P(Variants, BackgammonGameE2E, ::testing::Values(Variant{"101", "international"}),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             return std::string(info.param.name);
                         });
