// The card game's table server against the sandbox player, under the tests' options and without
// them: move clocks that run out, the seat held for a dropped person, doubles raised in answer,
// a bura that wins the hand, and what a hand's end and a stray offer answer send.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "BuraClient.h"
#include "bura/BuraService.h"
#include "bura/BuraTable.h"
#include "bura/CardRules.h"
#include "kit/LinkChaos.h"
#include "link/codec/JsonFields.h"
#include "support/ManualClock.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

const QString kUser = QStringLiteral("player1");
const QString kKey = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

qint64 num(const Json& record, const char* key) {
    return JsonFields::integer(JsonFields::member(record, key));
}

bool flag(const Json& record, const char* key) {
    const Json& value = JsonFields::member(record, key);
    return value.is_boolean() && value.get<bool>();
}

Json cardIds(const QList<int>& cards) {
    Json list = Json::array();
    for (int c : cards) list.push_back(c);
    return list;
}

class BuraTableOptionsTest : public ::testing::Test {
protected:
    void start() {
        options.opponentPauseMs = 10;
        options.buraAskPauseMs = 0;
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
        connectAndJoin();
    }
    void connectAndJoin() {
        player = std::make_unique<BuraClient>();
        ASSERT_EQ(player->open(server->buraPort(), kUser, kKey), 0);
        const auto joined = player->request(23, Json{{"31", "201"}, {"7", kUser.toStdString()}});
        ASSERT_TRUE(joined && joined->returnCode == 0);
        ASSERT_TRUE(player->waitForEvent(2));
        table = server->server().bura().tableOf(kUser);
        ASSERT_TRUE(table);
    }
    Json fields(Json more = Json::object()) const {
        more["17"] = table->handId();
        more["31"] = 201;
        return more;
    }
    // Lets the sandbox player's pause pass; true when the person is to play with nothing pending.
    bool personsTurn() {
        clock.advance(20);
        player->waitForAnyEvent({}, 0, 5);
        return table->currentSeat() == 0 && !table->hand(0).isEmpty() && table->offerFrom() < 0 &&
               !table->finished();
    }
    // The person's turn: its weakest way on (the first card led, as many cards passed).
    void playOn() {
        const QList<int>& led = table->onTable();
        const QList<int> cards = led.isEmpty() ? table->hand(0).mid(0, 1) : table->hand(0).mid(0, led.size());
        player->request(led.isEmpty() ? 17 : 18, fields(Json{{"32", cardIds(cards)}, {"28", !led.isEmpty()}}));
    }

    testing_support::ManualClock clock;
    SandboxGameServer::Options options;
    std::unique_ptr<SandboxGameServer> server;
    std::unique_ptr<BuraClient> player;
    sandbox::bura::BuraTable* table = nullptr;
};

// The first hand's lead is the person's: its move time runs out into the time bank, told to it
// (event 24, its own bank), and the bank's end gives the hand to the sandbox player.
TEST_F(BuraTableOptionsTest, AMoveClockRunsOutIntoTheTimeBankAndThenTheHandGoesToTheRival) {
    options.buraMoveClocks = true;
    options.actionTime = 3;
    options.timeBank = 2;
    start();
    const auto hand = player->waitForEvent(2);
    ASSERT_TRUE(hand);
    EXPECT_EQ(num(hand->record, "58"), 2);
    EXPECT_EQ(num(hand->record, "76"), 2);
    ASSERT_EQ(table->currentSeat(), 0);
    const size_t from = player->events().size();
    clock.advance(2'000);
    EXPECT_FALSE(player->waitForAnyEvent({24}, from, 100));
    clock.advance(1'000);
    const auto bank = player->waitForEvent(24, from);
    ASSERT_TRUE(bank);
    EXPECT_TRUE(flag(bank->record, "55")) << "the player's own bank";
    EXPECT_EQ(num(bank->record, "56"), 2);
    EXPECT_EQ(num(bank->record, "76"), 2);
    clock.advance(2'000);
    const auto finished = player->waitForEvent(13, from);
    ASSERT_TRUE(finished);
    EXPECT_EQ(num(finished->record, "39"), 0) << "the hand is lost";
    EXPECT_EQ(num(finished->record, "38"), 1);
    EXPECT_TRUE(server->waitForLog(QStringLiteral("bura table=201 seat 0 out of time")));
}

// A dropped link stops the clock; the rejoin names what is left and starts the clock from there.
TEST_F(BuraTableOptionsTest, ARejoinGoesOnWithTheMoveTimeThatWasLeft) {
    options.buraMoveClocks = true;
    options.actionTime = 5;
    options.timeBank = 4;
    start();
    clock.advance(2'000);
    player->drop();
    ASSERT_TRUE(server->waitForLog(QStringLiteral("player1 left")));
    clock.advance(10'000);
    EXPECT_TRUE(server->logLines(QStringLiteral("bura table=201 seat 0 action")).isEmpty())
        << "the clock ran while the link was down";
    player = std::make_unique<BuraClient>();
    ASSERT_EQ(player->open(server->buraPort(), kUser, kKey), 0);
    const auto restored = player->request(27, Json{{"31", 201}, {"7", kUser.toStdString()}});
    ASSERT_TRUE(restored && restored->returnCode == 0);
    const Json& r = JsonFields::member(restored->record, "113");
    EXPECT_EQ(r["CurrentActionTime"], 3);
    EXPECT_EQ(r["FirstPlayerTimeBank"], 4);
    EXPECT_EQ(r["TimeBank"], 4);
    const auto timer = player->waitForEvent(25);
    ASSERT_TRUE(timer);
    EXPECT_EQ(num(timer->record, "74"), 3);
    EXPECT_EQ(num(timer->record, "62"), 1);
    clock.advance(3'000);
    ASSERT_TRUE(player->waitForEvent(24));
}

// Without the option the clocks are only shown: a long wait changes nothing.
TEST_F(BuraTableOptionsTest, WithoutTheOptionNoClockRunsOut) {
    options.actionTime = 3;
    options.timeBank = 2;
    start();
    clock.advance(20'000);
    EXPECT_FALSE(player->waitForAnyEvent({24, 13}, 0, 200));
    EXPECT_EQ(table->currentSeat(), 0);
}

// A person who drops at the sandbox player's table keeps the seat for the hold time only; then
// the sandbox player wins the match and the stake, and the table is gone for a rejoin.
TEST_F(BuraTableOptionsTest, TheSeatAgainstTheSandboxPlayerIsHeldOnlyForTheHoldTime) {
    options.holdTime = 5;
    start();
    player->drop();
    ASSERT_TRUE(server->waitForLog(QStringLiteral("player1 left")));
    clock.advance(4'000);
    EXPECT_FALSE(table->finished());
    clock.advance(1'000);
    EXPECT_TRUE(table->finished());
    EXPECT_TRUE(server->waitForLog(QStringLiteral("bura table=201 match over 0:0 winner sandbox")));
    player = std::make_unique<BuraClient>();
    ASSERT_EQ(player->open(server->buraPort(), kUser, kKey), 0);
    const auto rejoin = player->request(27, Json{{"31", 201}, {"7", kUser.toStdString()}});
    ASSERT_TRUE(rejoin);
    EXPECT_EQ(rejoin->returnCode, 32);
}

// Counter-doubles: the sandbox player raises the person's double; the person's answer may raise
// again, which the sandbox player takes, and the person's turn goes on with its buttons.
TEST_F(BuraTableOptionsTest, ADoubleIsRaisedInAnswerAndTheRaiseTaken) {
    options.buraCounterDoubles = true;
    start();
    ASSERT_EQ(table->currentSeat(), 0);
    const auto doubled = player->request(20, fields(Json{{"42", 2}, {"52", false}}));
    ASSERT_TRUE(doubled && flag(doubled->record, "28"));
    const auto raise = player->waitForEvent(14);
    ASSERT_TRUE(raise);
    EXPECT_EQ(num(raise->record, "42"), 3);
    EXPECT_EQ(JsonFields::member(raise->record, "50"), Json::array({16, 17, 4}));
    EXPECT_EQ(table->level(), 2);

    // A raise at another level than the next one is refused.
    const auto wrong = player->request(20, fields(Json{{"42", 5}, {"52", true}}));
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(flag(wrong->record, "28"));

    const size_t from = player->events().size();
    const auto raised = player->request(20, fields(Json{{"42", 4}, {"52", true}}));
    ASSERT_TRUE(raised && flag(raised->record, "28"));
    const auto taken = player->waitForEvent(15, from);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(flag(taken->record, "43"));
    EXPECT_TRUE(flag(taken->record, "34")) << "still the person's lead";
    EXPECT_EQ(JsonFields::member(taken->record, "50").front(), 9) << "the move button is back";
    EXPECT_EQ(table->level(), 4);
    // The lead goes on as usual.
    const int card = table->hand(0).front();
    const auto moved = player->request(17, fields(Json{{"32", {card}}, {"28", false}}));
    ASSERT_TRUE(moved && flag(moved->record, "28"));
}

// Without the option an offer is answered yes or no only.
TEST_F(BuraTableOptionsTest, WithoutCounterDoublesTheSandboxOfferHasOnlyYesAndNo) {
    options.buraOpponentDoubles = true;
    start();
    for (int step = 0; step < 2000; ++step) {
        if (const auto index = player->waitForAnyEvent({14}, 0, 1)) {
            EXPECT_EQ(JsonFields::member(player->events()[*index].record, "50"), Json::array({16, 17}));
            const auto raise = player->request(20, fields(Json{{"42", 3}, {"52", true}}));
            ASSERT_TRUE(raise);
            EXPECT_FALSE(flag(raise->record, "28")) << "no raise without the option";
            return;
        }
        if (personsTurn()) playOn();
    }
    FAIL() << "the sandbox player never offered a double";
}

// An answer that beats is shown face up (isCalculate); a lead is not an answer.
TEST_F(BuraTableOptionsTest, AnAnswerThatBeatsIsCalculated) {
    start();
    for (int step = 0; step < 2000; ++step) {
        if (!personsTurn()) continue;
        const QList<int> led = table->onTable();
        if (led.isEmpty()) {
            const auto lead = player->request(17, fields(Json{{"32", {table->hand(0).front()}}, {"28", false}}));
            ASSERT_TRUE(lead && flag(lead->record, "28"));
            EXPECT_FALSE(flag(lead->record, "57"));
            continue;
        }
        const int trumpSuit = sandbox::bura::CardRules::suit(table->trump());
        const QList<int> beaters = sandbox::bura::CardRules::cheapestBeaters(led, table->hand(0), trumpSuit);
        if (beaters.isEmpty()) {
            playOn();
            continue;
        }
        const auto answer = player->request(17, fields(Json{{"32", cardIds(beaters)}, {"28", true}}));
        ASSERT_TRUE(answer && flag(answer->record, "28"));
        EXPECT_TRUE(flag(answer->record, "57"));
        return;
    }
    FAIL() << "no answer that beats in the first hands";
}

// The trick that ends a hand draws nothing: no event 10 comes between it and the hand's end.
// An offer answer with no offer pending is answered all the same and changes nothing.
TEST_F(BuraTableOptionsTest, TheLastTrickIsFollowedByTheHandsEndAloneAndAStrayOfferAnswerIsAnswered) {
    start();
    const int level = table->level();
    const auto stray = player->request(25, fields(Json{{"43", true}}));
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->returnCode, 0);
    EXPECT_EQ(table->level(), level);
    EXPECT_EQ(table->currentSeat(), 0);

    size_t ended = 0;
    for (int step = 0; step < 2000 && !ended; ++step) {
        if (const auto index = player->waitForAnyEvent({13}, 0, 1)) {
            ended = *index;
            break;
        }
        if (personsTurn()) playOn();
    }
    ASSERT_GT(ended, 0u) << "the first hand did not end";
    size_t lastTrick = 0;
    for (size_t i = 0; i < ended; ++i)
        if (player->events()[i].code == 22) lastTrick = i;
    ASSERT_GT(lastTrick, 0u);
    for (size_t i = lastTrick; i < ended; ++i) EXPECT_NE(player->events()[i].code, 10) << "event " << i;
}

// A bura wins the hand at once: the sandbox player's comes to the person as event 16 with its
// cards, not to be answered, and the hand's end follows with the hand the rival's. The deals of
// the first seeds are searched for one that gives the sandbox player a bura to lead.
TEST_F(BuraTableOptionsTest, ABuraWinsTheHandAndComesAsItsOwnEvent) {
    options.buraWinsHand = true;
    for (quint64 seed = 1; seed <= 40; ++seed) {
        options.seed = seed;
        start();
        std::optional<size_t> bura;
        for (int step = 0; step < 3000 && !bura; ++step) {
            if (!server->logLines(QStringLiteral("bura table=201 match over")).isEmpty()) break;
            if (personsTurn()) playOn();
            bura = player->waitForAnyEvent({16}, 0, 0);
        }
        if (!bura) {
            player.reset();
            server.reset();
            continue;
        }
        SCOPED_TRACE(seed);
        const BuraEvent shown = player->events()[*bura];
        EXPECT_TRUE(flag(shown.record, "45"));
        EXPECT_FALSE(JsonFields::member(shown.record, "32").empty());
        EXPECT_TRUE(server->waitForLog(QStringLiteral("bura table=201 seat 1 leads a bura")));
        clock.advance(20);
        const auto index = player->waitForAnyEvent({13}, *bura);
        ASSERT_TRUE(index);
        EXPECT_EQ(num(player->events()[*index].record, "39"), 0) << "the bura's hand is the rival's";
        for (size_t i = *bura; i < *index; ++i) EXPECT_NE(player->events()[i].code, 9) << "answered like a lead";
        return;
    }
    FAIL() << "no seed up to 40 deals the sandbox player a bura";
}

// The sandbox player dealt a bura for the hand it leads, the second: it leads it at once, and
// with the bura winning the hand the person sees event 16, then the hand's end.
TEST_F(BuraTableOptionsTest, TheSandboxPlayerDealtABuraLeadsItAtTheHandItLeads) {
    options.buraOpponentBura = true;
    options.buraWinsHand = true;
    start();
    std::optional<size_t> second;
    for (int step = 0; step < 3000 && !second; ++step) {
        if (personsTurn() && table->handId() == 1) playOn();
        for (size_t i = 0; i < player->events().size() && !second; ++i)
            if (player->events()[i].code == 2 && num(player->events()[i].record, "17") == 2) second = i;
    }
    ASSERT_TRUE(second) << "no second hand";
    clock.advance(20);
    const auto bura = player->waitForAnyEvent({16, 9}, *second);
    ASSERT_TRUE(bura);
    EXPECT_EQ(player->events()[*bura].code, 16);
    EXPECT_EQ(JsonFields::member(player->events()[*bura].record, "32").size(), 3u);
    clock.advance(20);
    EXPECT_TRUE(player->waitForAnyEvent({13}, *bura));
}

// Every second legal play of the person is refused all the same; the table stays as it was and
// the same cards played again are taken.
TEST_F(BuraTableOptionsTest, EveryNthLegalPlayIsRefusedAndTakenWhenPlayedAgain) {
    options.buraRefuseEvery = 2;
    start();
    int refused = 0;
    for (int step = 0; step < 2000 && refused < 2; ++step) {
        if (!personsTurn()) continue;
        const QList<int> led = table->onTable();
        const QList<int> before = table->hand(0);
        const QList<int> cards = led.isEmpty() ? before.mid(0, 1) : before.mid(0, led.size());
        const Json request = fields(Json{{"32", cardIds(cards)}, {"28", !led.isEmpty()}});
        const int op = led.isEmpty() ? 17 : 18;
        const auto first = player->request(op, request);
        ASSERT_TRUE(first);
        if (flag(first->record, "28")) continue;
        ++refused;
        EXPECT_EQ(first->returnCode, 0);
        EXPECT_EQ(table->hand(0), before) << "a refused play takes no card";
        EXPECT_EQ(table->onTable(), led);
        EXPECT_EQ(table->currentSeat(), 0);
        const auto again = player->request(op, request);
        ASSERT_TRUE(again);
        EXPECT_TRUE(flag(again->record, "28")) << "the same play again is taken";
    }
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(server->logLines(QStringLiteral("bura table=201 seat 0")).filter(QStringLiteral("refused by the tests' option")).size(), 2);
}

// Link drops at a chosen moment: the person's first turn closes its link, once; the rejoin
// restores the table and, the drops spent, keeps it.
TEST_F(BuraTableOptionsTest, ChaosDropsTheLinkAtTheChosenMoment) {
    options.chaos.moments = {QStringLiteral("turn")};
    options.chaos.maxDrops = 1;
    start();
    clock.advance(1);
    ASSERT_TRUE(player->waitForClosed(5'000)) << "no drop at the person's turn";
    EXPECT_TRUE(server->waitForLog(QStringLiteral("chaos drop 1 at turn bura table=201 hand=1 user=player1")));
    player = std::make_unique<BuraClient>();
    ASSERT_EQ(player->open(server->buraPort(), kUser, kKey), 0);
    const auto restored = player->request(27, Json{{"31", 201}, {"7", kUser.toStdString()}});
    ASSERT_TRUE(restored && restored->returnCode == 0);
    EXPECT_EQ(JsonFields::member(restored->record, "113")["GamblerCards"].size(), 3u);
    clock.advance(1);
    EXPECT_FALSE(player->waitForClosed(200));
    EXPECT_EQ(server->server().chaos().drops(), 1);
}

// Drops at random moments from the drops' seed, with the person rejoining after each: the match
// still ends, and the same seed drops at the same moments again.
class BuraChaosRunTest : public BuraTableOptionsTest {
protected:
    QStringList run(quint64 seed) {
        options = {};
        options.buraOpponentDoubles = true;
        options.chaos.moments = sandbox::kit::LinkChaos::momentNames();
        options.chaos.percent = 25;
        options.chaos.seed = seed;
        start();
        bool over = false;
        for (int step = 0; step < 5000 && !over; ++step) {
            clock.advance(20);
            player->waitForAnyEvent({}, 0, 2);
            if (player->waitForClosed(0)) {
                player = std::make_unique<BuraClient>();
                if (player->open(server->buraPort(), kUser, kKey) != 0) break;
                player->send(27, Json{{"31", 201}, {"7", kUser.toStdString()}});
                continue;
            }
            over = !server->logLines(QStringLiteral("bura table=201 match over")).isEmpty();
            if (over || table->hand(0).isEmpty()) continue;
            if (table->offerFrom() == 1) {
                player->send(25, fields(Json{{"43", true}}));
            } else if (table->currentSeat() == 0 && table->offerFrom() < 0) {
                const QList<int>& led = table->onTable();
                const QList<int> cards = led.isEmpty() ? table->hand(0).mid(0, 1) : table->hand(0).mid(0, led.size());
                player->send(led.isEmpty() ? 17 : 18, fields(Json{{"32", cardIds(cards)}, {"28", !led.isEmpty()}}));
            }
        }
        EXPECT_TRUE(server->waitForLog(QStringLiteral("bura table=201 match over"))) << "the match did not end";
        QStringList drops;
        for (const QString& line : server->log())
            if (line.contains(QStringLiteral("chaos drop"))) drops << line;
        player.reset();
        server.reset();
        return drops;
    }
};

TEST_F(BuraChaosRunTest, SeededDropsComeAtTheSameMomentsEachRunAndTheMatchEnds) {
    const QStringList first = run(7);
    EXPECT_GE(first.size(), 3) << first.join(u'\n').toStdString();
    EXPECT_EQ(run(7), first);
}

TEST(LinkChaosMoments, NamesAreReadFromTheOptionText) {
    struct Case {
        const char* text;
        bool ok;
        QStringList moments;
    };
    const Case cases[] = {
        {"", true, {}},
        {"turn,offer", true, {QStringLiteral("turn"), QStringLiteral("offer")}},
        {"all", true, sandbox::kit::LinkChaos::momentNames()},
        {"turn,,turn", true, {QStringLiteral("turn")}},
        {"turn,dice", false, {}},
    };
    for (const Case& c : cases) {
        QStringList moments;
        QString unknown;
        EXPECT_EQ(sandbox::kit::LinkChaos::readMoments(QString::fromLatin1(c.text), &moments, &unknown), c.ok)
            << c.text;
        if (c.ok) EXPECT_EQ(moments, c.moments) << c.text;
        else EXPECT_EQ(unknown, QStringLiteral("dice"));
    }
}

}  // namespace
}  // namespace sandbox_test
