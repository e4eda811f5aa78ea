// Offers at the backgammon table through the pointer, against the sandbox game server: the
// opponent's doubles answered with Accept and with "2X", surrenders offered and taken, the
// match results and their Play again into the create-table form, the owner's wait list with
// the sandbox opponent's and a second player's join offers (one declined, one accepted) and the
// game that follows, and a guest watching another player's game.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "TableClient.h"
#include "ScriptedPlayer.h"
#include "games/backgammon_game/mediator/MediatorOfApplication.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"
#include "games/backgammon_game/view/popups/PopupOfCreateTable.h"
#include "games/backgammon_game/view/popups/PopupOfDoubleOffer.h"
#include "games/backgammon_game/view/popups/PopupOfMatchResults.h"
#include "games/backgammon_game/view/popups/PopupOfSurrendingSettings.h"
#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"
#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "games/backgammon_game/view/waitlist/grid/GridCell.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfAnswer.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfUser.h"
#include "kit/ControlButton.h"
#include "kit/CreateTableForm.h"
#include "kit/RadioController.h"
#include "kit/RadioItemBase.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "link/codec/JsonFields.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/BackgammonTableHarness.h"
#include "support/TableOffersFlow.h"

namespace {

using link::Json;
using testing_support::waitFor;

constexpr int kJoinGame = 5, kJoinTable = 6, kStartGameConfirmation = 14;

class BackgammonGameOffersE2E : public ::testing::Test {
protected:
    void start(const QString& tableId, bool opponentDoubles, const QString& status = QStringLiteral("1")) {
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.actionTime = 600;
        options.timeBank = 600;
        options.backgammonOpponentDoubles = opponentDoubles;
        // An International series of three with doubling and beaver.
        sandbox::backgammon::TableSettings series;
        series.id = QStringLiteral("104");
        series.matchLength = 3;
        series.rules = QStringLiteral("D|B|");
        series.actionTime = options.actionTime;
        series.timeBank = options.timeBank;
        options.extraBackgammonTables.push_back(series);
        QString error;
        ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
        if (beforeApp) beforeApp();
        ASSERT_TRUE(app.startApp(tableId, status, QSize(1280, 720), &error)) << error.toStdString();
        app.tapTableIcon();
        ASSERT_TRUE(waitFor([this] { return app.onTable(); }, 20'000)) << "the table did not open from its icon";
    }

    bool logged(const QString& text, int timeoutMs = 10'000) { return flow.logged(text, timeoutMs); }
    QString log(const QString& text) { return flow.log(text); }
    bg::ViewOfRightField& field() { return flow.field(); }
    QString cubeShown() { return app.table()->board()->doublingCubeLabel().text(); }
    bg::Grid& grid() { return flow.grid(); }
    bool waitListShown() { return flow.waitListShown(); }
    bg::GridCell* rowOf(const QString& name) { return flow.rowOf(name); }

    // From the match results: Play again, the picks on the create form, Create; the new table's id.
    QString createTheNextTable(const std::function<void(kit::CreateTableForm&)>& pick) {
        bg::PopupOfCreateTable* form = nullptr;
        QString id;
        const QString problem = flow.openTheCreateForm(&form);
        EXPECT_EQ(problem.toStdString(), "");
        if (!problem.isEmpty()) return {};
        EXPECT_EQ(flow.createTable(*form, pick, &id).toStdString(), "");
        return id;
    }

    std::function<void()> beforeApp;
    e2e::BackgammonTableHarness app;
    e2e::TableOffersFlow flow{app};
};

}  // namespace

// A series of three with doubling and beaver: the opponent doubles and the user takes; the user
// surrenders at the cube's 2 points; the next game's double is beavered with "2X" and the user
// surrenders at 4, which ends the match. The results show the winner; Play again opens the
// create form, whose table the sandbox opponent offers to join; the user accepts it from the
// wait list and the new game is played.
TEST_F(BackgammonGameOffersE2E, ASeriesWithADoubleABeaverAndSurrendersEndsInResultsAndANewTable) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("104"), true));
    ASSERT_TRUE(logged(QStringLiteral("start variant=international"), 20'000));

    ASSERT_EQ(flow.answerTheDouble(false).toStdString(), "");
    ASSERT_TRUE(logged(QStringLiteral("user=player1 accepted cube=2")));
    EXPECT_TRUE(waitFor([this] { return cubeShown() == QStringLiteral("2"); }, 5000)) << cubeShown().toStdString();
    ASSERT_EQ(flow.surrenderAtTheNextRoll(2, true).toStdString(), "");
    ASSERT_TRUE(logged(QStringLiteral("winner=sandbox points=2")));

    ASSERT_TRUE(logged(QStringLiteral("game=2 start"), 20'000));
    ASSERT_EQ(flow.answerTheDouble(true).toStdString(), "");
    ASSERT_TRUE(logged(QStringLiteral("user=player1 beaver cube=4")));
    EXPECT_TRUE(waitFor([this] { return cubeShown() == QStringLiteral("4"); }, 5000)) << cubeShown().toStdString();
    ASSERT_EQ(flow.surrenderAtTheNextRoll(4, true).toStdString(), "");
    ASSERT_TRUE(logged(QStringLiteral("finished winner=sandbox")));
    EXPECT_TRUE(log(QStringLiteral("finished winner=")).contains(QStringLiteral("score=6-0")))
        << log(QStringLiteral("finished winner=")).toStdString();

    bg::PopupOfMatchResults* results = app.waitForPopup<bg::PopupOfMatchResults>(30'000);
    ASSERT_NE(results, nullptr);
    auto* winner = results->info()->getChildByName<platform::TextField>("labelWonPlayerName");
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->text(), QStringLiteral("sandbox"));
    EXPECT_TRUE(results->playAgainButton()->visible());

    // A blitz series of two.
    const QString created = createTheNextTable([this](kit::CreateTableForm& form) {
        app.click(*form.kind()->items().at(1));
        app.click(*form.timeType()->items().at(0));
    });
    ASSERT_FALSE(created.isEmpty()) << app.describeStall().toStdString();
    const QString conditions = log(QStringLiteral("create user=player1 table=") + created);
    EXPECT_TRUE(conditions.contains(QStringLiteral("games=2"))) << conditions.toStdString();
    EXPECT_TRUE(conditions.contains(QStringLiteral("time=3"))) << conditions.toStdString();

    ASSERT_TRUE(waitFor([this] { return waitListShown() && rowOf(QStringLiteral("sandbox")); }, 10'000))
        << "the sandbox opponent's join offer is not in the wait list";
    app.settle(700);  // the row's fade-in
    auto* user = dynamic_cast<bg::SkinOfUser*>(rowOf(QStringLiteral("sandbox"))->skin(0));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->label()->text(), QStringLiteral("sandbox"));
    ASSERT_EQ(flow.answer(*rowOf(QStringLiteral("sandbox")), true).toStdString(), "");
    ASSERT_TRUE(logged(QStringLiteral("join table=%1 owner=player1 accepted sandbox").arg(created)));
    ASSERT_TRUE(logged(QStringLiteral("table table=%1 start").arg(created)));
    EXPECT_TRUE(waitFor([this] { return !waitListShown(); }, 5000)) << "the wait list stays after the accept";

    const QString ownMove = QStringLiteral("move table=%1 game=1 user=player1").arg(created);
    const e2e::GameRecord record = app.playUntil([&] { return !log(ownMove).isEmpty(); }, 120'000);
    EXPECT_TRUE(record.ended) << record.stall.toStdString();
    EXPECT_TRUE(log(ownMove).contains(QStringLiteral(" accepted"))) << log(ownMove).toStdString();
    EXPECT_TRUE(record.mismatches.isEmpty()) << record.mismatches.join('\n').toStdString();
}

// After a single game given up at once, the user's new table gets two join offers: the second
// player's is declined (that player hears so and the list keeps the other offer), the sandbox
// opponent's is accepted and the game starts.
TEST_F(BackgammonGameOffersE2E, AnOwnerDeclinesOneJoinOfferAndAcceptsTheOther) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("101"), false));
    ASSERT_TRUE(logged(QStringLiteral("start variant=international"), 20'000));
    ASSERT_EQ(flow.surrenderAtTheNextRoll(1, false).toStdString(), "");

    const QString created = createTheNextTable({});
    ASSERT_FALSE(created.isEmpty()) << app.describeStall().toStdString();
    EXPECT_TRUE(log(QStringLiteral("create user=player1 table=") + created).contains(QStringLiteral("variant=georgian")));
    ASSERT_TRUE(waitFor([this] { return rowOf(QStringLiteral("sandbox")) != nullptr; }, 10'000));

    sandbox_test::TableClient second;
    ASSERT_TRUE(second.connect(app.games().backgammonPort()));
    ASSERT_EQ(second.login(QStringLiteral("player2"), QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")), 0);
    second.send(kJoinTable, Json{{"TableId", created.toStdString()}, {"IsReCreateTable", false}});
    ASSERT_TRUE(waitFor([this] { return waitListShown() && grid().offerAmount() == 2; }, 10'000))
        << "offers in the list: " << grid().offerAmount();
    EXPECT_EQ(grid().rows().front()->userNameAsId(), QStringLiteral("player2")) << "the newest offer is on top";
    app.settle(700);

    ASSERT_EQ(flow.answer(*rowOf(QStringLiteral("player2")), false).toStdString(), "");
    ASSERT_TRUE(logged(QStringLiteral("join table=%1 owner=player1 refused player2").arg(created)));
    const auto refusal = second.waitForEvent(kStartGameConfirmation);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(link::JsonFields::integer(link::JsonFields::member(refusal->event, "Answer")), 2);
    EXPECT_TRUE(waitFor([this] { return grid().offerAmount() == 1; }, 2000));
    app.settle(500);
    ASSERT_TRUE(waitListShown()) << "the other offer went out of sight with the decline";

    ASSERT_EQ(flow.answer(*rowOf(QStringLiteral("sandbox")), true).toStdString(), "");
    ASSERT_TRUE(logged(QStringLiteral("table table=%1 start variant=georgian").arg(created)));
    const QString ownMove = QStringLiteral("move table=%1 game=1 user=player1").arg(created);
    const e2e::GameRecord record = app.playUntil([&] { return !log(ownMove).isEmpty(); }, 120'000);
    EXPECT_TRUE(record.ended) << record.stall.toStdString();
    EXPECT_TRUE(log(ownMove).contains(QStringLiteral(" accepted"))) << log(ownMove).toStdString();
}

// The user watches player2's game against the sandbox opponent: the board follows both
// players' moves and the user's buttons stay off.
TEST_F(BackgammonGameOffersE2E, AGuestWatchesAnotherPlayersGame) {
    testing_support::SandboxGameServer::Options options;
    options.opponentPauseMs = 20;
    options.actionTime = 600;
    options.timeBank = 600;
    QString error;
    ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
    sandbox_test::TableClient other;
    ASSERT_TRUE(other.connect(app.games().backgammonPort()));
    ASSERT_EQ(other.login(QStringLiteral("player2"), QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")), 0);
    other.send(kJoinTable, Json{{"TableId", "102"}, {"IsReCreateTable", false}});
    ASSERT_TRUE(other.waitForEvent(kStartGameConfirmation));
    other.send(kJoinGame, Json{{"TableId", "102"}});
    ASSERT_TRUE(logged(QStringLiteral("start variant=long")));
    const QString watched = QRegularExpression(QStringLiteral("table=(\\d+)"))
                                .match(log(QStringLiteral("start variant=long")))
                                .captured(1);
    ASSERT_FALSE(watched.isEmpty());
    sandbox_test::ScriptedPlayer player(other);

    // The app opens that table as a guest (status 4).
    ASSERT_TRUE(app.startApp(watched, QStringLiteral("4"), QSize(1280, 720), &error)) << error.toStdString();
    app.tapTableIcon();
    ASSERT_TRUE(waitFor([&] { player.step(); return app.onTable(); }, 20'000));
    ASSERT_TRUE(logged(QStringLiteral("watch user=player1 table=%1 accepted").arg(watched), 20'000));

    const auto movesOn = [&] { return app.games().logLines(QStringLiteral("move table=") + watched).size(); };
    const qsizetype before = movesOn();
    ASSERT_TRUE(waitFor([&] { player.step(); return movesOn() >= before + 4; }, 60'000)) << "the game did not go on";
    // Both players' moves reach the guest's board.
    e2e::GameRecord record;
    const bool same = waitFor(
        [&] {
            app.waitForReplay();
            record.mismatches.clear();
            app.compareBoards(record);
            return record.mismatches.isEmpty();
        },
        10'000);
    EXPECT_TRUE(same) << record.mismatches.join('\n').toStdString();
    EXPECT_TRUE(player.problems().isEmpty()) << player.problems().join('\n').toStdString();
    EXPECT_FALSE(field().rollButton()->enabled());
    EXPECT_FALSE(field().doubleButton()->enabled());
    EXPECT_FALSE(field().surrenderButton()->enabled());
    EXPECT_TRUE(app.games().logLines(QStringLiteral("move ")).filter(QStringLiteral("user=player1")).isEmpty());
}
