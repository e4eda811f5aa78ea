// Players against the sandbox opponent and against each other through the table protocol:
// joining, whole matches of every variant with legal moves, an illegal move refused, and a
// rejoin after a dropped link.
#include <gtest/gtest.h>

#include "ScriptedPlayer.h"
#include "TableClient.h"
#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
#include "backgammon/MoveText.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::JsonFields;
using sandbox::backgammon::BackgammonTable;
using testing_support::SandboxGameServer;

// Request operation codes, for send and waitForResponse. Events are numbered separately and the
// two sets overlap: 6 is kJoinTable here but kCompleteTable as an event, 9 is kAction here but
// kNewGame there, so a code must go to the wait of its own kind.
constexpr int kCreateTable = 3, kJoinGame = 5, kJoinTable = 6, kConfirmJoin = 7, kRoll = 8, kAction = 9,
              kRejoin = 14;
constexpr int kFinishTable = 4, kCompleteTable = 6, kNewGame = 9, kUserHasDisconnected = 12, kConfirm = 13,
              kStartGameConfirmation = 14, kDice = 22, kNewRoll = 23, kRestoreBoard = 30, kGamblerRejoin = 31;

// With the opponent's pause at zero, a whole match has to fit in the 60 second waits below.
SandboxGameServer::Options fastOpponent() {
    SandboxGameServer::Options options;
    options.opponentPauseMs = 0;
    return options;
}

// A second user whom the server must know: the tests expect this login to return 0, just like the
// login of the user in SetUp.
const QString player2 = QStringLiteral("player2");
const QString player2Key = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");

// GoogleTest builds a new fixture for each test, so the server, its tables and its log start
// empty. The counts of log lines below, such as exactly one "refused", rely on that.
class TableFlowTest : public ::testing::Test {
protected:
    SandboxGameServer server{fastOpponent()};
    TableClient client;

    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can take a
    // logged-in client for granted.
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        ASSERT_TRUE(client.connect(server.backgammonPort()));
        ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    }

    // Joins an open table of the sandbox opponent and waits for the match to start.
    void join(TableClient& who, const char* tableId) {
        // The join takes two requests: kJoinTable asks for the seat, and kJoinGame follows once
        // the start confirmation has come. An ASSERT that fails in this helper leaves the helper,
        // not the test that called it.
        who.send(kJoinTable, link::Json{{"TableId", tableId}, {"IsReCreateTable", false}});
        const auto joined = who.waitForResponse(kJoinTable);
        ASSERT_TRUE(joined);
        ASSERT_EQ(joined->returnCode, 0);
        ASSERT_TRUE(who.waitForEvent(kStartGameConfirmation));
        who.send(kJoinGame, link::Json{{"TableId", tableId}});
        const auto game = who.waitForResponse(kJoinGame);
        ASSERT_TRUE(game);
        ASSERT_EQ(game->returnCode, 0);
        ASSERT_TRUE(who.waitForEvent(kCompleteTable));
        ASSERT_TRUE(who.waitForEvent(kNewGame));
    }

    // Looks into the server itself, so a test can compare what the protocol reports with the real
    // table. The result is null when the user has no table.
    BackgammonTable* table() { return server.server().backgammon().tableOf(SandboxGameServer::userName()); }

    // Every move line of the log accepted, each with the board after it.
    void expectEveryMoveAccepted() {
        // The check for an empty list comes first, because the loop would pass without testing
        // anything if no move had been logged.
        const QStringList moves = server.logLines(QStringLiteral("move "));
        EXPECT_FALSE(moves.isEmpty());
        for (const QString& line : moves) {
            EXPECT_TRUE(line.contains(QStringLiteral(" accepted"))) << line.toStdString();
            EXPECT_TRUE(line.contains(QStringLiteral(" board=W-"))) << line.toStdString();
        }
    }
};

TEST_F(TableFlowTest, AJoinSeatsThePlayerBlackAgainstTheSandboxOpponent) {
    join(client, "101");
    // The client keeps the events it has received, so this finds the one join has already waited
    // for.
    const auto complete = client.waitForEvent(kCompleteTable);
    const link::Json& data = JsonFields::member(complete->event, "Table");
    EXPECT_EQ(JsonFields::text(data, "Player1Name"), QStringLiteral("player1"));
    EXPECT_EQ(JsonFields::text(data, "Player2Name"), QStringLiteral("sandbox"));
    // Colour 2 is black. Game type 2 is the international game, which table 101 plays; the rejoin
    // test below sees 3 for the long game of table 102.
    EXPECT_EQ(JsonFields::integer(JsonFields::member(data, "Color")), 2);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(data, "GameType")), 2);
    // Entries are point:count, fifteen checkers a side: 5+3+5+2 for white and 2+5+3+5 for black.
    // Both sides use one numbering, so black's points are 25 minus white's: 24 becomes 1, 13
    // becomes 12, 8 becomes 17 and 6 becomes 19.
    EXPECT_EQ(JsonFields::text(data, "BoardState"),
              QStringLiteral("W-6:5,8:3,13:5,24:2/B-1:2,12:5,17:3,19:5"));
    const auto opening = client.waitForEvent(kDice);
    ASSERT_TRUE(opening);
    EXPECT_TRUE(opening->event.value("IsFirstRoll", false));
}

TEST_F(TableFlowTest, AJoinOnATableThatIsNotOpenIsRefused) {
    client.send(kJoinTable, link::Json{{"TableId", "999"}, {"IsReCreateTable", false}});
    const auto answer = client.waitForResponse(kJoinTable);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->returnCode, 26);
}

// The parameter is the id of an open table, and the table decides the variant. WithParamInterface
// is mixed in because the fixture already derives from Test.
class WholeMatchTest : public TableFlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeMatchTest, APlayerPlaysTheSandboxOpponentToTheEndWithLegalMoves) {
    join(client, GetParam());
    ScriptedPlayer player(client);
    // The condition does the work here: each call steps the player, and the wait ends when the
    // match does or the time is up.
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            return player.finished();
        },
        60'000));
    EXPECT_TRUE(player.problems().isEmpty()) << player.problems().join(QLatin1Char('\n')).toStdString();
    // Guards against a match that ends without real play, which the checks on problems and log
    // lines alone might let through.
    EXPECT_GT(player.movesSent(), 5);
    expectEveryMoveAccepted();
    EXPECT_EQ(server.logLines(QStringLiteral("table table=")).filter(QStringLiteral("finished")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeMatchTest, ::testing::Values("101", "102", "103"),
                         [](const auto& info) {
                             // The parameter is a C string, so the comparison goes through
                             // std::string to compare text and not pointers. The names become test
                             // name suffixes, which may hold only letters, digits and underscores.
                             return std::string(info.param == std::string("101")   ? "International"
                                                : info.param == std::string("102") ? "Long"
                                                                                   : "Georgian");
                         });

// A test's start board: the games open there (a short race ends in a few moves); one that does
// not read gives the standard start and says so.
TEST(TableStartBoardTest, GamesOpenOnTheGivenBoardOrOnTheStandardOneWhenItDoesNotRead) {
    const QString race = QStringLiteral("W-0:12,6:3/B-0:12,19:3");
    for (const QString& given : {race, QStringLiteral("W-6:30/B-")}) {
        // The start board is an option handed to the server's constructor, so each board needs a
        // server of its own, and the test does without the fixture.
        SandboxGameServer::Options options = fastOpponent();
        options.backgammonStartBoard = given;
        SandboxGameServer server{options};
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        TableClient client;
        ASSERT_TRUE(client.connect(server.backgammonPort()));
        ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
        client.send(kJoinTable, link::Json{{"TableId", "101"}, {"IsReCreateTable", false}});
        ASSERT_TRUE(client.waitForEvent(kStartGameConfirmation));
        client.send(kJoinGame, link::Json{{"TableId", "101"}});
        const auto game = client.waitForEvent(kNewGame);
        ASSERT_TRUE(game);
        const QString board = JsonFields::text(game->event, "BoardState");
        if (given == race) {
            EXPECT_EQ(board, race);
            ScriptedPlayer player(client);
            ASSERT_TRUE(testing_support::waitFor(
                [&] {
                    player.step();
                    return player.finished();
                },
                20'000));
            // Three checkers six points from home make 18 pips a side, against 167 on the standard
            // board (6*5 + 8*3 + 13*5 + 24*2), hence the small bound.
            EXPECT_LE(player.movesSent(), 8);
        } else {
            EXPECT_EQ(board, QStringLiteral("W-6:5,8:3,13:5,24:2/B-1:2,12:5,17:3,19:5"));
            EXPECT_FALSE(server.logLines(QStringLiteral("table table=")).filter(QStringLiteral("unreadable")).isEmpty());
        }
    }
}

TEST_F(TableFlowTest, TwoPlayersMeetAtAPlayersTableAndPlayItToTheEnd) {
    client.send(kCreateTable, link::Json{{"GameTypeId", 3},
                                         {"Stake", 5},
                                         {"Limit", 5},
                                         {"IsView", true},
                                         {"TimeTypeId", 1},
                                         {"IsAllowChange", false},
                                         {"TableTypeId", 1},
                                         {"UserName", "player1"},
                                         {"Rules", ""},
                                         {"Score", 1}});
    const auto created = client.waitForResponse(kCreateTable);
    ASSERT_TRUE(created);
    ASSERT_EQ(created->returnCode, 0);
    // The server picks the id of a created table, so later requests must take it from this answer.
    const std::string tableId = JsonFields::text(created->answer, "TableId").toStdString();
    // The owner opens the table with its own kJoinGame before the guest asks for a seat.
    client.send(kJoinGame, link::Json{{"TableId", tableId}});
    ASSERT_TRUE(client.waitForResponse(kJoinGame));

    TableClient guest;
    ASSERT_TRUE(guest.connect(server.backgammonPort()));
    ASSERT_EQ(guest.login(player2, player2Key), 0);
    guest.send(kJoinTable, link::Json{{"TableId", tableId}, {"IsReCreateTable", false}});
    ASSERT_TRUE(guest.waitForResponse(kJoinTable));
    const auto offer = client.waitForEventWith(kConfirm, "OfferorName", player2);
    ASSERT_TRUE(offer);
    EXPECT_EQ(JsonFields::text(offer->event, "OfferorName"), player2);
    const link::Json& terms = JsonFields::member(offer->event, "OfferedTableDetail");
    // In an offer the stake is an object with its number under "Value", while the score is a plain
    // integer.
    EXPECT_EQ(JsonFields::number(JsonFields::member(JsonFields::member(terms, "Stake"), "Value")), 5.0);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(terms, "Score")), 1);
    client.send(kConfirmJoin, link::Json{{"Accepted", true}, {"UserName", "player2"}});
    const auto answer = guest.waitForEvent(kStartGameConfirmation);
    ASSERT_TRUE(answer);
    // Answer 1 means the owner accepted; a declined offer brings 2.
    EXPECT_EQ(JsonFields::integer(JsonFields::member(answer->event, "Answer")), 1);
    guest.send(kJoinGame, link::Json{{"TableId", tableId}});

    ScriptedPlayer owner(client);
    ScriptedPlayer joiner(guest);
    // Both players are stepped in the same pass, because each waits for the other's turns; running
    // one to its end first would stall the match.
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            owner.step();
            joiner.step();
            return owner.finished() && joiner.finished();
        },
        60'000));
    EXPECT_EQ(owner.colour(), sandbox::backgammon::Colour::White);
    EXPECT_EQ(joiner.colour(), sandbox::backgammon::Colour::Black);
    EXPECT_TRUE(owner.problems().isEmpty()) << owner.problems().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(joiner.problems().isEmpty()) << joiner.problems().join(QLatin1Char('\n')).toStdString();
    expectEveryMoveAccepted();
}

TEST_F(TableFlowTest, AnIllegalMoveIsRefusedAndTheTurnGoesBackToTheServersBoard) {
    join(client, "101");
    ScriptedPlayer player(client);
    QString refusedText;
    // The first call swaps the legal play for one that must be refused. A filled refusedText marks
    // that as done, and later calls return the legal play.
    player.chooseMoves = [&](const QString& legal) {
        if (!refusedText.isEmpty()) return legal;
        refusedText = QStringLiteral("24/1 ");  // no roll goes that far
        return refusedText;
    };
    size_t before = 0;
    // Stepping stops as soon as the illegal text is chosen, so the scripted player does not answer
    // the restored turn; the test does that itself further down.
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            return !refusedText.isEmpty();
        },
        20'000));
    const auto refusal = client.waitForResponse(kAction, before);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->returnCode, 12);
    const auto restore = client.waitForEvent(kRestoreBoard);
    ASSERT_TRUE(restore);
    ASSERT_NE(table(), nullptr);
    // The restored board and die must be those the server holds, since the refused move must not
    // have changed anything there.
    EXPECT_EQ(JsonFields::text(restore->event, "BoardState"), table()->board().toBoardString());
    EXPECT_EQ(JsonFields::integer(JsonFields::member(restore->event, "Dice1")), table()->dice().first);
    EXPECT_GT(JsonFields::integer(JsonFields::member(restore->event, "MovesCount")), 0);
    EXPECT_EQ(server.logLines(QStringLiteral("move ")).filter(QStringLiteral("refused")).size(), 1);

    // The same turn is still open: a legal play now goes through.
    before = client.responses().size();
    // The dice are read before the move goes out, because an accepted move ends the turn. They
    // serve the failure message at the end.
    const auto [die1, die2] = table()->dice();
    const auto& plays = table()->planner()->plays();
    ASSERT_FALSE(plays.empty());
    client.sendMoves(sandbox::backgammon::MoveText::playerText(
        plays.front(), sandbox::backgammon::Colour::Black, sandbox::backgammon::Variant::International));
    // The search starts after the responses counted before sending; from the beginning it would
    // find the old refusal again.
    const auto accepted = client.waitForResponse(kAction, before);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->returnCode, 0) << die1 << "-" << die2;
}

TEST_F(TableFlowTest, APlayerWhoseLinkDroppedRejoinsTheHeldSeatWithTheBoard) {
    join(client, "102");
    // Waits until a turn is under way, so the link drops in the middle of play.
    ASSERT_TRUE(client.waitForAnyEvent({kNewRoll, kDice}, 0));
    client.drop();
    // The server notices a closed link in its own time. The log line shows the seat is held before
    // the test reads the board or logs in again.
    ASSERT_TRUE(server.waitForLog(QStringLiteral("dropped, seat held")));
    ASSERT_NE(table(), nullptr);
    const QString board = table()->board().toBoardString();

    TableClient back;
    ASSERT_TRUE(back.connect(server.backgammonPort()));
    ASSERT_EQ(back.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    // An app started again joins the table it knows: it is told to rejoin, with the table's id.
    back.send(kJoinTable, link::Json{{"TableId", "102"}, {"IsReCreateTable", false}});
    const auto refused = back.waitForResponse(kJoinTable);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->returnCode, 23);
    EXPECT_TRUE(server.waitForLog(QStringLiteral("must rejoin table=%1").arg(table()->id())));
    // The id comes from the running table and is not assumed to be the "102" used to join.
    back.send(kRejoin, link::Json{{"TableId", table()->id().toStdString()}});
    const auto answer = back.waitForResponse(kRejoin);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->returnCode, 0);
    // The answer nests two objects of the same name: the outer one describes the turn, the inner
    // one the table and its board.
    const link::Json& turn = JsonFields::member(answer->answer, "TableInfo");
    const link::Json& details = JsonFields::member(turn, "TableInfo");
    EXPECT_EQ(JsonFields::text(details, "BoardState"), board);
    EXPECT_EQ(JsonFields::text(details, "Player1Name"), SandboxGameServer::userName());
    EXPECT_EQ(JsonFields::integer(JsonFields::member(details, "GameType")), 3);
    EXPECT_TRUE(server.waitForLog(QStringLiteral("rejoined")));

    // The match goes on to its end on the new link.
    namespace bg = sandbox::backgammon;
    ScriptedPlayer player(back);
    // The complete-table event that carried the colour and the game type went to the old link, so
    // the new player is told both.
    player.seatAs(bg::Colour::Black, bg::Variant::Long);
    // Whatever asked for a roll or a move also went to the old link. The answer's flags say which
    // of them is owed, and the test makes it by hand; with neither flag set, the player simply
    // steps on.
    if (turn.value("IsNewRoll", false)) back.send(kRoll);
    if (turn.value("ActionStarted", false))
        back.sendMoves(bg::MoveText::playerText(table()->planner()->plays().front(), bg::Colour::Black,
                                                bg::Variant::Long));
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            return player.finished();
        },
        60'000));
    expectEveryMoveAccepted();
}

TEST_F(TableFlowTest, ARollWhileTheOtherPlayerIsAwayIsRefusedAsDisconnected) {
    client.send(kCreateTable, link::Json{{"GameTypeId", 2}, {"Stake", 1}, {"Limit", 1}, {"Score", 1}});
    const auto created = client.waitForResponse(kCreateTable);
    ASSERT_TRUE(created);
    const std::string tableId = JsonFields::text(created->answer, "TableId").toStdString();
    client.send(kJoinGame, link::Json{{"TableId", tableId}});
    TableClient guest;
    ASSERT_TRUE(guest.connect(server.backgammonPort()));
    ASSERT_EQ(guest.login(player2, player2Key), 0);
    guest.send(kJoinTable, link::Json{{"TableId", tableId}});
    ASSERT_TRUE(client.waitForEventWith(kConfirm, "OfferorName", player2));
    client.send(kConfirmJoin, link::Json{{"Accepted", true}, {"UserName", "player2"}});
    ASSERT_TRUE(guest.waitForEvent(kStartGameConfirmation));
    guest.send(kJoinGame, link::Json{{"TableId", tableId}});
    ASSERT_TRUE(client.waitForEvent(kNewGame));
    // The first dice must have fallen before the test asks the table whose turn it is.
    ASSERT_TRUE(client.waitForEvent(kDice));

    // Whoever is to move, the other one drops; the mover's request is refused with 34.
    BackgammonTable* shared = table();
    ASSERT_NE(shared, nullptr);
    const bool ownerMoves = shared->turn() == 0;
    TableClient& mover = ownerMoves ? client : guest;
    TableClient& away = ownerMoves ? guest : client;
    away.drop();
    // Once the mover has been told, the server is sure to know of the drop, so the request cannot
    // overtake it.
    ASSERT_TRUE(mover.waitForEvent(kUserHasDisconnected));
    const size_t before = mover.responses().size();
    mover.sendMoves(QStringLiteral("13/7 "));
    const auto refusal = mover.waitForResponse(kAction, before);
    ASSERT_TRUE(refusal);
    // Code 34 tells this refusal from the 12 an illegal move gets, so the player can see that the
    // other's absence is the reason.
    EXPECT_EQ(refusal->returnCode, 34);
    EXPECT_EQ(JsonFields::integer(JsonFields::member(refusal->answer, "DisconnectTime")), 60);
}

}  // namespace
}  // namespace sandbox_test
