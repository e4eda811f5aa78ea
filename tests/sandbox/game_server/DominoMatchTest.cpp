// Whole matches between a scripted player and the sandbox opponent at the domino table
// server: legal stones to the end (draws, passes and blocked hands on the way), a stone
// refused, a double offered and accepted, play again, and a rejoin within the hold time.
#include <gtest/gtest.h>

#include "DominoClient.h"
#include "ScriptedDominoPlayer.h"
#include "domino/DominoService.h"
#include "domino/DominoTable.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

// Requests with their replies and events are counted apart: join and connect are sent and
// answered, the others here are events that the server sends unasked.
constexpr int kJoinTable = 11, kConnectGame = 16, kNewGame = 2, kConnectToGame = 21, kReconnect = 24,
              kDoubleApproved = 27;

// The seed makes the deal repeatable, so a test can count on what happens in its match. The pauses
// of the opponent and between hands are zero, which lets a whole match run quickly.
SandboxGameServer::Options withSeed(quint64 seed) {
    SandboxGameServer::Options options;
    options.seed = seed;
    options.opponentPauseMs = 0;
    options.dominoNextHandPauseMs = 0;
    return options;
}

// Takes a logged-in client to its first hand at table 201, the sandbox opponent's. The order
// matters: the join is answered, the server then tells the client to connect, and only after that
// connect is the hand dealt. A failed ASSERT leaves this function, not the test that called it.
void joinOpenTable(DominoClient& who) {
    who.send(kJoinTable, Json{{"44", "201"}, {"8", who.user().toStdString()}});
    const auto joined = who.waitForResponse(kJoinTable);
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->returnCode, 0);
    ASSERT_TRUE(who.waitForEvent(kConnectToGame));
    who.send(kConnectGame, Json{{"44", "201"}, {"37", false}, {"1", 1}, {"8", who.user().toStdString()}});
    const auto connected = who.waitForResponse(kConnectGame);
    ASSERT_TRUE(connected);
    ASSERT_EQ(connected->returnCode, 0);
    ASSERT_TRUE(who.waitForEvent(kNewGame));
}

// The line= part of a log line.
QString lineOf(const QString& logLine) {
    const qsizetype at = logLine.indexOf(QStringLiteral(" line="));
    if (at < 0) return {};
    // The marker with its leading space and equals sign is six characters long. The described line
    // uses commas and no spaces, so the next space ends it.
    const QString rest = logLine.mid(at + 6);
    // If the line part is last, indexOf gives -1, and left with a negative length returns the
    // whole rest, which is the wanted text.
    return rest.left(rest.indexOf(QLatin1Char(' ')));
}

// The client is declared after the server and so is destroyed first, while the server still
// exists. Tests that need other options build the server themselves and repeat the steps of start.
class DominoMatchTest : public ::testing::Test {
protected:
    std::unique_ptr<SandboxGameServer> server;
    DominoClient client;

    void start(quint64 seed) {
        server = std::make_unique<SandboxGameServer>(withSeed(seed));
        ASSERT_TRUE(server->started()) << server->error().toStdString();
        ASSERT_TRUE(client.connect(server->dominoPort()));
        ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
        joinOpenTable(client);
    }
    // The scripted player acts only when stepped, so it gets one step before each check. It stops
    // acting as soon as the condition holds, which lets a test freeze the match at a chosen
    // moment.
    bool playUntil(ScriptedDominoPlayer& player, const std::function<bool()>& done, int timeoutMs = 60'000) {
        return testing_support::waitFor(
            [&] {
                player.step();
                return done();
            },
            timeoutMs);
    }
    // Looked up afresh on each call and may be null, so tests check it before they use it.
    sandbox::domino::DominoTable* table() {
        return server->server().domino().tableOf(SandboxGameServer::userName());
    }
    QString problems(const ScriptedDominoPlayer& player) const {
        return player.problems().join(QLatin1Char('\n'));
    }
};

// Seed 3 deals hands with draws from the reserve and a blocked hand on the way (the server's
// log says so; the checks below fail if a change of the deal loses them).
TEST_F(DominoMatchTest, APlayerPlaysTheSandboxOpponentToTheMatchsEndWithLegalStones) {
    start(3);
    ScriptedDominoPlayer player(client);
    // The player collects what it finds wrong while it plays, so a match that hangs is reported
    // with those problems, and a match that ends must still show none.
    ASSERT_TRUE(playUntil(player, [&] { return player.finished(); })) << problems(player).toStdString();
    EXPECT_TRUE(player.problems().isEmpty()) << problems(player).toStdString();
    EXPECT_EQ(player.refusals(), 0);
    EXPECT_GT(player.stonesSent(), 5);
    const QStringList stones = server->logLines(QStringLiteral("stone "));
    ASSERT_FALSE(stones.isEmpty());
    // Each stone in the log, the opponent's as well as the player's, must be accepted. A refused
    // one has no such text.
    for (const QString& line : stones)
        EXPECT_TRUE(line.contains(QStringLiteral(" accepted line="))) << line.toStdString();
    // The player's line, rebuilt from the table lists, is the server's after the last stone.
    EXPECT_EQ(player.line().describe(), lineOf(stones.last()));
    // Exactly one match line: the match ended once and no second one was played out.
    EXPECT_EQ(server->logLines(QStringLiteral("match table=")).size(), 1);
    EXPECT_GT(server->logLines(QStringLiteral("draw ")).size(), 0);
    // Draws and blocked hands are counted at both ends, in the log and by the player. This shows
    // that they happened and also that the client was told.
    EXPECT_GT(player.draws(), 0);
    EXPECT_GT(player.blockedHands(), 0);
    EXPECT_GT(server->logLines(QStringLiteral("blocked ")).size(), 0);
}

TEST_F(DominoMatchTest, TheSandboxOpponentJoinsAPlayersOwnTableAndPlaysTheMatchOut) {
    server = std::make_unique<SandboxGameServer>(withSeed(4));
    ASSERT_TRUE(server->started());
    ASSERT_TRUE(client.connect(server->dominoPort()));
    ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    // Table id 0 asks for a new table of the player's own. The id it was given comes back under
    // key 44 of the reply and is needed for the confirmation below.
    client.send(kConnectGame, Json{{"44", "0"}, {"37", false}, {"1", 1}, {"8", "player1"}});
    const auto created = client.waitForResponse(kConnectGame);
    ASSERT_TRUE(created);
    ASSERT_EQ(created->returnCode, 0);
    // The sandbox opponent asks to join, and nothing is dealt until the owner has agreed. Key 37
    // set to true in the confirmation is that agreement.
    const auto asks = client.waitForEvent(19);
    ASSERT_TRUE(asks);
    client.send(
        15,
        Json{{"8", "sandbox"}, {"37", true}, {"44", JsonFields::text(created->record, "44").toStdString()}});
    const auto hand = client.waitForEvent(kNewGame);
    ASSERT_TRUE(hand);
    // The owner is named under key 66 and the joiner under 67, so the person comes first here.
    EXPECT_EQ(JsonFields::text(hand->record, "66"), QStringLiteral("player1"));
    EXPECT_EQ(JsonFields::text(hand->record, "67"), QStringLiteral("sandbox"));
    ScriptedDominoPlayer player(client);
    ASSERT_TRUE(playUntil(player, [&] { return player.finished(); })) << problems(player).toStdString();
    EXPECT_TRUE(player.problems().isEmpty()) << problems(player).toStdString();
    EXPECT_EQ(server->logLines(QStringLiteral("match table=")).size(), 1);
    EXPECT_TRUE(server->waitForLog(QStringLiteral("start owner=player1 joiner=sandbox")));
}

TEST_F(DominoMatchTest, AStoneOnAnEndThatIsNotOpenIsRefusedAndTheHandComesBack) {
    start(1);
    ScriptedDominoPlayer player(client);
    bool tried = false;
    // The hook may replace the stone and end that the player is about to send. It passes its
    // choice through except for one spoiled move.
    player.choose = [&](const sandbox::domino::Stone& stone, const sandbox::domino::DominoLine::Move& move) {
        // The opening stone goes to side 0 and there is no end to get wrong yet, so the first
        // later stone is the one sent to the top.
        if (tried || move.side == 0) return std::pair{stone, move};  // not the opening stone
        tried = true;
        // The top end opens only beside a spinner with both its sides taken.
        return std::pair{stone, sandbox::domino::DominoLine::Move{1, 2}};
    };
    // This counts refusals in which the hand was sent back. Refusals by reply code alone are
    // counted separately.
    ASSERT_TRUE(playUntil(player, [&] { return player.refusals() > 0; }));
    const auto refused = client.waitForResponse(12);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(server->waitForLog(QStringLiteral("refused (end T is not open)")));
    // The hand came back whole and play goes on.
    const int sent = player.stonesSent();
    // More than one further stone, so the turn has come round again after the refusal and the
    // match did not just accept a single retry.
    ASSERT_TRUE(playUntil(player, [&] { return player.stonesSent() > sent + 1; }));
    EXPECT_TRUE(player.problems().isEmpty()) << problems(player).toStdString();
}

// Under the refusal option every second stone of the person is refused by its reply code alone:
// no hand comes back, the turn stays, and the same stone played again goes through.
TEST_F(DominoMatchTest, UnderTheRefusalOptionAStoneRefusedByReplyCodeIsPlayedAgain) {
    // Seed 3 gives a full match, long enough for several refusals. The options differ from those
    // of start, so the steps are written out.
    SandboxGameServer::Options options = withSeed(3);
    options.dominoRefusePlayEvery = 2;
    server = std::make_unique<SandboxGameServer>(options);
    ASSERT_TRUE(server->started()) << server->error().toStdString();
    ASSERT_TRUE(client.connect(server->dominoPort()));
    ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    joinOpenTable(client);
    ScriptedDominoPlayer player(client);
    // Without this the player would not answer a bare reply code by playing the same stone again,
    // which is the behaviour under test.
    player.retryOnReplyCode = true;
    ASSERT_TRUE(playUntil(player, [&] { return player.finished(); })) << problems(player).toStdString();
    EXPECT_TRUE(player.problems().isEmpty()) << problems(player).toStdString();
    // More than two, so that the refusals recur through the match and are not a single chance
    // event.
    EXPECT_GT(player.codeRefusals(), 2);
    EXPECT_EQ(player.refusals(), 0) << "no hand sent back";
    for (const int code : player.refusalCodes()) EXPECT_TRUE(code == 11 || code == 14 || code == 18) << code;
    // The server's count of stones refused by the code alone must equal the player's. A refusal
    // that got lost, or was counted twice, would part the two.
    EXPECT_EQ(server->logLines(QStringLiteral("stone ")).filter(QStringLiteral("alone) line=")).size(),
              player.codeRefusals());
    EXPECT_EQ(server->logLines(QStringLiteral("match table=")).size(), 1);
}

// The move that ends a hand, by its last stone or blocked, gives nobody a turn.
TEST_F(DominoMatchTest, TheMoveThatEndsAHandAnnouncesNoTurn) {
    start(3);
    ScriptedDominoPlayer player(client);
    ASSERT_TRUE(playUntil(player, [&] { return player.finished(); })) << problems(player).toStdString();
    const auto& events = client.events();
    int endingMoves = 0;
    // The bound is written as i + 1 < size because size is unsigned: with no events, size - 1
    // would wrap round to a huge number.
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        // A move (event 3) counts as a hand's last when the very next event is 23 or 41. Other
        // moves are skipped.
        if (events[i].code != 3 || (events[i + 1].code != 23 && events[i + 1].code != 41)) continue;
        ++endingMoves;
        // The field may be absent or false. Its type is tested first, since reading a bool from
        // another type would throw.
        EXPECT_FALSE(JsonFields::member(events[i].record, "84").is_boolean() &&
                     events[i].record["84"].get<bool>())
            << "event " << i;
        // Key 81 may be missing, of another type or an empty list. A list with entries would give
        // somebody a turn.
        const Json& active = JsonFields::member(events[i].record, "81");
        EXPECT_TRUE(!active.is_array() || active.empty()) << "event " << i;
    }
    // At least two such moves must be found, otherwise the checks in the loop could pass without
    // having run.
    EXPECT_GT(endingMoves, 1);
}

TEST_F(DominoMatchTest, ADoubleOfferedIsAcceptedByTheSandboxOpponent) {
    start(1);
    ScriptedDominoPlayer player(client);
    player.offerDouble = true;
    // The player clears the flag itself once it has made the offer, so the flag turning false
    // means that the offer is out.
    ASSERT_TRUE(playUntil(player, [&] { return !player.offerDouble; }));
    const auto approved = client.waitForEvent(kDoubleApproved);
    ASSERT_TRUE(approved);
    // The event and the table show different figures for the same double: 4 under key 113, while
    // the accepted value and the table's multiplier are 2.
    EXPECT_EQ(JsonFields::integer(JsonFields::member(approved->record, "113")), 4);
    EXPECT_TRUE(server->waitForLog(QStringLiteral("user=sandbox accepted value=2")));
    ASSERT_TRUE(table());
    EXPECT_EQ(table()->multiplier(), 2);
    // The match is now worth twice the stake.
    ASSERT_TRUE(playUntil(player, [&] { return player.matchOver(); }));
    // The result is looked for in the log after the match is over. An amount of 2 shows that the
    // doubled stake, and not the plain one, was settled.
    EXPECT_TRUE(server->waitForLog(QStringLiteral(" amount=2")));
}

// Under the option the sandbox opponent offers doubles by itself; the player's yes doubles the stake.
TEST_F(DominoMatchTest, UnderTheOptionTheSandboxOpponentOffersADouble) {
    SandboxGameServer::Options options = withSeed(3);
    options.dominoOpponentDoubles = true;
    server = std::make_unique<SandboxGameServer>(options);
    ASSERT_TRUE(server->started()) << server->error().toStdString();
    ASSERT_TRUE(client.connect(server->dominoPort()));
    ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    joinOpenTable(client);
    ScriptedDominoPlayer player(client);
    // The player is not told to offer anything. It answers the opponent's doubles as it plays, and
    // the match must still reach its end.
    ASSERT_TRUE(playUntil(player, [&] { return player.finished(); })) << problems(player).toStdString();
    EXPECT_TRUE(player.problems().isEmpty()) << problems(player).toStdString();
    const QStringList offers = server->logLines(QStringLiteral("double ")).filter(QStringLiteral("user=sandbox offered"));
    ASSERT_FALSE(offers.isEmpty());
    EXPECT_FALSE(server->logLines(QStringLiteral("double ")).filter(QStringLiteral("user=player1 accepted")).isEmpty());
    int requests = 0;
    // The comparison adds 1 for each event of code 28 and 0 for others, which gives the number of
    // doubles put to the player.
    for (const auto& event : client.events()) requests += event.code == 28;
    EXPECT_EQ(requests, offers.size()) << "each offer reached the player";
}

TEST_F(DominoMatchTest, PlayAgainStartsANewMatchAtTheSameTable) {
    start(2);
    ScriptedDominoPlayer player(client);
    player.playAgain = true;
    ASSERT_TRUE(playUntil(player, [&] { return player.matchOver(); }));
    ASSERT_TRUE(table());
    // The id is kept from the first match, so the log lines below prove that the second one runs
    // at this same table.
    const QString id = table()->id();
    // The new match needs a yes from both sides. Its hands are numbered from 1 again while the
    // match number goes up to 2.
    ASSERT_TRUE(server->waitForLog(QStringLiteral("again table=%1 user=player1 yes").arg(id)));
    EXPECT_TRUE(server->waitForLog(QStringLiteral("again table=%1 user=sandbox yes").arg(id)));
    EXPECT_TRUE(server->waitForLog(QStringLiteral("hand table=%1 hand=1 start match=2").arg(id)));
    // The player's flag falls back once it has seen the new match begin, so the client knows of it
    // too and not just the server.
    ASSERT_TRUE(playUntil(player, [&] { return !player.matchOver(); }));
}

TEST_F(DominoMatchTest, ADroppedPlayerRejoinsWithinTheHoldTimeAndGetsTheWholeTable) {
    start(1);
    ScriptedDominoPlayer player(client);
    // Two stones sent gives a line worth restoring, and the drop comes when it is not the player's
    // turn.
    ASSERT_TRUE(playUntil(player, [&] { return player.stonesSent() >= 2 && !player.myTurn(); }));
    client.drop();
    ASSERT_TRUE(server->waitForLog(QStringLiteral("user=player1 dropped, seat held 60 s")));
    ASSERT_TRUE(table());
    // The line and the hand's size are read from the server once the drop is logged. They are what
    // the rejoin has to bring back.
    const QString line = table()->line().describe();
    const size_t hand = table()->seat(1).hand.size();

    DominoClient back;
    ASSERT_TRUE(back.connect(server->dominoPort()));
    ASSERT_EQ(back.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    // Key 37 is true for a return to a held seat, where the first connect sent false. The new
    // client logs in as the same user, which is how the seat is found.
    back.send(kConnectGame,
              Json{{"44", table()->id().toStdString()}, {"37", true}, {"1", 1}, {"8", "player1"}});
    const auto answer = back.waitForResponse(kConnectGame);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->returnCode, 0);
    EXPECT_EQ(JsonFields::text(answer->record, "44"), table()->id());
    const auto state = back.waitForEvent(kReconnect);
    ASSERT_TRUE(state);
    EXPECT_TRUE(server->waitForLog(QStringLiteral("user=player1 rejoined line=") + line));
    // Seat 1 is the player's, as the one who joined table 201. The hand sent back must hold as
    // many stones as the server kept there.
    EXPECT_EQ(JsonFields::member(state->record, "68").size(), hand);
    EXPECT_GT(JsonFields::integer(JsonFields::member(state->record, "204")), 0);
    // The move time used so far, under key 3, though the clocks stood while the link was down.
    const Json& used = JsonFields::member(state->record, "3");
    ASSERT_TRUE(used.is_number()) << state->record.dump();
    EXPECT_GE(JsonFields::integer(used), 0);
    EXPECT_LT(JsonFields::integer(used), 30);
    // The table list of the rejoin lays the same line again.
    sandbox::domino::DominoLine restored;
    // The records are replayed in the order received, because each stone needs its end to be open
    // already. A list in another order would be refused here.
    for (const Json& record : JsonFields::member(state->record, "80")) {
        const Json& stone = JsonFields::member(record, "Domino");
        EXPECT_FALSE(restored.play({JsonFields::integer(JsonFields::member(stone, "SideA")),
                                    JsonFields::integer(JsonFields::member(stone, "SideB"))},
                                   JsonFields::integer(JsonFields::member(record, "PositionSide")),
                                   JsonFields::integer(JsonFields::member(record, "Position"))));
    }
    EXPECT_EQ(restored.describe(), line);
    // The rejoined player goes on from the restored table to the match's end.
    ScriptedDominoPlayer again(back);
    ASSERT_TRUE(playUntil(again, [&] { return again.finished(); }));
    EXPECT_TRUE(again.problems().isEmpty()) << problems(again).toStdString();
}

// A double offered to the player and not yet answered when its link drops is asked again after
// the rejoin: the whole table names only the player's own offer.
TEST_F(DominoMatchTest, ADoubleOfferedToADroppedPlayerIsAskedAgainAfterTheRejoin) {
    SandboxGameServer::Options options = withSeed(1);
    options.dominoOpponentDoubles = true;
    server = std::make_unique<SandboxGameServer>(options);
    ASSERT_TRUE(server->started()) << server->error().toStdString();
    ASSERT_TRUE(client.connect(server->dominoPort()));
    ASSERT_EQ(client.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    joinOpenTable(client);
    ScriptedDominoPlayer player(client);
    constexpr int kDoubleRequest = 28;
    // The offer is looked for before the player steps, with no waiting time. A step taken first
    // could answer the double, and then nothing would be left open for the rejoin.
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            if (client.waitForAnyEvent({kDoubleRequest}, 0, 0)) return true;
            player.step();
            return false;
        },
        60'000))
        << "no double offered";
    client.drop();
    ASSERT_TRUE(server->waitForLog(QStringLiteral("user=player1 dropped, seat held 60 s")));
    DominoClient back;
    ASSERT_TRUE(back.connect(server->dominoPort()));
    ASSERT_EQ(back.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
    back.send(kConnectGame, Json{{"44", table()->id().toStdString()}, {"37", true}, {"1", 1}, {"8", "player1"}});
    // The position of the rejoin state in the new client's events is kept, and the search for the
    // double starts from there. This requires the question to follow the restored table, not to
    // precede it.
    const auto state = back.waitForAnyEvent({kReconnect}, 0);
    ASSERT_TRUE(state);
    const auto asked = back.waitForAnyEvent({kDoubleRequest}, *state);
    EXPECT_TRUE(asked) << "the offer was not asked again";
}

}  // namespace
}  // namespace sandbox_test
