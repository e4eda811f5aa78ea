// A player's whole game at the backgammon table, against the sandbox opponent:
// the launcher and the table module wired as the app wires them, the sandbox content and game
// servers in-process, and only pointer events on the stage: a tap on the table icon, hovers,
// clicks, right clicks and drags of checkers onto the targets the board marks, and the buttons.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <typeinfo>

#include "games/backgammon_game/mediator/MediatorOfApplication.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfUser.h"
#include "games/backgammon_game/view/InfoViewItem.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "games/backgammon_game/view/popups/PopupOfDoubleOffer.h"
#include "games/backgammon_game/view/popups/PopupOfPlayAgain.h"
#include "games/backgammon_game/view/popups/PopupOfSurrendingOffer.h"
#include "platform/display/TextField.h"
#include "games/backgammon_game/view/board/Dice.h"
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"
#include "kit/ControlButton.h"
#include "kit/ViewOfPopupButton.h"
#include "launcher/views/AppViewer.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "platform/Trace.h"
#include "support/BackgammonTableHarness.h"

namespace {

using testing_support::waitFor;

struct Variant {
    const char* table;
    const char* name;
};

void PrintTo(const Variant& variant, std::ostream* os) {
    *os << variant.name;
}

class BackgammonGameE2E : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override {
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.actionTime = 600;
        options.timeBank = 600;
        QString error;
        ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
        ASSERT_TRUE(app.startApp(QString::fromLatin1(GetParam().table), QStringLiteral("1"), QSize(1280, 720), &error))
            << error.toStdString();
    }

    e2e::BackgammonTableHarness app;
};

}  // namespace

TEST_P(BackgammonGameE2E, AWholeGameOfTheBackgammonGameThroughThePointer) {
    platform::TraceCapture trace;  // the table's and the servers' lines, all in this process
    app.tapTableIcon();
    ASSERT_TRUE(waitFor([this] { return app.onTable(); }, 20'000)) << "the table did not open from its icon";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start variant=") + GetParam().name, 20'000));

    // At the third own roll the link drops: the table rejoins and play goes on.
    QStringList rejoinProblems;
    const auto dropAtThirdRoll = [&](e2e::GameRecord& record) {
        if (record.ownTurns != 3) return true;
        bg::ViewOfRightField& field = *app.table()->rightField();
        app.games().server().dropAllLinks();
        if (!app.games().waitForLog(QStringLiteral("rejoined"), 30'000)) rejoinProblems << "no rejoin logged";
        waitFor([&] { return app.closeMessage(); }, 10'000);
        if (!waitFor([&] { return field.rollButton()->enabled(); }, 10'000)) rejoinProblems << "no roll after the rejoin";
        app.waitForReplay();
        app.compareBoards(record);
        return true;
    };
    const e2e::GameRecord record = app.playUntil(
        [this] { return !app.games().logLines(QStringLiteral("game ")).filter(QStringLiteral("winner=")).isEmpty(); },
        600'000, dropAtThirdRoll);
    std::cout << GetParam().name << ": " << record.ownTurns << " own turns, " << record.drags << " drags, "
              << record.clicks << " clicks, " << record.rightClicks << " right clicks, " << record.undoneTurns
              << " dead ends undone\n";
    for (const QString& line : record.unplayed) std::cout << line.toStdString() << "\n";
    for (const QString& deadEnd : record.deadEnds) std::cout << "dead end:\n" << deadEnd.toStdString() << "\n";
    EXPECT_TRUE(rejoinProblems.isEmpty()) << rejoinProblems.join('\n').toStdString();
    EXPECT_TRUE(record.ended) << "no game end within the time limit after " << record.ownTurns << " turns\n"
                              << record.stall.toStdString();
    EXPECT_TRUE(record.mismatches.isEmpty()) << record.mismatches.join(QLatin1Char('\n')).toStdString();
    const QStringList own = app.games().logLines(QStringLiteral("move ")).filter(QStringLiteral("user=player1"));
    EXPECT_FALSE(own.isEmpty());
    EXPECT_TRUE(own.filter(QStringLiteral(" refused")).isEmpty()) << own.filter(" refused").join('\n').toStdString();
    EXPECT_GT(record.drags, 0);
    EXPECT_GT(record.clicks, 0);
    EXPECT_GT(record.rightClicks, 0);
    EXPECT_FALSE(app.games().logLines(QStringLiteral("link ")).filter(QStringLiteral("rejoined")).isEmpty());
    // Nothing went out on the new link before its login was answered, so the server read every
    // request under the session's key, before the drop and after the rejoin.
    EXPECT_TRUE(trace.lines().filter(QStringLiteral("payload not decoded")).isEmpty())
        << trace.lines().filter(QStringLiteral("payload not decoded")).join('\n').toStdString();
}

// The sandbox opponent's open tables: International (101), Long (102) and Georgian (103).
INSTANTIATE_TEST_SUITE_P(Variants, BackgammonGameE2E,
                         ::testing::Values(Variant{"101", "international"}, Variant{"102", "long"},
                                           Variant{"103", "georgian"}),
                         [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

namespace {

class BackgammonHeldSeatE2E : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.actionTime = 600;
        options.timeBank = 600;
        QString error;
        ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
        ASSERT_TRUE(app.startApp(QStringLiteral("101"), QStringLiteral("1"), QSize(1280, 720), &error))
            << error.toStdString();
    }

    e2e::BackgammonTableHarness app;
};

}  // namespace

// A player leaves a game in play for the icon panel (the launcher's lobby button over the table);
// the server holds the seat. A tap on the table's icon again brings the player back to that
// game, where it was left.
TEST_F(BackgammonHeldSeatE2E, AGameLeftInPlayIsRejoinedFromItsIcon) {
    app.tapTableIcon();
    ASSERT_TRUE(waitFor([this] { return app.onTable(); }, 20'000)) << "the table did not open from its icon";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start variant=international"), 20'000));

    bool left = false;
    const e2e::GameRecord played = app.playUntil([&] { return left; }, 120'000, [&](e2e::GameRecord& record) {
        if (record.ownTurns < 2) return true;
        launcher::AppViewer& viewer = app.screen().mainView()->viewer();
        if (!viewer.lobbyButton() || !viewer.lobbyButton()->visible()) return true;
        app.click(*viewer.lobbyButton());
        left = true;
        return false;
    });
    ASSERT_TRUE(played.ended) << played.stall.toStdString();
    ASSERT_TRUE(waitFor(
        [this] { return app.screen().mainView()->viewer().shownApp() == nullptr && !app.onTable(); }, 10'000))
        << "the lobby button did not leave the table";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("dropped, seat held"), 10'000));
    app.settle(500);

    app.tapTableIcon();
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("must rejoin table="), 20'000))
        << "the join from the icon was not told to rejoin";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("rejoined"), 20'000)) << "no rejoin of the held seat";
    ASSERT_TRUE(waitFor([this] { return app.onTable(); }, 20'000)) << "the table did not open again";
    waitFor([&] { return app.closeMessage(); }, 10'000);
    app.waitForReplay();
    e2e::GameRecord back;
    app.compareBoards(back);
    EXPECT_TRUE(back.mismatches.isEmpty()) << back.mismatches.join(QLatin1Char('\n')).toStdString();

    // The game goes on from there to its end.
    const e2e::GameRecord rest = app.playUntil(
        [this] { return !app.games().logLines(QStringLiteral("game ")).filter(QStringLiteral("winner=")).isEmpty(); },
        600'000);
    EXPECT_TRUE(rest.ended) << rest.stall.toStdString();
    EXPECT_TRUE(rest.mismatches.isEmpty()) << rest.mismatches.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The faces a dice group shows, in its order.
std::vector<int> faces(const bg::Dice& dice) {
    std::vector<int> shown;
    for (const auto& clip : dice.shownDice()) shown.push_back(dice.faceOf(clip.get()));
    return shown;
}

}  // namespace

// The link drops at the opening roll of an International game, the player black: the rejoin
// shows the opening dice again, each side's die on its own half (the player's own below), and
// the game goes on from there.
TEST(BackgammonOpeningRejoinE2E, ABlackPlayerRejoinedAtTheOpeningSeesItsOwnDieOnItsHalf) {
    e2e::BackgammonTableHarness app;
    testing_support::SandboxGameServer::Options options;
    options.opponentPauseMs = 4000;  // the opponent's opening waits until the rejoin is seen
    options.actionTime = 600;
    options.timeBank = 600;
    QString error;
    ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
    ASSERT_TRUE(app.startApp(QStringLiteral("101"), QStringLiteral("1"), QSize(1280, 720), &error))
        << error.toStdString();
    app.tapTableIcon();
    ASSERT_TRUE(waitFor([&] { return app.onTable(); }, 20'000)) << "the table did not open from its icon";
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral(" opening "), 20'000));
    const QString opening = app.games().logLines(QStringLiteral("roll ")).filter(QStringLiteral(" opening ")).first();
    const QRegularExpressionMatch dice =
        QRegularExpression(QStringLiteral("sandbox=(\\d) player1=(\\d) starts=(\\w+)")).match(opening);
    ASSERT_TRUE(dice.hasMatch()) << opening.toStdString();
    const int white = dice.captured(1).toInt();
    const int own = dice.captured(2).toInt();
    const bool starts = dice.captured(3) == QStringLiteral("player1");
    bg::ViewOfGameBoard& board = *app.table()->board();
    // The opening dice as they stand on the board: the player's own below, the opponent's above.
    const auto openingShown = [&] {
        return board.firstRollDiceShown() && faces(board.mainDice()) == std::vector<int>{own} &&
               faces(board.firstRollDice()) == std::vector<int>{white};
    };
    const auto shown = [&] {
        return QStringLiteral("shown %1, own half %2, other half %3")
            .arg(board.firstRollDiceShown())
            .arg(faces(board.mainDice()).empty() ? 0 : faces(board.mainDice()).front())
            .arg(faces(board.firstRollDice()).empty() ? 0 : faces(board.firstRollDice()).front())
            .toStdString();
    };
    ASSERT_TRUE(waitFor(openingShown, 10'000)) << "no opening dice: " << shown();

    app.games().server().dropAllLinks();
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("rejoined"), 30'000)) << "no rejoin";
    waitFor([&] { return app.closeMessage(); }, 10'000);
    EXPECT_TRUE(waitFor(openingShown, 10'000))
        << "the rejoin did not show the opening dice, the player's own on its own half: " << shown();
    EXPECT_TRUE(app.games().logLines(QStringLiteral("move ")).isEmpty()) << "the opening was played before the check";

    // The game goes on: the starter plays its opening.
    if (starts) {
        const e2e::GameRecord record = app.playUntil(
            [&] { return !app.games().logLines(QStringLiteral("move ")).filter(QStringLiteral("user=player1")).isEmpty(); },
            60'000);
        EXPECT_TRUE(record.ended) << record.stall.toStdString();
    } else {
        EXPECT_TRUE(app.games().waitForLog(QStringLiteral("user=sandbox colour=white"), 30'000))
            << "the opponent did not play its opening after the rejoin";
    }
    EXPECT_TRUE(app.games().logLines(QStringLiteral("move ")).filter(QStringLiteral(" refused")).isEmpty());
}

namespace {

// The sandbox opponent's own offers, each answered through its popup's buttons, on a single game
// at stake 5 whose result moves the money; the balance after the match is the join's moved by
// the amount won or lost.
struct OpponentOffers {
    const char* name;
    bool doubles;          // the opponent doubles at its first roll
    bool takeDouble;       // answered: take, or give the game up at the cube's point
    bool takeSurrender;    // after a taken double, the opponent gives the game up: taken, or declined
    bool playAgain;        // after the match, the opponent's offer of another: yes, or no
    double moved;          // the balance after the match minus the one at the join
};

void PrintTo(const OpponentOffers& offers, std::ostream* os) {
    *os << offers.name;
}

class BackgammonOpponentOffersE2E : public ::testing::TestWithParam<OpponentOffers> {
protected:
    void SetUp() override {
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.actionTime = 600;
        options.timeBank = 600;
        options.backgammonOpponentDoubles = GetParam().doubles;
        options.backgammonTableOptions.opponentSurrenders = true;
        options.backgammonTableOptions.opponentPlaysAgain = true;
        options.backgammonTableOptions.moneyMoves = true;
        sandbox::backgammon::TableSettings staked;
        staked.id = QStringLiteral("109");
        staked.stake = 5;
        staked.limit = 20;
        staked.rules = QStringLiteral("D|");
        staked.actionTime = options.actionTime;
        staked.timeBank = options.timeBank;
        options.extraBackgammonTables.push_back(staked);
        QString error;
        ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
        ASSERT_TRUE(app.startApp(QStringLiteral("109"), QStringLiteral("1"), QSize(1280, 720), &error))
            << error.toStdString();
        app.tapTableIcon();
        ASSERT_TRUE(waitFor([this] { return app.onTable(); }, 20'000)) << "the table did not open from its icon";
        ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start variant=international"), 20'000));
    }

    // Plays on until the popup shows, then answers it with the button.
    template <class Popup>
    bool answer(bool accept) {
        const e2e::GameRecord record = app.playUntil([this] { return app.shownPopup<Popup>() != nullptr; }, 120'000);
        Popup* popup = record.ended ? app.waitForPopup<Popup>() : nullptr;
        if (!popup) {
            ADD_FAILURE() << typeid(Popup).name() << " never came\n" << record.stall.toStdString();
            return false;
        }
        app.click(accept ? *popup->acceptButton() : *popup->declineButton());
        return true;
    }

    e2e::BackgammonTableHarness app;
};

}  // namespace

TEST_P(BackgammonOpponentOffersE2E, EachOfferIsAnsweredThroughItsPopupAndTheMatchMovesTheMoney) {
    const OpponentOffers& c = GetParam();
    bg::ViewOfRightField& field = *app.table()->rightField();
    ASSERT_TRUE(waitFor([&] { return !std::isnan(app.game()->currentUser()->balance()); }, 10'000));
    const double before = app.game()->currentUser()->balance();
    if (c.doubles) {
        ASSERT_TRUE(answer<bg::PopupOfDoubleOffer>(c.takeDouble));
        ASSERT_TRUE(app.games().waitForLog(c.takeDouble ? QStringLiteral("user=player1 accepted cube=2")
                                                        : QStringLiteral("user=player1 declined cube=1"),
                                           10'000));
    }
    if (!c.doubles || c.takeDouble) {
        ASSERT_TRUE(answer<bg::PopupOfSurrendingOffer>(c.takeSurrender));
        ASSERT_TRUE(app.games().waitForLog(c.takeSurrender ? QStringLiteral("user=player1 accepted points=2")
                                                           : QStringLiteral("user=player1 declined points=1"),
                                           10'000));
    }
    if (!c.takeSurrender && (!c.doubles || c.takeDouble)) {
        // Declined: the opponent rolls on and the game goes on through the pointer.
        const qsizetype rolls = app.games().logLines(QStringLiteral("roll ")).filter(QStringLiteral("user=sandbox")).size();
        const e2e::GameRecord record = app.playUntil(
            [&] {
                return app.games().logLines(QStringLiteral("roll ")).filter(QStringLiteral("user=sandbox")).size() > rolls;
            },
            60'000);
        EXPECT_TRUE(record.ended) << "the opponent did not roll on\n" << record.stall.toStdString();
        return;
    }
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral(" finished winner="), 10'000));
    ASSERT_TRUE(waitFor([&] { return app.game()->currentUser()->balance() != before; }, 10'000))
        << "the balance did not move";
    EXPECT_DOUBLE_EQ(app.game()->currentUser()->balance(), before + c.moved);
    EXPECT_EQ(field.balanceItem()->value()->text(), QString::number(before + c.moved, 'f', 2));

    // The opponent offers another match by itself.
    bg::PopupOfPlayAgain* again = app.waitForPopup<bg::PopupOfPlayAgain>(20'000);
    ASSERT_NE(again, nullptr) << "the opponent's offer of another match did not show";
    app.click(c.playAgain ? *again->acceptButton() : *again->declineButton());
    if (c.playAgain) {
        EXPECT_TRUE(waitFor(
            [&] { return app.games().logLines(QStringLiteral("table table=")).filter(QStringLiteral(" start ")).size() == 2; },
            20'000))
            << "no second match";
    } else {
        EXPECT_TRUE(waitFor(
            [&] { return !app.games().logLines(QStringLiteral("again ")).filter(QStringLiteral("user=player1 declined")).isEmpty(); },
            20'000))
            << "the no did not reach the server";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BackgammonOpponentOffersE2E,
    ::testing::Values(OpponentOffers{"DoubleDeclinedThenAnotherMatch", true, false, false, true, -5},
                      OpponentOffers{"DoubleTakenSurrenderTakenNoOtherMatch", true, true, true, false, 10},
                      OpponentOffers{"SurrenderDeclinedPlayGoesOn", false, false, false, false, 0}),
    [](const ::testing::TestParamInfo<OpponentOffers>& info) { return std::string(info.param.name); });
