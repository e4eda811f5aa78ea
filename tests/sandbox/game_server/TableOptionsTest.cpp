// What a backgammon table tells a player beyond the moves: the opening dice of a rejoin, the
// first roll's pair, and the test options (dice cleared at each turn, money moved by the match,
// the sandbox opponent's own surrender and play-again offers).
#include <gtest/gtest.h>

#include "ScriptedPlayer.h"
#include "TableClient.h"
#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
#include "backgammon/MoveText.h"
#include "kit/LinkChaos.h"
#include "link/codec/JsonFields.h"
#include "support/ManualClock.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using sandbox::backgammon::BackgammonTable;
using testing_support::SandboxGameServer;

constexpr int kJoinGame = 5, kJoinTable = 6, kSurrender = 10, kSurrenderAnswer = 11, kRejoin = 14, kPlayAgain = 20;
constexpr int kBalance = 0, kFinishTable = 4, kCompleteTable = 6, kNewGame = 9, kStartGameConfirmation = 14,
              kSurrenderOffer = 16, kOffersPlayAgain = 20, kDice = 22, kNewRoll = 23, kClearDice = 24;

bool flag(const Json& object, const char* name) {
    const Json& value = JsonFields::member(object, name);
    return value.is_boolean() && value.get<bool>();
}

int integer(const Json& object, const char* name) {
    return JsonFields::integer(JsonFields::member(object, name));
}

// player1 at one of the sandbox opponent's open tables, seated black.
class TableOptionsTest : public ::testing::Test {
protected:
    void start(const SandboxGameServer::Options& options, const char* tableId) {
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
        ASSERT_TRUE(client().connect(server->backgammonPort()));
        ASSERT_EQ(client().login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()), 0);
        client().send(kJoinTable, Json{{"TableId", tableId}, {"IsReCreateTable", false}});
        // The opponent accepts after its pause.
        ASSERT_TRUE(testing_support::waitFor([this] {
            if (clock) clock->advance(50);
            return client().waitForAnyEvent({kStartGameConfirmation}, 0, 0).has_value();
        }));
        client().send(kJoinGame, Json{{"TableId", tableId}});
        ASSERT_TRUE(client().waitForEvent(kNewGame));
    }

    BackgammonTable* table() { return server->server().backgammon().tableOf(SandboxGameServer::userName()); }

    // The player's link drops and a new one rejoins; the rejoin answer's turn state.
    std::optional<Json> dropAndRejoin() {
        client().drop();
        if (!server->waitForLog(QStringLiteral("dropped, seat held"))) return std::nullopt;
        if (!back().connect(server->backgammonPort()) ||
            back().login(SandboxGameServer::userName(), SandboxGameServer::sessionKey()) != 0)
            return std::nullopt;
        back().send(kRejoin, Json{{"TableId", table()->id().toStdString()}});
        const auto answer = back().waitForResponse(kRejoin);
        if (!answer || answer->returnCode != 0) return std::nullopt;
        return JsonFields::member(answer->answer, "TableInfo");
    }

    std::unique_ptr<testing_support::ManualClock> clock;  // set before start: the server's pauses wait for it
    std::unique_ptr<SandboxGameServer> server;
    TableClient& client() { return *m_client; }
    TableClient& back() { return *m_back; }
    // A fresh pair of links (the next try of a test that starts again).
    void newLinks() {
        m_client = std::make_unique<TableClient>();
        m_back = std::make_unique<TableClient>();
    }

private:
    std::unique_ptr<TableClient> m_client = std::make_unique<TableClient>();
    std::unique_ptr<TableClient> m_back = std::make_unique<TableClient>();
};

// A rejoin at the opening roll names it (IsFirst) with the dice white's first, so that the
// black player finds its own die second; the International starter also gets its move.
struct Opening {
    const char* name;
    const char* table;
};

void PrintTo(const Opening& opening, std::ostream* os) {
    *os << opening.name;
}

class OpeningRejoinTest : public TableOptionsTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpeningRejoinTest, TheRejoinAnswerCarriesTheOpeningDiceWhiteFirst) {
    clock = std::make_unique<testing_support::ManualClock>();
    SandboxGameServer::Options options;
    options.opponentPauseMs = 1000;  // on the manual clock: the opponent plays nothing before the drop
    start(options, GetParam().table);
    const auto opening = client().waitForEvent(kDice);
    ASSERT_TRUE(opening);
    ASSERT_TRUE(flag(opening->event, "IsFirstRoll"));
    const int own = integer(opening->event, "Dice1");
    const int other = integer(opening->event, "Dice2");
    const bool starts = flag(opening->event, "IsCurrent");

    const auto turn = dropAndRejoin();
    ASSERT_TRUE(turn);
    EXPECT_TRUE(flag(*turn, "IsFirst"));
    EXPECT_EQ(integer(*turn, "Dice1"), other) << "white's die first";
    EXPECT_EQ(integer(*turn, "Dice2"), own) << "the black player's own die second";
    const bool international = QByteArray(GetParam().table) == "101";
    EXPECT_EQ(flag(*turn, "ActionStarted"), international && starts);
    EXPECT_EQ(flag(*turn, "IsNewRoll"), !international && starts);
}

INSTANTIATE_TEST_SUITE_P(Variants, OpeningRejoinTest,
                         ::testing::Values(Opening{"International", "101"}, Opening{"Long", "102"}),
                         [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

// Each side's first roll of a game that is a pair is marked as one, in its dice and in a rejoin
// while it is played; no other roll is. Seeds are tried until the player's first roll is a pair.
TEST_F(TableOptionsTest, AFirstRollThatIsAPairIsMarkedInItsDiceAndInTheRejoin) {
    bool seenPair = false;
    for (quint64 seed = 1; seed <= 60 && !seenPair; ++seed) {
        SCOPED_TRACE(seed);
        newLinks();
        server.reset();
        SandboxGameServer::Options options;
        options.seed = seed;
        options.opponentPauseMs = 0;
        start(options, "102");
        // The rolls until the player's own first one, each checked.
        std::map<bool, int> rolls;  // by whether it is the player's
        std::optional<Json> ownFirst;
        size_t next = 0;
        ASSERT_TRUE(testing_support::waitFor(
            [&] {
                for (; next < client().events().size(); ++next) {
                    const auto& [code, event] = client().events()[next];
                    if (code == kNewRoll) client().send(8);
                    if (code != kDice || flag(event, "IsFirstRoll")) continue;
                    const bool mine = flag(event, "IsCurrent");
                    const bool pair = integer(event, "Dice1") == integer(event, "Dice2");
                    EXPECT_EQ(flag(event, "IsGamblerFirstRollAndIsPair"), rolls[mine] == 0 && pair);
                    if (mine && rolls[mine] == 0) ownFirst = event;
                    ++rolls[mine];
                }
                return ownFirst.has_value();
            },
            10'000));
        if (integer(*ownFirst, "Dice1") != integer(*ownFirst, "Dice2")) continue;
        seenPair = true;
        const auto turn = dropAndRejoin();
        ASSERT_TRUE(turn);
        EXPECT_TRUE(flag(*turn, "ActionStarted"));
        EXPECT_TRUE(flag(*turn, "IsFirstAndHasPair"));
    }
    EXPECT_TRUE(seenPair) << "no seed gave the player a pair at its first roll";
}

// Under clearDice both players hear CLEAR_DICES as each turn after the first begins; by default
// they never do.
class ClearDiceTest : public TableOptionsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClearDiceTest, TheDiceAreClearedAtEachNewTurnOnlyWhenAsked) {
    SandboxGameServer::Options options;
    options.opponentPauseMs = 0;
    options.backgammonTableOptions.clearDice = GetParam();
    start(options, "102");
    ScriptedPlayer player(client());
    int rolls = 0;
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            rolls = 0;
            for (const auto& [code, event] : client().events())
                if (code == kDice && !flag(event, "IsFirstRoll")) ++rolls;
            return rolls >= 4;
        },
        20'000));
    // Every turn after the first: cleared before its new dice.
    int clears = 0, dice = 0;
    for (const auto& [code, event] : client().events()) {
        if (code == kClearDice) ++clears;
        if (code == kDice && !flag(event, "IsFirstRoll")) {
            if (GetParam()) {
                EXPECT_EQ(clears, dice) << "the dice of roll " << dice + 1 << " came uncleared";
            }
            ++dice;
        }
    }
    if (!GetParam()) {
        EXPECT_EQ(clears, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Option, ClearDiceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// The sandbox opponent gives up its game at its first roll when told to; the player's answer
// decides: taken, the single game ends and under moneyMoves the stake moves to the player (its
// balance after the match has WonAmount more); declined, the opponent rolls on. After the match
// the opponent offers another by itself.
struct Surrender {
    const char* name;
    bool accept;
};

void PrintTo(const Surrender& surrender, std::ostream* os) {
    *os << surrender.name;
}

class OpponentSurrenderTest : public TableOptionsTest, public ::testing::WithParamInterface<Surrender> {};

TEST_P(OpponentSurrenderTest, ThePlayersAnswerDecidesAndTheMatchMovesTheMoney) {
    SandboxGameServer::Options options;
    options.opponentPauseMs = 0;
    options.backgammonTableOptions.opponentSurrenders = true;
    options.backgammonTableOptions.moneyMoves = true;
    options.backgammonTableOptions.opponentPlaysAgain = true;
    sandbox::backgammon::TableSettings staked;
    staked.id = QStringLiteral("109");
    staked.variant = sandbox::backgammon::Variant::Long;
    staked.stake = 7;
    staked.limit = 7;
    options.extraBackgammonTables.push_back(staked);
    start(options, "109");
    const double before = table()->balanceOf(*table()->seat(1).user);
    ScriptedPlayer player(client());
    std::optional<size_t> offer;
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            offer = client().waitForAnyEvent({kSurrenderOffer}, 0, 0);
            return offer.has_value();
        },
        20'000))
        << "the opponent never offered to give up";
    EXPECT_EQ(integer(client().events()[*offer].event, "SurrenderScore"), 1);
    const size_t from = client().events().size();
    client().send(kSurrenderAnswer, Json{{"Accept", GetParam().accept}});
    if (!GetParam().accept) {
        // The opponent rolls on and the game goes on; once is enough for this game.
        EXPECT_TRUE(server->waitForLog(QStringLiteral("surrender table=")));
        ASSERT_TRUE(testing_support::waitFor(
            [&] {
                player.step();
                return server->logLines(QStringLiteral("roll ")).filter(QStringLiteral("user=sandbox dice=")).size() >= 1 &&
                       client().waitForAnyEvent({kNewRoll}, from, 0).has_value();
            },
            20'000))
            << "the game did not go on after the decline";
        EXPECT_EQ(server->logLines(QStringLiteral("surrender ")).filter(QStringLiteral("offered")).size(), 1);
        return;
    }
    const auto results = client().waitForEvent(kFinishTable, from);
    ASSERT_TRUE(results);
    EXPECT_EQ(JsonFields::text(results->event, "WonPlayer"), SandboxGameServer::userName());
    const double won = JsonFields::number(JsonFields::member(results->event, "WonAmount"));
    EXPECT_EQ(won, 7.0);
    std::optional<double> balance;
    for (size_t i = from; i < client().events().size(); ++i)
        if (client().events()[i].code == kBalance)
            balance = JsonFields::number(JsonFields::member(client().events()[i].event, "Balance"));
    ASSERT_TRUE(balance) << "no balance after the match";
    EXPECT_EQ(*balance, before + won);

    // The opponent offers the next match; the player's yes starts it.
    ASSERT_TRUE(client().waitForEvent(kOffersPlayAgain, from)) << "the opponent did not offer another match";
    client().sendParameters(kPlayAgain, Json{{"0", true}});
    EXPECT_TRUE(client().waitForEvent(kCompleteTable, from));
}

INSTANTIATE_TEST_SUITE_P(Answers, OpponentSurrenderTest,
                         ::testing::Values(Surrender{"Taken", true}, Surrender{"Declined", false}),
                         [](const ::testing::TestParamInfo<Surrender>& info) { return std::string(info.param.name); });

// By default no money moves: the balance after a match is the join's.
TEST_F(TableOptionsTest, WithoutMoneyMovesTheBalanceAfterAMatchIsUnchanged) {
    SandboxGameServer::Options options;
    options.opponentPauseMs = 0;
    options.backgammonTableOptions.opponentSurrenders = true;
    start(options, "102");
    const double before = table()->balanceOf(*table()->seat(1).user);
    ScriptedPlayer player(client());
    std::optional<size_t> offer;
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            player.step();
            offer = client().waitForAnyEvent({kSurrenderOffer}, 0, 0);
            return offer.has_value();
        },
        20'000));
    client().send(kSurrenderAnswer, Json{{"Accept", true}});
    const auto balance = client().waitForEvent(kBalance, *offer);
    ASSERT_TRUE(balance);
    EXPECT_EQ(JsonFields::number(JsonFields::member(balance->event, "Balance")), before);
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// Link drops at the moments the tests' chaos names, the player playing from the server's own
// state and rejoining after each drop, on the manual clock so that a run repeats itself.
class TableChaosTest : public TableOptionsTest {
protected:
    // Plays the match from the table's own plays until it is over; the chaos lines logged.
    QStringList run(const sandbox::kit::ChaosSettings& chaos, int* rejoins) {
        clock = std::make_unique<testing_support::ManualClock>();
        SandboxGameServer::Options options;
        options.opponentPauseMs = 10;
        options.backgammonStartBoard = QStringLiteral("W-0:12,6:3/B-0:12,19:3");  // a short race
        options.chaos = chaos;
        start(options, "102");
        if (HasFatalFailure()) return {};
        const QString user = SandboxGameServer::userName();
        const QString id = table()->id();
        QString sent;  // the state the last operation answered, so that it goes once
        *rejoins = 0;
        int after = 0;  // steps after the match, for the drops of its end and their rejoins
        for (int step = 0; step < 20'000 && after < 200; ++step) {
            clock->advance(20);
            client().waitForAnyEvent({}, 0, 1);
            if (client().waitForClosed(0)) {
                newLinks();
                if (!client().connect(server->backgammonPort()) ||
                    client().login(user, SandboxGameServer::sessionKey()) != 0)
                    break;
                client().send(kRejoin, Json{{"TableId", id.toStdString()}});
                ++*rejoins;
                sent.clear();
                continue;
            }
            BackgammonTable* t = table();
            if (!t) break;
            const int me = t->seatOf(user);
            if (t->phase() == BackgammonTable::Phase::Ended || t->phase() == BackgammonTable::Phase::Finished) {
                ++after;
                continue;
            }
            if (me < 0 || !t->seat(me).present() || t->turn() != me || t->pendingOffer() != BackgammonTable::Offer::None)
                continue;
            const QString state = QStringLiteral("%1 %2 %3").arg(t->describe()).arg(static_cast<int>(t->phase())).arg(
                t->board().toBoardString());
            if (state == sent) continue;
            if (t->phase() == BackgammonTable::Phase::Rolling) {
                client().send(8);
                sent = state;
            } else if (t->phase() == BackgammonTable::Phase::Moving && t->planner() &&
                       !t->planner()->plays().empty()) {
                client().sendMoves(sandbox::backgammon::MoveText::playerText(
                    t->planner()->plays().front(), t->seat(me).colour, t->settings().variant));
                sent = state;
            }
        }
        EXPECT_TRUE(server->waitForLog(QStringLiteral("finished winner="), 1000)) << "the match did not end";
        QStringList drops;
        for (const QString& line : server->log())
            if (line.startsWith(QLatin1String("chaos drop"))) drops << line;
        newLinks();
        server.reset();
        clock.reset();
        return drops;
    }
};

// A drop at the chosen moment only, as often as allowed: the player's first turn, once.
TEST_F(TableChaosTest, TheLinkDropsAtTheChosenMomentAsOftenAsAllowed) {
    sandbox::kit::ChaosSettings chaos;
    chaos.moments = {QStringLiteral("turn")};
    chaos.maxDrops = 1;
    int rejoins = 0;
    const QStringList drops = run(chaos, &rejoins);
    ASSERT_EQ(drops.size(), 1) << drops.join(u'\n').toStdString();
    EXPECT_TRUE(drops.front().startsWith(QLatin1String("chaos drop 1 at turn backgammon table=")));
    EXPECT_TRUE(drops.front().endsWith(QLatin1String("user=player1")));
    EXPECT_EQ(rejoins, 1);
}

// Drops at every moment by chance from the drops' seed: the match still ends, and the same
// seed drops at the same moments again.
TEST_F(TableChaosTest, SeededDropsComeAtTheSameMomentsEachRunAndTheMatchEnds) {
    sandbox::kit::ChaosSettings chaos;
    chaos.moments = sandbox::kit::LinkChaos::momentNames();
    chaos.percent = 40;
    chaos.seed = 5;
    int rejoins = 0;
    const QStringList first = run(chaos, &rejoins);
    EXPECT_GE(first.size(), 3) << first.join(u'\n').toStdString();
    EXPECT_EQ(rejoins, first.size());
    QStringList moments;
    for (const QString& line : first) moments << line.section(u' ', 4, 4);
    EXPECT_TRUE(moments.contains(QStringLiteral("turn"))) << first.join(u'\n').toStdString();
    EXPECT_TRUE(moments.contains(QStringLiteral("replay"))) << first.join(u'\n').toStdString();
    int again = 0;
    EXPECT_EQ(run(chaos, &again), first);
}

}  // namespace
}  // namespace sandbox_test
