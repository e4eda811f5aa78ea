// Offers at the table through the table protocol: doubling, beaver and redouble per the
// table's terms, surrender, the match results and play again; the owner's join offers from the
// sandbox opponent and from a second player, accepted and declined, with changed conditions;
// a new table offered after a match; and a guest watching a game.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

#include "ScriptedPlayer.h"
#include "TableClient.h"
#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
#include "link/codec/JsonFields.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using sandbox::backgammon::BackgammonTable;
using testing_support::SandboxGameServer;

// Request codes, for send, sendParameters and waitForResponse. Several numbers mean something else
// as an event: 10 is kSurrender here and kFinishGame there, 13 is kDoubleAnswer here and kConfirm
// there.
constexpr int kCreateTable = 3, kJoinGame = 5, kJoinTable = 6, kConfirmJoin = 7, kSurrender = 10,
              kSurrenderAnswer = 11, kDouble = 12, kDoubleAnswer = 13, kRecreate = 16, kGuestJoin = 17, kRejoin = 14,
              kPlayAgain = 20, kStartCreation = 27;
// Event codes, for the waits on events and for scans of events(). Event 20 is the news of the
// other's play-again offer, while request 20 is a player's own answer.
constexpr int kFinishTable = 4, kCompleteTable = 6, kNewGame = 9, kFinishGame = 10, kConfirm = 13,
              kStartGameConfirmation = 14, kSurrenderOffer = 16, kSurrenderDeny = 17, kDoubleOffer = 18,
              kDoubleResult = 19, kOffersPlayAgain = 20, kDice = 22, kNewRoll = 23, kNewBoardState = 28,
              kUpdatePips = 29, kGamblerRejoin = 31, kCreationStarted = 46, kRecreateEvent = 47;

const QString player1 = QStringLiteral("player1");
const QString player2 = QStringLiteral("player2");
const QString player2Key = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
const QString sandboxName = QStringLiteral("sandbox");

// Without the opponent's pause, matches against it fit in the 30 second waits below.
SandboxGameServer::Options fastOpponent() {
    SandboxGameServer::Options options;
    options.opponentPauseMs = 0;
    return options;
}

// True only for a boolean true; a value of another type reads as false. An EXPECT_FALSE on it
// therefore accepts a field that is not a boolean as well as one that is false.
bool flag(const Json& object, const char* name) {
    const Json& value = JsonFields::member(object, name);
    return value.is_boolean() && value.get<bool>();
}

int integer(const Json& object, const char* name) {
    return JsonFields::integer(JsonFields::member(object, name));
}

// The table type follows from the score: a score of 5 gives type 2, a series, and a score of 1
// gives type 1, a single game. Rules are letters, each closed by a bar: "D|B|C|" allows doubling
// and beavers and has the Crawford game, and an empty string allows no doubling.
Json tableFields(int gameType, int score, const char* rules, bool allowChange = false) {
    return Json{{"GameTypeId", gameType}, {"Stake", 5},          {"Limit", 20},
                {"IsView", true},         {"TimeTypeId", 2},     {"IsAllowChange", allowChange},
                {"TableTypeId", score > 1 ? 2 : 1}, {"UserName", "player1"}, {"Rules", rules},
                {"Score", score}};
}

class TableOffersTest : public ::testing::Test {
protected:
    // The options come in through the constructor because the server is built from them before
    // SetUp runs; HeldSeatAfterAGameTest uses this to pass its own.
    explicit TableOffersTest(const SandboxGameServer::Options& options = fastOpponent()) : server(options) {}

    SandboxGameServer server;
    TableClient owner;
    TableClient guest;
    // Set by create and used by seatGuest and the rejoins. It stays empty in a test that joins one
    // of the server's open tables instead.
    std::string tableId;

    // Both users are logged in before each test; a fatal failure here keeps the test body from
    // running.
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        ASSERT_TRUE(owner.connect(server.backgammonPort()));
        ASSERT_EQ(owner.login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
        ASSERT_TRUE(guest.connect(server.backgammonPort()));
        ASSERT_EQ(guest.login(player2, player2Key), 0);
    }

    // The owner creates a table and opens it.
    void create(const Json& fields) {
        // Responses stay recorded, so the search starts at the current count and cannot pick up
        // the answer to an earlier request of the same code.
        const size_t from = owner.responses().size();
        owner.send(kCreateTable, fields);
        const auto created = owner.waitForResponse(kCreateTable, from);
        ASSERT_TRUE(created);
        ASSERT_EQ(created->returnCode, 0);
        tableId = JsonFields::text(created->answer, "TableId").toStdString();
        // A created table still has to be opened by its owner; the tests let others offer to join
        // after this.
        owner.send(kJoinGame, Json{{"TableId", tableId}});
        const auto opened = owner.waitForResponse(kJoinGame, from);
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->returnCode, 0);
    }

    // player2 offers to join; the owner accepts; both are at the table when it returns.
    void seatGuest(bool withChanges = false) {
        // withChanges asks to join on the conditions the guest sent before with kRecreate, not on
        // the owner's.
        guest.send(kJoinTable, Json{{"TableId", tableId}, {"IsReCreateTable", withChanges}});
        // Return code 0 means just that the offer was taken in. The owner's decision comes later,
        // in the start confirmation.
        const auto joined = guest.waitForResponse(kJoinTable);
        ASSERT_TRUE(joined);
        ASSERT_EQ(joined->returnCode, 0);
        ASSERT_TRUE(owner.waitForEventWith(kConfirm, "OfferorName", player2));
        owner.send(kConfirmJoin, Json{{"Accepted", true}, {"UserName", "player2"}});
        const auto answer = guest.waitForEvent(kStartGameConfirmation);
        ASSERT_TRUE(answer);
        ASSERT_EQ(integer(answer->event, "Answer"), 1);
        guest.send(kJoinGame, Json{{"TableId", tableId}});
        // Waiting for the new game on both links means that a test may step either player as soon
        // as this returns.
        ASSERT_TRUE(owner.waitForEvent(kNewGame));
        ASSERT_TRUE(guest.waitForEvent(kNewGame));
    }

    // Looks the table up by the owner's name, so it gives null once the owner's table is closed,
    // even if the guest is still connected.
    BackgammonTable* table() { return server.server().backgammon().tableOf(player1); }

    // Steps both players until the condition holds.
    bool playUntil(ScriptedPlayer& a, ScriptedPlayer& b, const std::function<bool()>& done,
                   int timeoutMs = 30'000) {
        // The condition is checked after both players have stepped, so it sees what this pass did.
        // The result is false when the time runs out.
        return testing_support::waitFor(
            [&] {
                a.step();
                b.step();
                return done();
            },
            timeoutMs);
    }

    // Whoever first may double does so instead of rolling; returns the doubler, or null if no
    // double came in time.
    TableClient* playUntilADouble(ScriptedPlayer& white, ScriptedPlayer& black) {
        // Makes the hook a ScriptedPlayer calls when it is to roll. Returning true means the hook
        // has used the turn and no roll follows; returning false lets the player roll as usual.
        auto offerDouble = [this](TableClient& who) {
            return [this, &who](const Json& newRoll) {
                // Both hooks share firstDoubler, so one double is sent in all. They stay installed
                // afterwards and then just let their players roll.
                if (firstDoubler || !flag(newRoll, "EnableDouble")) return false;
                firstDoubler = &who;
                who.send(kDouble, Json{{"IsContrDouble", false}});
                return true;
            };
        };
        white.beforeRoll = offerDouble(owner);
        black.beforeRoll = offerDouble(guest);
        // The result of playUntil is not needed: after a timeout firstDoubler is still null, and
        // that is what the caller checks.
        playUntil(white, black, [this] { return firstDoubler != nullptr; });
        return firstDoubler;
    }

private:
    TableClient* firstDoubler = nullptr;
};

// A series to five with doubling, beaver and Crawford: a double is beavered, the cube goes to
// the beaverer (who alone may redouble), a surrender ends the game with its points, the
// Crawford game follows without the cube, the match ends with the results record and both
// players play again.
TEST_F(TableOffersTest, ASeriesWithADoubleABeaverASurrenderTheResultsAndPlayAgain) {
    create(tableFields(1, 5, "D|B|C|"));
    seatGuest();
    ScriptedPlayer white(owner);
    ScriptedPlayer black(guest);

    TableClient* doubler = playUntilADouble(white, black);
    ASSERT_TRUE(doubler != nullptr);
    // The dice decide who may double first, so the roles are worked out at run time and the rest
    // of the test speaks of doubler and beaverer, not of owner and guest.
    ScriptedPlayer* doublerPlayer = doubler == &owner ? &white : &black;
    TableClient& beaverer = doubler == &owner ? guest : owner;
    ScriptedPlayer& beaverPlayer = doubler == &owner ? black : white;
    const QString beaverName = doubler == &owner ? player2 : player1;
    const auto offer = beaverer.waitForEvent(kDoubleOffer);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(flag(offer->event, "EnableDouble")) << "the terms allow a beaver";

    // Marks the doubler's events before the beaver goes out, so the wait below takes a result that
    // came after it.
    const size_t resultsFrom = doubler->events().size();
    // A beaver uses the same request as a double; IsContrDouble tells them apart.
    beaverer.send(kDouble, Json{{"IsContrDouble", true}});
    const auto beaver = beaverer.waitForResponse(kDouble);
    ASSERT_TRUE(beaver);
    EXPECT_EQ(beaver->returnCode, 0);
    const auto result = doubler->waitForEvent(kDoubleResult, resultsFrom);
    ASSERT_TRUE(result);
    // The cube goes from 1 to 2 with the double and from 2 to 4 with the beaver, and it passes to
    // the player who beavered.
    EXPECT_EQ(integer(result->event, "CubePoint"), 4);
    EXPECT_EQ(JsonFields::text(result->event, "CubeOwner"), beaverName);
    EXPECT_EQ(table()->cube(), 4);
    EXPECT_TRUE(server.waitForLog(QStringLiteral("beaver cube=4")));

    // The doubler goes on with the roll; the cube is now the beaverer's alone.
    const int beaverSeat = doubler == &owner ? 1 : 0;
    // The owner sits in seat 0 and the guest in seat 1.
    EXPECT_EQ(table()->cubeOwner(), beaverSeat);
    bool beaverOffered = false;
    // Without its hook the doubler rolls by itself on later turns. The present turn is different:
    // the hook already used it up for the double, so roll() is called by hand below.
    doublerPlayer->beforeRoll = nullptr;
    // The beaverer's next roll shows that the cube is open to it. It then gives up the game for 4
    // points, the cube's value, instead of rolling.
    beaverPlayer.beforeRoll = [&](const Json& newRoll) {
        if (beaverOffered) return false;
        EXPECT_TRUE(flag(newRoll, "EnableDouble")) << "the cube's owner may redouble";
        beaverOffered = true;
        beaverer.send(kSurrender, Json{{"Score", 4}});
        return true;
    };
    doublerPlayer->roll();
    ASSERT_TRUE(playUntil(white, black, [&] { return beaverOffered; }));
    const auto surrender = doubler->waitForEvent(kSurrenderOffer);
    ASSERT_TRUE(surrender);
    EXPECT_EQ(integer(surrender->event, "SurrenderScore"), 4);
    // Taken before the answer goes out, so the wait finds the end of this game.
    const size_t finishFrom = doubler->events().size();
    doubler->send(kSurrenderAnswer, Json{{"Accept", true}});
    const auto finished = doubler->waitForEvent(kFinishGame, finishFrom);
    ASSERT_TRUE(finished);
    // The scores are told from the receiver's side: the doubler sees its own 4 points first and
    // the beaverer's 0 second.
    EXPECT_EQ(integer(finished->event, "PlayerScore"), 4);
    EXPECT_EQ(integer(finished->event, "OpponentScore"), 0);

    // Four of five: the next game is the Crawford game, without the cube. Whoever is to roll
    // gives up three points until the match is over.
    ASSERT_TRUE(server.waitForLog(QStringLiteral("crawford")));
    bool crawfordDouble = false;
    int games = 0;
    // Replaces the earlier hooks of both players. The cube is checked in the Crawford game alone,
    // since doubling may be open again in a game after it.
    auto giveUp = [&](TableClient& who) {
        return [&](const Json& newRoll) {
            if (table() && table()->crawfordGame() && flag(newRoll, "EnableDouble")) crawfordDouble = true;
            who.send(kSurrender, Json{{"Score", 3}});
            return true;
        };
    };
    white.beforeRoll = giveUp(owner);
    black.beforeRoll = giveUp(guest);
    // Answers the surrender offers that have come in since the last pass. The index moves past
    // each event, so no offer is answered twice.
    auto acceptSurrenders = [&](TableClient& who, size_t& next) {
        for (; next < who.events().size(); ++next)
            if (who.events()[next].code == kSurrenderOffer) {
                who.send(kSurrenderAnswer, Json{{"Accept", true}});
                ++games;
            }
    };
    // Both indexes start at the end of the record, because the offer from the first game is still
    // in it and has been answered.
    size_t ownerNext = owner.events().size(), guestNext = guest.events().size();
    // This takes one or two games. From 4-0, a surrender by the beaverer makes it 7-0 and ends the
    // match. One by the doubler makes it 4-3, and the next surrender ends it at 7-3 or 4-6.
    ASSERT_TRUE(playUntil(white, black, [&] {
        acceptSurrenders(owner, ownerNext);
        acceptSurrenders(guest, guestNext);
        return white.finished() && black.finished();
    }));
    EXPECT_FALSE(crawfordDouble);
    EXPECT_GE(games, 1);

    const auto results = owner.waitForEvent(kFinishTable);
    ASSERT_TRUE(results);
    const Json& record = results->event;
    const int ownScore = integer(record, "Player1Score");
    const int otherScore = integer(record, "Player2Score");
    // The winner may end above five, as the last game can bring more points than were missing.
    EXPECT_TRUE(ownScore >= 5 || otherScore >= 5);
    EXPECT_EQ(JsonFields::text(record, "WonPlayer"), ownScore > otherScore ? player1 : player2);
    EXPECT_EQ(JsonFields::text(record, "Player1"), player1);
    EXPECT_EQ(JsonFields::text(record, "Player2"), player2);
    // The cube counts towards the points of a series, not its money, so the amount is the stake of
    // 5 despite the cube at 4. In a single game the stake itself doubles, as the rejoin test below
    // shows.
    EXPECT_EQ(JsonFields::number(JsonFields::member(record, "WonAmount")), 5.0) << "a series plays for its stake";
    EXPECT_TRUE(flag(record, "CanPlayAgain"));
    EXPECT_EQ(server.logLines(QStringLiteral("table table=")).filter(QStringLiteral("finished winner=")).size(), 1);

    // Play again: the first answer reaches the other as an offer; the second starts a new match.
    const size_t againFrom = owner.events().size();
    // The answer is the parameter object itself, with the key "0", so it goes through
    // sendParameters; send would wrap it as request fields.
    guest.sendParameters(kPlayAgain, Json{{"0", true}});
    ASSERT_TRUE(owner.waitForEvent(kOffersPlayAgain, againFrom));
    owner.sendParameters(kPlayAgain, Json{{"0", true}});
    // The first match left events of the same codes in the record, so both waits start at the
    // count taken before the answers.
    const auto complete = owner.waitForEvent(kCompleteTable, againFrom);
    ASSERT_TRUE(complete);
    ASSERT_TRUE(owner.waitForEvent(kNewGame, againFrom));
    ASSERT_NE(table(), nullptr);
    // It is the same two seats, but the scores of the first match must be gone.
    EXPECT_EQ(table()->seat(0).score + table()->seat(1).score, 0);
    EXPECT_EQ(server.logLines(QStringLiteral("again ")).filter(QStringLiteral("user=player2 offered")).size(), 1);
    EXPECT_EQ(server.logLines(QStringLiteral("again ")).filter(QStringLiteral("user=player1 accepted")).size(), 1);
}

// Doubles and surrenders the terms or the moment do not allow are refused; a declined double
// ends the game with the cube's points; a declined surrender lets the game go on.
TEST_F(TableOffersTest, OffersOutsideTheTermsAreRefusedAndDeclinesAreAnswered) {
    create(tableFields(2, 3, ""));
    seatGuest();
    ScriptedPlayer white(owner);
    ScriptedPlayer black(guest);
    TableClient* roller = nullptr;
    // The first player to reach its roll stops there without rolling. The table stays in that
    // player's rolling phase, which the refusals below need; the other player is not held.
    auto hold = [&](TableClient& who) {
        return [&](const Json& newRoll) {
            if (roller) return false;
            EXPECT_FALSE(flag(newRoll, "EnableDouble")) << "no doubling in these terms";
            roller = &who;
            return true;
        };
    };
    white.beforeRoll = hold(owner);
    black.beforeRoll = hold(guest);
    ASSERT_TRUE(playUntil(white, black, [&] { return roller != nullptr; }));
    TableClient& other = roller == &owner ? guest : owner;

    roller->send(kDouble, Json{{"IsContrDouble", false}});
    const auto refused = roller->waitForResponse(kDouble);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->returnCode, 12);
    EXPECT_TRUE(server.waitForLog(QStringLiteral("refused (the terms allow no doubling)")));
    other.send(kSurrender, Json{{"Score", 1}});
    const auto notYours = other.waitForResponse(kSurrender);
    ASSERT_TRUE(notYours);
    EXPECT_EQ(notYours->returnCode, 12) << "a surrender on the other's turn";
    // The cube stands at 1, so 0 is too low, and 65 is one more than 64, the largest cube. The
    // count is taken anew in each round so that the second value does not find the first one's
    // refusal.
    for (const int points : {0, 65}) {
        const size_t at = roller->responses().size();
        roller->send(kSurrender, Json{{"Score", points}});
        const auto outOfRange = roller->waitForResponse(kSurrender, at);
        ASSERT_TRUE(outOfRange);
        EXPECT_EQ(outOfRange->returnCode, 12) << points << " points: below the cube or above the largest one";
    }

    // The refused surrenders are still in the record, so the search for the accepted one starts
    // after them.
    const size_t from = roller->responses().size();
    roller->send(kSurrender, Json{{"Score", 2}});
    const auto offered = roller->waitForResponse(kSurrender, from);
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->returnCode, 0);
    ASSERT_TRUE(other.waitForEvent(kSurrenderOffer));
    other.send(kSurrenderAnswer, Json{{"Accept", false}});
    ASSERT_TRUE(roller->waitForEvent(kSurrenderDeny));
    // After the refusal the table must be as it was before the offer: nothing pending and the same
    // player still to roll.
    EXPECT_EQ(table()->pendingOffer(), BackgammonTable::Offer::None);
    EXPECT_EQ(table()->phase(), BackgammonTable::Phase::Rolling);
    const size_t diceFrom = roller->events().size();
    // The hook held back this player's roll, so it has to be made by hand. The dice are looked for
    // after diceFrom because earlier ones are recorded too.
    roller == &owner ? white.roll() : black.roll();
    ASSERT_TRUE(roller->waitForEvent(kDice, diceFrom));
}

TEST_F(TableOffersTest, ADeclinedDoubleGivesTheDoublerTheCubesPoints) {
    create(tableFields(3, 3, "D|C|"));
    seatGuest();
    ScriptedPlayer white(owner);
    ScriptedPlayer black(guest);
    TableClient* doubler = playUntilADouble(white, black);
    ASSERT_TRUE(doubler != nullptr);
    TableClient& other = doubler == &owner ? guest : owner;
    const auto offer = other.waitForEvent(kDoubleOffer);
    ASSERT_TRUE(offer);
    EXPECT_FALSE(flag(offer->event, "EnableDouble")) << "no beaver in these terms";
    // The refused beaver must leave the double standing, since the answer sent next still has to
    // count.
    other.send(kDouble, Json{{"IsContrDouble", true}});
    const auto noBeaver = other.waitForResponse(kDouble);
    ASSERT_TRUE(noBeaver);
    EXPECT_EQ(noBeaver->returnCode, 12);

    other.send(kDoubleAnswer, Json{{"Accept", false}});
    const auto finished = doubler->waitForEvent(kFinishGame);
    ASSERT_TRUE(finished);
    // A declined double is worth the cube as it stood before it, which is 1 and not 2.
    EXPECT_EQ(integer(finished->event, "PlayerScore"), 1);
    EXPECT_EQ(integer(finished->event, "OpponentScore"), 0);
    EXPECT_TRUE(server.waitForLog(QStringLiteral("(double declined) cube=1")));
}

// The sandbox opponent offers to join the owner's table, a second player offers too; the owner
// declines the player, who is told, and accepts the opponent: the match starts. The opponent
// takes the owner's double, takes the surrender and plays again after the match.
TEST_F(TableOffersTest, TheOpponentsJoinOfferIsAcceptedAndItAnswersTheOwnersOffers) {
    create(tableFields(2, 1, "D|B|J|"));
    guest.send(kJoinTable, Json{{"TableId", tableId}, {"IsReCreateTable", false}});
    const auto joined = guest.waitForResponse(kJoinTable);
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->returnCode, 0);
    // The opponent offers by itself once the table is open, and its offer may come before or after
    // the guest's; so each offer is looked up by the offeror's name.
    const auto fromOpponent = owner.waitForEventWith(kConfirm, "OfferorName", sandboxName);
    ASSERT_TRUE(fromOpponent);
    const Json& terms = JsonFields::member(fromOpponent->event, "OfferedTableDetail");
    EXPECT_EQ(JsonFields::text(JsonFields::member(terms, "Rules"), "Value"), QStringLiteral("D|B|J|"));
    EXPECT_EQ(integer(JsonFields::member(terms, "TimeTypeId"), "Value"), 2);
    ASSERT_TRUE(owner.waitForEventWith(kConfirm, "OfferorName", player2));

    // The confirmation names a user because several offers can wait at once. The decline comes
    // first, while the table is still open; accepting the other offer starts the match.
    owner.send(kConfirmJoin, Json{{"Accepted", false}, {"UserName", "player2"}});
    const auto declined = guest.waitForEvent(kStartGameConfirmation);
    ASSERT_TRUE(declined);
    // The guest learns of the decline through the same event that would confirm the join, with 2
    // in place of 1.
    EXPECT_EQ(integer(declined->event, "Answer"), 2);
    owner.send(kConfirmJoin, Json{{"Accepted", true}, {"UserName", "sandbox"}});
    const auto complete = owner.waitForEvent(kCompleteTable);
    ASSERT_TRUE(complete);
    const Json& data = JsonFields::member(complete->event, "Table");
    EXPECT_EQ(JsonFields::text(data, "Player2Name"), sandboxName);
    EXPECT_EQ(JsonFields::text(data, "Rules"), QStringLiteral("D|B|J|"));
    ASSERT_TRUE(owner.waitForEvent(kNewGame));
    EXPECT_EQ(server.logLines(QStringLiteral("join table=")).filter(QStringLiteral("refused player2")).size(), 1);

    ScriptedPlayer player(owner);
    bool doubled = false;
    bool rolledOn = false;
    bool surrendered = false;
    // The first roll with an open cube becomes a double, the next roll after that a surrender, and
    // the remaining ones go ahead. The flags make sure that each offer is sent once.
    player.beforeRoll = [&](const Json& newRoll) {
        if (!doubled && flag(newRoll, "EnableDouble")) {
            doubled = true;
            owner.send(kDouble, Json{{"IsContrDouble", false}});
            return true;
        }
        if (doubled && !surrendered) {
            surrendered = true;
            // The request asks for 1 point, yet the result checked below is the cube's value,
            // because the double has been taken by then.
            owner.send(kSurrender, Json{{"Score", 1}});
            return true;
        }
        return false;
    };
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            // The opponent takes or beavers the double at the start: the race is even.
            if (doubled && !rolledOn && table() && table()->cube() > 1 &&
                table()->pendingOffer() == BackgammonTable::Offer::None &&
                table()->phase() == BackgammonTable::Phase::Rolling && table()->turn() == 0) {
                // The hook used this turn for the double, so the roll is owed and is made by hand.
                // It has to wait until the offer is settled, the cube has gone up and the owner in
                // seat 0 is to roll.
                player.roll();
                rolledOn = true;
            }
            return player.finished();
        },
        30'000));
    // The opponent may take the double or beaver it; either is fine, but it must answer exactly
    // once.
    EXPECT_EQ(server.logLines(QStringLiteral("double ")).filter(QRegularExpression("user=sandbox (accepted|beaver)")).size(),
              1);
    const auto results = owner.waitForEvent(kFinishTable);
    ASSERT_TRUE(results);
    EXPECT_TRUE(flag(results->event, "CanPlayAgain"));
    // A single game given up at the cube's value, won by the sandbox opponent.
    EXPECT_EQ(JsonFields::text(results->event, "WonPlayer"), sandboxName);
    // The cube is 2 if the double was taken and 4 if it was beavered, so the score is compared
    // with the table and not with a fixed number.
    EXPECT_EQ(integer(results->event, "Player2Score"), table()->cube());

    const size_t againFrom = owner.events().size();
    // The owner's word is enough here, since the sandbox opponent agrees by itself.
    owner.sendParameters(kPlayAgain, Json{{"0", true}});
    ASSERT_TRUE(owner.waitForEvent(kCompleteTable, againFrom));
    ASSERT_TRUE(owner.waitForEvent(kNewGame, againFrom));
    EXPECT_TRUE(server.waitForLog(QStringLiteral("user=sandbox accepted")));
}

// A double that waits while the doubled player's link is down is shown again at the rejoin; the
// doubler learns that the offer still stands.
TEST_F(TableOffersTest, ADoubleThatWaitsForADroppedPlayerIsShownAgainAtTheRejoin) {
    create(tableFields(3, 1, "D|B|J|"));
    seatGuest();
    ScriptedPlayer white(owner);
    ScriptedPlayer black(guest);
    TableClient* doubler = playUntilADouble(white, black);
    ASSERT_TRUE(doubler != nullptr);
    TableClient& doubled = doubler == &owner ? guest : owner;
    const QString doubledName = doubler == &owner ? player2 : player1;
    // The new link must log in as the very user who dropped, and which of the two that is depends
    // on the dice.
    const QString doubledKey = doubler == &owner ? player2Key : SandboxGameServer::sessionKey();
    // The offer must have arrived before the link drops, or the test would not show that it comes
    // a second time.
    ASSERT_TRUE(doubled.waitForEvent(kDoubleOffer));
    doubled.drop();
    ASSERT_TRUE(server.waitForLog(QStringLiteral("dropped, seat held")));

    TableClient back;
    ASSERT_TRUE(back.connect(server.backgammonPort()));
    ASSERT_EQ(back.login(doubledName, doubledKey), 0);
    back.send(kRejoin, Json{{"TableId", tableId}});
    const auto rejoined = back.waitForResponse(kRejoin);
    ASSERT_TRUE(rejoined);
    ASSERT_EQ(rejoined->returnCode, 0);
    // A double that waits for its answer does not turn the cube, so it is still at 1.
    EXPECT_EQ(integer(JsonFields::member(rejoined->answer, "TableInfo"), "CubePoint"), 1);
    const auto again = back.waitForEvent(kDoubleOffer);
    ASSERT_TRUE(again);
    EXPECT_TRUE(flag(again->event, "EnableDouble"));
    const auto told = doubler->waitForEvent(kGamblerRejoin);
    ASSERT_TRUE(told);
    // The flag tells the doubler that its offer was shown again, so it need not double anew.
    EXPECT_TRUE(flag(told->event, "OfferIsSent"));
    back.send(kDoubleAnswer, Json{{"Accept", true}});
    const auto result = doubler->waitForEvent(kDoubleResult);
    ASSERT_TRUE(result);
    EXPECT_EQ(integer(result->event, "CubePoint"), 2);
    // The stake of 5 is multiplied by the cube of 2. In a series it would stay at 5.
    EXPECT_EQ(JsonFields::number(JsonFields::member(result->event, "Stake")), 10.0) << "a single game's stake doubles";
}

// A table that allows changes takes a joiner's changed conditions: the owner sees them marked,
// and the match is played on them once accepted.
TEST_F(TableOffersTest, AJoinerOffersChangedConditionsAndTheMatchTakesThem) {
    create(tableFields(1, 1, "D|", true));
    // Against the owner's terms this changes the stake from 5 to 8, the limit from 20 to 16, the
    // time type from 2 to 3, and adds the beaver.
    Json changed{{"TableId", tableId}, {"Stake", 8}, {"Limit", 16}, {"IsView", true}, {"TimeTypeId", 3},
                 {"Rules", "D|B|"},     {"TableTypeId", 1}, {"Score", 1}};
    // The conditions go to the server first; the join with withChanges set then refers to them.
    // The table keeps its id.
    guest.send(kRecreate, changed);
    const auto recreated = guest.waitForResponse(kRecreate);
    ASSERT_TRUE(recreated);
    ASSERT_EQ(recreated->returnCode, 0);
    EXPECT_EQ(JsonFields::text(recreated->answer, "TableId").toStdString(), tableId);
    seatGuest(true);
    // seatGuest has already waited for this event, so this reads it from the record.
    const auto offer = owner.waitForEventWith(kConfirm, "OfferorName", player2);
    const Json& terms = JsonFields::member(offer->event, "OfferedTableDetail");
    EXPECT_EQ(JsonFields::number(JsonFields::member(JsonFields::member(terms, "Stake"), "Value")), 8.0);
    // Each changed condition carries a mark of its own, which lets the owner see what differs
    // before accepting.
    EXPECT_TRUE(flag(JsonFields::member(terms, "Stake"), "Changed"));
    EXPECT_TRUE(flag(JsonFields::member(terms, "TimeTypeId"), "Changed"));
    EXPECT_TRUE(flag(JsonFields::member(terms, "Rules"), "Changed"));
    const auto complete = guest.waitForEvent(kCompleteTable);
    ASSERT_TRUE(complete);
    // Here the stake is a plain number, unlike in the offer, where it is an object with "Value"
    // and "Changed".
    EXPECT_EQ(JsonFields::number(JsonFields::member(JsonFields::member(complete->event, "Table"), "Stake")), 8.0);
    EXPECT_TRUE(table()->terms().beaver);
}

TEST_F(TableOffersTest, ATableThatAllowsNoChangesRefusesChangedConditions) {
    create(tableFields(1, 1, "D|"));
    // The table was created without IsAllowChange, so the request itself is refused and no offer
    // reaches the owner through it.
    guest.send(kRecreate, Json{{"TableId", tableId}, {"Stake", 8}, {"Score", 1}});
    const auto refused = guest.waitForResponse(kRecreate);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->returnCode, 12);
}

// After a match one player asks for a new table: the other is told, and once the new table
// exists it is offered to them with the record the create form reads.
TEST_F(TableOffersTest, ANewTableAfterTheMatchIsOfferedToTheOtherPlayer) {
    create(tableFields(3, 1, "D|B|J|"));
    seatGuest();
    ScriptedPlayer white(owner);
    ScriptedPlayer black(guest);
    // The match is a single game, so the first surrender that is accepted ends it, whoever rolls
    // first.
    auto giveUp = [&](TableClient& who) {
        return [&](const Json&) {
            who.send(kSurrender, Json{{"Score", 1}});
            return true;
        };
    };
    white.beforeRoll = giveUp(owner);
    black.beforeRoll = giveUp(guest);
    // No surrender has been answered in this test yet, so the scan can start at the first event.
    size_t ownerNext = 0, guestNext = 0;
    auto accept = [&](TableClient& who, size_t& next) {
        for (; next < who.events().size(); ++next)
            if (who.events()[next].code == kSurrenderOffer) who.send(kSurrenderAnswer, Json{{"Accept", true}});
    };
    ASSERT_TRUE(playUntil(white, black, [&] {
        accept(owner, ownerNext);
        accept(guest, guestNext);
        return white.finished() && black.finished();
    }));
    // Counted before the owner acts, so the two waits below see what the new table brings and
    // nothing older.
    const size_t from = guest.events().size();
    owner.send(kStartCreation, Json::object());
    ASSERT_TRUE(guest.waitForEvent(kCreationStarted, from));
    EXPECT_EQ(table(), nullptr) << "the old table is closed";
    // The guest sends nothing for this: creating the table is what makes the server offer it to
    // the last opponent.
    owner.send(kCreateTable, tableFields(3, 4, "D|C|", true));
    const auto offered = guest.waitForEvent(kRecreateEvent, from);
    ASSERT_TRUE(offered);
    const Json& record = JsonFields::member(offered->event, "Table");
    EXPECT_FALSE(JsonFields::text(record, "TableId").isEmpty());
    EXPECT_TRUE(flag(record, "IsAllowChange"));
    // The record holds texts made from the fields: a score of 4 becomes "Series (4)", a stake of 5
    // becomes "5 GEL" and game type 3 becomes "Long". The speed stays a number, the time type 2.
    EXPECT_EQ(JsonFields::text(record, "Type"), QStringLiteral("Series (4)"));
    EXPECT_EQ(JsonFields::text(record, "Stake"), QStringLiteral("5 GEL"));
    EXPECT_EQ(JsonFields::text(record, "Variation"), QStringLiteral("Long"));
    EXPECT_EQ(integer(record, "Speed"), 2);
    EXPECT_EQ(JsonFields::text(record, "Rules"), QStringLiteral("D|C|"));
    EXPECT_EQ(JsonFields::text(JsonFields::member(record, "Player1"), "UserName"), player1);
}

// A guest watching a game against the sandbox opponent gets the table data and the board
// events of both players.
TEST_F(TableOffersTest, AGuestWatchingAGameGetsTheBoardEventsOfBothPlayers) {
    owner.send(kJoinTable, Json{{"TableId", "102"}, {"IsReCreateTable", false}});
    ASSERT_TRUE(owner.waitForEvent(kStartGameConfirmation));
    owner.send(kJoinGame, Json{{"TableId", "102"}});
    ASSERT_TRUE(owner.waitForEvent(kNewGame));
    ASSERT_NE(table(), nullptr);
    // The id is taken from the running table, since that is the game to be watched.
    const std::string watched = table()->id().toStdString();

    guest.send(kGuestJoin, Json{{"TableId", watched}});
    const auto answer = guest.waitForResponse(kGuestJoin);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->returnCode, 0);
    const Json& data = JsonFields::member(answer->answer, "Table");
    EXPECT_TRUE(flag(data, "IsView"));
    // A guest sees the players by seat, with the sandbox opponent first. A player's own data puts
    // that player first, whichever seat it has.
    EXPECT_EQ(JsonFields::text(data, "Player1Name"), sandboxName);
    EXPECT_EQ(JsonFields::text(data, "Player2Name"), player1);

    ScriptedPlayer player(owner);
    // Counts afresh over the whole record at each pass, so it needs no index. Colours 1 and 2 are
    // the two sides, and both have to show up twice.
    auto movesOf = [&](int colour) {
        int count = 0;
        for (const auto& event : guest.events())
            if (event.code == kNewBoardState && integer(event.event, "Color") == colour) ++count;
        return count;
    };
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            return movesOf(1) >= 2 && movesOf(2) >= 2;
        },
        30'000));
    EXPECT_TRUE(guest.waitForEvent(kDice));
    EXPECT_TRUE(guest.waitForEvent(kUpdatePips));
    for (const auto& event : guest.events())
        if (event.code == kDice) {
            EXPECT_FALSE(flag(event.event, "IsCurrent")) << "a guest never plays";
        }
    EXPECT_TRUE(server.waitForLog(QStringLiteral("watch user=player2 table=") + QString::fromStdString(watched) +
                                  QStringLiteral(" accepted")));

    // A player cannot watch.
    owner.send(kGuestJoin, Json{{"TableId", watched}});
    // A user who already sits at the table gets the same code as one who tries to join a table
    // that is not open.
    const auto seated = owner.waitForResponse(kGuestJoin);
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->returnCode, 26);

    // The guest leaves; the game goes on to its end without it.
    guest.drop();
    // The match must run to its end without trouble after a watcher's link closes, so the player
    // is stepped on and its problems are checked last.
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            return player.finished();
        },
        30'000));
    EXPECT_TRUE(player.problems().isEmpty()) << player.problems().join(QLatin1Char('\n')).toStdString();
}


// A player whose link drops between two games of a series, or after the match's last game,
// comes back to the held seat: the rejoin is answered with the scores, and after the match
// the results come again with the other's play-again offer, which the two then play out.
struct AfterAGame {
    const char* name;
    int score;  // the match's length: each game is given up for one point
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it, failures would print the parameter as raw bytes.
void PrintTo(const AfterAGame& moment, std::ostream* os) {
    *os << moment.name;
}

SandboxGameServer::Options slowNextGame() {
    SandboxGameServer::Options options = fastOpponent();
    // The pause has to outlast the drop, the new login and the rejoin; otherwise the second game
    // could begin and the rejoin would no longer fall between two games.
    options.backgammonNextGamePauseMs = 60'000;  // the link drops and comes back in between
    return options;
}

class HeldSeatAfterAGameTest : public TableOffersTest, public ::testing::WithParamInterface<AfterAGame> {
protected:
    HeldSeatAfterAGameTest() : TableOffersTest(slowNextGame()) {}
};

TEST_P(HeldSeatAfterAGameTest, TheDroppedPlayerRejoinsTheHeldSeat) {
    // One point ends a match of length 1, so the drop comes after the results. In a match to 3 the
    // same point leaves it at 1-0 with a game to come.
    const bool lastGame = GetParam().score == 1;
    create(tableFields(1, GetParam().score, ""));
    seatGuest();
    ScriptedPlayer white(owner);
    ScriptedPlayer black(guest);
    // Whoever rolls first gives the game up; the other takes it.
    TableClient* loser = nullptr;
    // The first player to reach its roll becomes the loser and surrenders in place of rolling. The
    // other player's hook then returns false and does not interfere.
    auto giveUp = [&](TableClient& who) {
        return [&](const Json&) {
            if (!loser) loser = &who;
            if (loser == &who) who.send(kSurrender, Json{{"Score", 1}});
            return loser == &who;
        };
    };
    white.beforeRoll = giveUp(owner);
    black.beforeRoll = giveUp(guest);
    ASSERT_TRUE(playUntil(white, black, [&] { return loser != nullptr; }));
    TableClient& winner = loser == &owner ? guest : owner;
    ASSERT_TRUE(winner.waitForEvent(kSurrenderOffer));
    winner.send(kSurrenderAnswer, Json{{"Accept", true}});
    // The guest must have seen the end of the game, and of the match in the second case, before it
    // drops; that fixes the moment the test is named after.
    ASSERT_TRUE(guest.waitForEvent(kFinishGame));
    if (lastGame) {
        ASSERT_TRUE(guest.waitForEvent(kFinishTable));
    }
    // Read before the drop, so the rejoin is compared with the scores the guest left behind. The
    // guest has seat 1.
    const int guestScore = table()->seat(1).score;
    const int ownerScore = table()->seat(0).score;
    const size_t ownerFrom = owner.events().size();

    guest.drop();
    ASSERT_TRUE(server.waitForLog(QStringLiteral("user=player2 dropped")));
    TableClient back;
    ASSERT_TRUE(back.connect(server.backgammonPort()));
    ASSERT_EQ(back.login(player2, player2Key), 0);
    back.send(kRejoin, Json{{"TableId", tableId}});
    const auto rejoined = back.waitForResponse(kRejoin);
    ASSERT_TRUE(rejoined);
    ASSERT_EQ(rejoined->returnCode, 0) << "the held seat was not rejoined";
    const Json& turn = JsonFields::member(rejoined->answer, "TableInfo");
    // The answer is written from the side of whoever rejoins: Player1Score is the guest's own
    // score, although the guest sits in seat 1.
    EXPECT_EQ(integer(turn, "Player1Score"), guestScore);
    EXPECT_EQ(integer(turn, "Player2Score"), ownerScore);
    if (!lastGame) return;

    // The first results went to the old link, so a copy on the new one shows that the server sent
    // them again.
    const auto results = back.waitForEvent(kFinishTable);
    ASSERT_TRUE(results) << "the results did not come again";
    EXPECT_TRUE(flag(results->event, "CanPlayAgain"));
    EXPECT_EQ(integer(results->event, "Player1Score"), guestScore);
    // A wait of 0 ms looks just at what has already arrived. Event 21 would mean that the owner
    // was told the other had left, which must not happen while the seat is held.
    EXPECT_FALSE(owner.waitForAnyEvent({21}, ownerFrom, 0)) << "the owner was told the other left";
    owner.sendParameters(kPlayAgain, Json{{"0", true}});
    ASSERT_TRUE(back.waitForEvent(kOffersPlayAgain));
    back.sendParameters(kPlayAgain, Json{{"0", true}});
    EXPECT_TRUE(back.waitForEvent(kCompleteTable));
    // The owner still has the first match's complete-table event in its record, so its search
    // starts after that match. The new link has no older one.
    EXPECT_TRUE(owner.waitForEvent(kCompleteTable, ownerFrom));
}

INSTANTIATE_TEST_SUITE_P(Moments, HeldSeatAfterAGameTest,
                         ::testing::Values(AfterAGame{"BetweenTwoGames", 3}, AfterAGame{"AfterTheLastGame", 1}),
                         [](const ::testing::TestParamInfo<AfterAGame>& info) { return std::string(info.param.name); });

// Told to, the sandbox opponent doubles on its roll; once the double is taken it rolls on.
// At the match's end each person hears its balance before the results.
TEST(SandboxOpponentDoublesTest, ItDoublesOnItsRollRollsOnWhenTakenAndTheMatchEndTellsTheBalance) {
    SandboxGameServer::Options options = fastOpponent();
    // The opponent offers doubles of its own only when told to, so this test needs its own server
    // and not the fixture's.
    options.backgammonOpponentDoubles = true;
    // An extra table whose rules allow doubling and the beaver; the settings not named here keep
    // their defaults.
    sandbox::backgammon::TableSettings doubling;
    doubling.id = QStringLiteral("109");
    doubling.rules = QStringLiteral("D|B|");
    options.extraBackgammonTables.push_back(doubling);
    SandboxGameServer server(options);
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    TableClient player;
    ASSERT_TRUE(player.connect(server.backgammonPort()));
    ASSERT_EQ(player.login(player2, player2Key), 0);
    player.send(kJoinTable, Json{{"TableId", "109"}, {"IsReCreateTable", false}});
    ASSERT_TRUE(player.waitForEvent(kStartGameConfirmation));
    player.send(kJoinGame, Json{{"TableId", "109"}});
    ScriptedPlayer scripted(player);
    bool surrendered = false;
    // The hook is asked before each roll, so it looks into the log without waiting. Until the
    // taken double shows there, it returns false and the player rolls.
    scripted.beforeRoll = [&](const Json&) {
        // Once the cube is the player's, the player gives the game up at its next roll.
        if (surrendered || !server.waitForLog(QStringLiteral("accepted cube=2"), 0)) return false;
        surrendered = true;
        player.send(kSurrender, Json{{"Score", 1}});
        return true;
    };
    // The lambda runs on the spot and yields the index of the offer, or nothing after 30 seconds.
    // The inner wait has a timeout of 0 because the player must keep stepping for the opponent to
    // get its turn.
    const auto offer = [&] {
        std::optional<size_t> index;
        testing_support::waitFor([&] {
            scripted.step();
            index = player.waitForAnyEvent({kDoubleOffer}, 0, 0);
            return index.has_value();
        }, 30'000);
        return index;
    }();
    ASSERT_TRUE(offer) << "the opponent never doubled";
    EXPECT_TRUE(flag(player.events()[*offer].event, "EnableDouble")) << "the terms allow a beaver";
    const size_t afterOffer = player.events().size();
    player.send(kDoubleAnswer, Json{{"Accept", true}});
    const auto result = player.waitForEvent(kDoubleResult, afterOffer);
    ASSERT_TRUE(result);
    EXPECT_EQ(integer(result->event, "CubePoint"), 2);
    EXPECT_EQ(JsonFields::text(result->event, "CubeOwner"), player2);
    // The opponent's dice in the log show that it went on with its turn after the double was
    // taken.
    EXPECT_TRUE(server.waitForLog(QStringLiteral("user=sandbox dice=")));

    ASSERT_TRUE(testing_support::waitFor([&] {
        scripted.step();
        return player.waitForAnyEvent({kFinishTable}, afterOffer, 0).has_value();
    }, 30'000)) << "no match end after the surrender";
    // The player asked for 1 point, but with the cube at 2 the game counts 2.
    EXPECT_TRUE(server.waitForLog(QStringLiteral("user=sandbox accepted points=2")));
    // Zero stands for "not found". No real match can have that index, because the scan starts
    // after the offer, which is itself at index 0 or later.
    size_t balance = 0, finish = 0;
    for (size_t i = afterOffer; i < player.events().size(); ++i) {
        if (player.events()[i].code == 0) balance = i;
        if (player.events()[i].code == kFinishTable) finish = i;
    }
    ASSERT_GT(balance, 0u) << "no balance after the match";
    // The order matters to the player, who must know the new balance by the time the results come.
    EXPECT_LT(balance, finish);
    EXPECT_EQ(JsonFields::number(JsonFields::member(player.events()[balance].event, "Balance")), 1000);
}

}  // namespace
}  // namespace sandbox_test
