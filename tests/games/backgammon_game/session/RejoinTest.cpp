/*
 * Feeds hand-written server answers to the table restore and checks what they leave in the game
 * and board models, in the clocks and in the notes sent to the views. A rejoin goes through
 * restoreTable, a fresh start through tableData and a joining player through joinerTableData. The
 * models and a recording mediator sit on a shared bus, so a test reads results from the models and
 * the order of notes from the recorder. The bus and the time controller outlive a single test,
 * which is why the fixture resets both before and after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/backgammon_game/connection/TableBodies.h"
#include "games/backgammon_game/connection/TableRestore.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/session/SessionFixture.h"

namespace {

namespace notes = bg::notes;
using link::Json;

// Pairs of point and checker count, white before the slash and black after it. Either side adds up
// to 15: 2+5+3+5.
const char* kBoard = "W-24:2,13:5,8:3,6:5/B-1:2,12:5,17:3,19:5";

// The restore and the table data on a bus with the game and board models.
class RejoinFixture : public ::testing::Test {
protected:
    // The bus is reset before registering, so models left by an earlier test cannot answer. The
    // members declared further down are already built when this body runs.
    RejoinFixture() {
        bus().reset();
        bus().registerProxy(game);
        bus().registerProxy(board);
        bus().registerMediator(views);
        // User name and table id also prefix the diagnostic messages, which the waiting popup test
        // compares as whole lines.
        bg::Config::instance().userName = "player1";
        bg::Config::instance().tableId = "77";
        bg::ControllerOfUserTime::instance().stopInitTime();
        bg::ControllerOfUserTime::instance().setTimerEndSound([] {});
    }
    // Runs before the members are destroyed, so the clocks stop while the models still exist. The
    // emptied sound callback and the reset bus leave nothing behind for the next test.
    ~RejoinFixture() override {
        bg::ControllerOfUserTime::instance().stopInitTime();
        bg::ControllerOfUserTime::instance().stopTimeBank();
        bg::ControllerOfUserTime::instance().setTimerEndSound({});
        bus().reset();
    }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }

    // A rejoin answer in the opponent's turn; tests change the turn members.
    static Json answer() {
        // The innermost level describes the table itself. The tests of tableData take this object
        // alone, without the turn around it.
        Json details = {{"Player1Name", "player1"},
                        {"Player2Name", "rival"},
                        {"Limit", 10},
                        {"Score", 3},
                        {"Stake", 2},
                        {"Rules", "DB"},
                        {"IsView", true},
                        {"Color", 2},
                        {"Player1Rank", 4},
                        {"Player2Rank", 5},
                        {"Player1Color", "green"},
                        {"Player2Color", "red"},
                        {"GameType", 1},
                        {"Pips1", 150},
                        {"Pips2", 140},
                        {"DisconnectTime", 60},
                        {"CurrentDisconnectTime", 45},
                        {"BoardState", kBoard},
                        {"AvatarId", 1},
                        {"OpponentAvatarId", 2}};
        // The middle level describes the turn. With IsFirst, ActionStarted, IsCurrent and
        // DoubleActionIsSent all false, the dice belong to the opponent.
        Json turn = {{"GameId", 33},
                     {"IsFirstAndHasPair", false},
                     {"Player1Score", 1},
                     {"Player2Score", 2},
                     {"CubePoint", 2},
                     {"MaxActionTime", 60},
                     {"MaxTimeBank", 120},
                     {"Moves", "24/20"},
                     {"IsNewRoll", false},
                     {"IsFirst", false},
                     {"ActionStarted", false},
                     {"Dice1", 3},
                     {"Dice2", 5},
                     {"ActionTime", 30},
                     {"CurrentTimeBank", 100},
                     {"OpponentTimeBank", 90},
                     {"IsAbleToDouble", false},
                     {"DoubleActionIsSent", false},
                     {"SurrenderOfferIsSent", false},
                     {"IsCurrent", false},
                     {"SurrenderPoint", 1},
                     {"TableInfo", details}};
        // The key TableInfo occurs on two levels, so a table member is reached as
        // a["TableInfo"]["TableInfo"] and a turn member as a["TableInfo"].
        return {{"AccountId", 9}, {"Balance", 12.5}, {"TableInfo", turn}};
    }

    // Keeps the order in which the clock updates arrived; the tests rely on it when they index the
    // result.
    std::vector<bg::TimeBody> times() const {
        std::vector<bg::TimeBody> out;
        for (const auto& [name, body] : views->received) {
            if (name == notes::UPDATE_TIME) out.push_back(std::any_cast<bg::TimeBody>(body));
        }
        return out;
    }
    // Returns the first match. Without one the result is an empty any, so the cast in the calling
    // test throws and the test fails instead of passing unnoticed.
    std::any bodyOf(const QString& name) const {
        for (const auto& [n, body] : views->received) {
            if (n == name) return body;
        }
        return {};
    }

    // Declared first and therefore destroyed last, after the models and the recorder.
    testing_support::ManualClock clock;
    bgtest::RecordingDiagnostics diagnostics;
    std::shared_ptr<bg::ModelOfGame> game = std::make_shared<bg::ModelOfGame>();
    std::shared_ptr<bg::ModelOfGameBoard> board = std::make_shared<bg::ModelOfGameBoard>();
    // The notes the recorder asks for. A test that looks for another note needs it added here, and
    // the tests comparing the whole list of names depend on this selection.
    std::shared_ptr<bgtest::RecordingMediator> views = std::make_shared<bgtest::RecordingMediator>(
        "views",
        QStringList{notes::UPDATE_TIME, notes::DROW_DICES, notes::DRAW_DICES_FIRST_ROLL, notes::POPUP_WAITING,
                    notes::POPUP_DOUBLE_OFFER, notes::REMOVE_DICES, notes::UPDATE_INFO, notes::UPDATE_RULES,
                    notes::UPDATE_DOUBLING_RULES, notes::ENABLE_ROLL, notes::UPDATE_CHECKER_COLOR,
                    notes::UPDATE_USER_AVATAR, notes::UPDATE_OPPONENT_AVATAR, notes::POPUP_SURRENDER_OFFER});
};

using TableRestoreTest = RejoinFixture;

// The plain answer touches all three levels: the balance comes from the outer one, the match id
// from the turn, and names, colours and rules from the table.
TEST_F(TableRestoreTest, OpponentsTurnWithDiceRestoresModelsAndShowsTheOpponentsClock) {
    bg::TableRestore::restoreTable(answer());
    EXPECT_TRUE(diagnostics.errors.isEmpty()) << diagnostics.lines.join("\n").toStdString();
    EXPECT_EQ(game->matchId(), 33);
    EXPECT_EQ(game->currentUser()->userName(), "player1");
    EXPECT_EQ(game->opponentUser()->userName(), "rival");
    // Color 2 makes the user black; the start test below sends 1 and gets white.
    EXPECT_EQ(game->currentUser()->color(), bg::ModelOfUser::BLACK);
    EXPECT_EQ(game->opponentUser()->rankColor(), "red");
    EXPECT_EQ(game->gameType(), 1u);
    EXPECT_EQ(game->doublingCube(), 2);
    EXPECT_EQ(game->disconnectCurrentTime(), 45);
    EXPECT_EQ(game->currentUser()->balance(), 12.5);
    EXPECT_FALSE(game->thisUsersTime());
    EXPECT_EQ(board->dice1(), 3);
    EXPECT_EQ(std::any_cast<bool>(bodyOf(notes::DROW_DICES)), false);

    const auto t = times();
    // At least four, because the indexing needs them and further updates may follow.
    ASSERT_GE(t.size(), 4u);
    // The user's own clock comes first and full, 60 of 60 seconds. Then follow the opponent's
    // action clock with 30 of 60, a ratio of 0.5, and the time banks with 100 of 120 and 90.
    EXPECT_TRUE(t[0].current && t[0].actionTime);
    EXPECT_EQ(t[0].time, 60);
    EXPECT_DOUBLE_EQ(t[0].ratio, 1.0);
    EXPECT_FALSE(t[1].current);
    EXPECT_EQ(t[1].time, 30);
    EXPECT_DOUBLE_EQ(t[1].ratio, 0.5);
    EXPECT_EQ(t[2].time, 100);
    EXPECT_DOUBLE_EQ(t[2].ratio, 100.0 / 120);
    EXPECT_EQ(t[3].time, 90);
    // The action clock goes on from the restored seconds.
    EXPECT_TRUE(game->timePlay().isStarted());
    EXPECT_TRUE(bg::ControllerOfUserTime::instance().isRestored());
    // Game type 1 gives "georgian". The Score of 3 goes with "series", while the joiner test has
    // Score 1 and gets "single".
    const auto rules = std::any_cast<bg::RulesBody>(bodyOf(notes::UPDATE_RULES));
    EXPECT_EQ(rules.rule, "georgian");
    EXPECT_EQ(rules.type, "series");
}

// With IsCurrent false, a sent double is the user's own, so the user waits for the reply. The
// board still counts the turn as the user's.
TEST_F(TableRestoreTest, UsersDoubleAwaitingAnswerShowsWaitingPopup) {
    Json a = answer();
    a["TableInfo"]["DoubleActionIsSent"] = true;
    bg::TableRestore::restoreTable(a);
    const QStringList names = views->names();
    EXPECT_TRUE(names.contains(notes::REMOVE_DICES));
    EXPECT_TRUE(names.contains(notes::POPUP_WAITING));
    EXPECT_FALSE(names.contains(notes::POPUP_DOUBLE_OFFER));
    EXPECT_TRUE(board->isCurrentUsersTurn());
    EXPECT_TRUE(diagnostics.lines.contains("message UserName=player1, TableId=77WaitingPopup on RESTORE"));
}

// The mirror case: IsCurrent true means the user has to answer, so the offer opens and the board
// gives the turn to the opponent.
TEST_F(TableRestoreTest, OpponentsDoubleAwaitingUserOpensTheOffer) {
    Json a = answer();
    a["TableInfo"]["DoubleActionIsSent"] = true;
    a["TableInfo"]["IsCurrent"] = true;
    a["TableInfo"]["IsAbleToDouble"] = true;
    bg::TableRestore::restoreTable(a);
    EXPECT_EQ(std::any_cast<bool>(bodyOf(notes::POPUP_DOUBLE_OFFER)), true);
    EXPECT_FALSE(board->isCurrentUsersTurn());
}

// A negative action time means the action clock has run out. The seconds are clamped to 0, the
// ratio becomes 0 of 60, and the time bank runs in place of the action clock.
TEST_F(TableRestoreTest, NegativeActionTimeUsesZeroAndStartsTheTimeBank) {
    Json a = answer();
    a["TableInfo"]["ActionTime"] = -3;
    a["TableInfo"]["ActionStarted"] = true;
    bg::TableRestore::restoreTable(a);
    const auto t = times();
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[0].time, 0);
    EXPECT_DOUBLE_EQ(t[0].ratio, 0.0);
    EXPECT_TRUE(game->thisUsersTime());
    EXPECT_TRUE(board->isCurrentUsersTurn());
    EXPECT_TRUE(game->timeBank().isStarted());
    EXPECT_FALSE(game->timePlay().isStarted());
}

// Every turn state that draws the user's running clock shows the clamped seconds the ratio uses.
TEST_F(TableRestoreTest, NegativeActionTimeIsNeverShown) {
    // Both passes use the same models, so the recorder is emptied each time; otherwise t[0] in the
    // second pass would be an update from the first.
    for (const bool openingRoll : {false, true}) {
        SCOPED_TRACE(openingRoll ? "opening roll" : "user's turn");
        views->received.clear();
        Json a = answer();
        a["TableInfo"]["ActionTime"] = -3;
        a["TableInfo"]["ActionStarted"] = true;
        a["TableInfo"]["IsFirst"] = openingRoll;
        bg::TableRestore::restoreTable(a);
        const auto t = times();
        ASSERT_GE(t.size(), 4u);
        EXPECT_TRUE(t[0].current && t[0].actionTime);
        EXPECT_EQ(t[0].time, 0);
        EXPECT_DOUBLE_EQ(t[0].ratio, 0.0);
    }
}

// The answer holds 3 and 5, and the black user's opening roll stores them as 5 and 3. In the
// opponent's ordinary turn above, the first die stays 3.
TEST_F(TableRestoreTest, OpeningRollOfBlackUserSwapsTheDice) {
    Json a = answer();
    a["TableInfo"]["IsFirst"] = true;
    a["TableInfo"]["ActionStarted"] = true;
    bg::TableRestore::restoreTable(a);
    EXPECT_EQ(board->dice1(), 5);
    EXPECT_EQ(board->dice2(), 3);
    EXPECT_TRUE(views->names().contains(notes::DRAW_DICES_FIRST_ROLL));
}

// The plain answer has no MovesCount, so the 2 set beforehand survives. With MovesCount 4, both
// the remaining and the initial amount become 4.
TEST_F(TableRestoreTest, MoveCountsFollowTheAnswerOnlyWhenPresent) {
    board->setAmountOfMoves(2);
    board->setInitialAmountOfMoves(2);
    bg::TableRestore::restoreTable(answer());
    EXPECT_EQ(board->amountOfMoves(), 2);
    Json a = answer();
    a["TableInfo"]["MovesCount"] = 4;
    bg::TableRestore::restoreTable(a);
    EXPECT_EQ(board->amountOfMoves(), 4);
    EXPECT_EQ(board->initialAmountOfMoves(), 4);
}

// A missing member ends the restore with one report. Nothing is rolled back: the match id, read
// before the gap was reached, stays set.
TEST_F(TableRestoreTest, BrokenAnswerReportsAndKeepsWhatWasSet) {
    Json a = answer();
    a["TableInfo"]["TableInfo"].erase("Rules");
    bg::TableRestore::restoreTable(a);
    EXPECT_EQ(diagnostics.errors, QStringList{"ServerCom 524"});
    EXPECT_EQ(game->matchId(), 33);
}

using TableDataTest = RejoinFixture;

// A fresh start takes only the table level, extended by members that the rejoin answer keeps
// elsewhere or lacks.
TEST_F(TableDataTest, StartFillsModelsClocksAndPips) {
    Json table = answer()["TableInfo"]["TableInfo"];
    table["Color"] = 1;
    table["GameType"] = 3;
    table["ActionTime"] = 45;
    table["TimeBank"] = 90;
    table["Stage"] = 2;
    bg::TableRestore::tableData(table);
    EXPECT_TRUE(diagnostics.errors.isEmpty());
    EXPECT_EQ(game->currentUser()->color(), bg::ModelOfUser::WHITE);
    // A start begins with the full DisconnectTime of 60, whereas a rejoin goes on from
    // CurrentDisconnectTime, 45.
    EXPECT_EQ(game->disconnectCurrentTime(), 60);
    EXPECT_EQ(game->tournamentLevel(), "2");
    EXPECT_EQ(game->tournamentPoints(), "10");
    // 360 is 15 checkers times 24 points, the start of the long game. It comes neither from Pips1,
    // which is 150, nor from the white half of kBoard, which would give 167.
    EXPECT_EQ(game->currentUser()->PIPS(), 360);
    EXPECT_EQ(game->timeProperties()->initialTimeConstant(), 45);
    const auto t = times();
    // Exactly four clock updates here, the last one showing the TimeBank of 90.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[3].time, 90);
    EXPECT_EQ(views->names().last(), notes::UPDATE_INFO);
}

// Only the board is given, so reading the other members fails. The report is made and UPDATE_INFO
// still goes out, as the only recorded note.
TEST_F(TableDataTest, BoardIsDrawnAfterAFailure) {
    bg::TableRestore::tableData(Json{{"BoardState", kBoard}});
    EXPECT_EQ(diagnostics.errors, QStringList{"ServerCom 980"});
    EXPECT_EQ(views->names(), QStringList{notes::UPDATE_INFO});
}

TEST_F(TableDataTest, JoinerWaitsAsBlackWithTheTablesValues) {
    // Here Limit, Stake, Rules and IsView are wrapped in an object with a Value member, while
    // Score is a bare number.
    const Json answer = {{"GameTypeId", 2},
                         {"BoardState", kBoard},
                         {"TableDetails",
                          {{"Score", 1},
                           {"Limit", {{"Value", 5}}},
                           {"Stake", {{"Value", 1.5}}},
                           {"Rules", {{"Value", "D"}}},
                           {"IsView", {{"Value", false}}}}}};
    bg::TableRestore::joinerTableData(answer);
    EXPECT_TRUE(diagnostics.errors.isEmpty());
    EXPECT_EQ(game->stake(), 1.5);
    // The answer names neither a colour nor a user: black is the joiner's fixed colour, and the
    // name comes from the configuration.
    EXPECT_EQ(game->currentUser()->color(), bg::ModelOfUser::BLACK);
    EXPECT_EQ(game->currentUser()->userName(), "player1");
    EXPECT_EQ(game->gameType(), 2u);
    EXPECT_EQ(std::any_cast<bg::RulesBody>(bodyOf(notes::UPDATE_RULES)).type, "single");
    EXPECT_EQ(views->names().last(), notes::UPDATE_INFO);
}

}  // namespace
