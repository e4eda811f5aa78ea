// The card game's table server through its protocol with two people: an owner's table and its
// wait list (people and sandbox players who ask, the owner's answers), the double between two
// people, a rival who drops and comes back or does not, and the rematch with new rules.
#include <gtest/gtest.h>

#include <memory>

#include "BuraClient.h"
#include "bura/BuraService.h"
#include "bura/BuraTable.h"
#include "link/codec/JsonFields.h"
#include "support/ManualClock.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

// The name and its key form one login, and client() expects open to return 0 for the pair. The
// names also come back inside records, where several tests compare them with the literals
// "player1" and "player2", so a changed constant needs those literals changed too.
const QString kOwner = QStringLiteral("player1");
const QString kOwnerKey = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const QString kGuest = QStringLiteral("player2");
const QString kGuestKey = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");

// Numbers play separate parts in this protocol: request codes, event codes, return codes and the
// quoted member keys of a record. The same number can occur in several of them. Member "31" holds
// a table id, for example, while return code 31 answers a join.
qint64 num(const Json& record, const char* key) {
    return JsonFields::integer(JsonFields::member(record, key));
}

// A member that is not a string gives an empty string instead of the exception get would throw, so
// a wrong record shows up as a failed comparison with the expected name.
std::string str(const Json& record, const char* key) {
    const Json& value = JsonFields::member(record, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Runs one sandbox server and the connections of two people against it. The helpers build on each
// other and are called in order: start, ownTable, guestAsks, guestSits and, where a finished match
// is needed, doubleRefused. Each leaves its result in the members below for the next one. The
// ASSERT macros return from the function they stand in, so helpers that use them return void,
// while client and ownTable return a value and use EXPECT.
class BuraTableServerTest : public ::testing::Test {
protected:
    // The tests between people pass 0 as the ask pause. The two that need a sandbox player to ask
    // pass 10 and then move the clock by 20 at each poll, which is longer than the pause.
    void start(int askPauseMs, int awayAfterMatchMs = 0) {
        SandboxGameServer::Options options;
        options.buraAskPauseMs = askPauseMs;
        // Seconds. The tests lean on this value: dropped players are announced with member "111"
        // equal to 5, and holds run out after the clock has moved 5'000 ms.
        options.holdTime = 5;
        // The sandbox player doubles only in the test of the away option, where refusing its
        // double is the way to end the one-point match.
        options.buraOpponentDoubles = awayAfterMatchMs > 0;
        options.buraOpponentAwayAfterMatchMs = awayAfterMatchMs;
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
    }
    // Hands back a client even when the login fails, so callers can use the pointer without a
    // check; the failed login is still reported by the EXPECT.
    std::unique_ptr<BuraClient> client(const QString& user, const QString& key) {
        auto c = std::make_unique<BuraClient>();
        EXPECT_EQ(c->open(server->buraPort(), user, key), 0);
        return c;
    }
    // The owner makes a three-card table for one point in the lobby and sits down at it.
    QString ownTable() {
        // This lobby connection is local and is destroyed when the function returns. The table
        // does not depend on it: the owner joins by id over a second connection, which is kept in
        // the fixture.
        auto lobby = client(kOwner, kOwnerKey);
        lobby->request(15, Json{{"27", 1}, {"7", kOwner.toStdString()}});
        // Member "15" is the stake in hundredths: 250 here is shown as "2.5" in the lobby row and
        // raises the winner's balance by 2.5 in the hold test.
        const auto made = lobby->request(
            16, Json{{"26", 1}, {"44", 0}, {"27", 1}, {"49", 1}, {"47", 0}, {"15", 250}, {"13", 30}});
        EXPECT_TRUE(made && made->returnCode == 0);
        // Without an answer the id stays empty, because reading the record of an empty optional
        // would be undefined.
        const QString id = made ? QString::number(num(made->record, "31")) : QString();
        owner = client(kOwner, kOwnerKey);
        // Request 23 carries the table id as text, while requests 2, 21, 27 and 54 carry it as a
        // number.
        const auto joined = owner->request(23, Json{{"31", id.toStdString()}, {"7", kOwner.toStdString()}});
        EXPECT_TRUE(joined && joined->returnCode == 0);
        return id;
    }
    // The guest asks from the lobby; the owner hears of it.
    void guestAsks(const QString& id) {
        guestLobby = client(kGuest, kGuestKey);
        guestLobby->request(15, Json{{"27", 1}, {"7", kGuest.toStdString()}});
        // Taken before the ask, since the event can reach the owner before the guest's reply does.
        // It also skips older asks: in the first test player3's event 20 is already in the list,
        // and finding that one would give the wrong name.
        const size_t from = owner->events().size();
        const auto asked = guestLobby->request(2, Json{{"31", id.toInt()}});
        ASSERT_TRUE(asked && asked->returnCode == 0);
        const auto offer = owner->waitForEvent(20, from);
        ASSERT_TRUE(offer);
        EXPECT_EQ(JsonFields::member(offer->record, "68").value("UserName", std::string()), "player2");
    }
    // The owner takes the guest, who opens the table window; both are dealt.
    void guestSits(const QString& id) {
        const size_t ownerEvents = owner->events().size();
        // Sent without waiting for a reply; the effect is read from event 19 on the guest's lobby
        // connection. Only then does the guest open its second connection, the table window, and
        // join.
        owner->send(21, Json{{"31", id.toInt()}, {"28", true}, {"7", kGuest.toStdString()}});
        ASSERT_TRUE(guestLobby->waitForEvent(19));
        guest = client(kGuest, kGuestKey);
        const auto joined = guest->request(23, Json{{"31", id.toStdString()}, {"7", kGuest.toStdString()}});
        ASSERT_TRUE(joined && joined->returnCode == 0);
        // The deal follows the guest's join, so both hands are awaited after it. The owner's
        // search starts at the index taken before the answer, while the guest's connection is new
        // and needs no index.
        const auto ownerHand = owner->waitForEvent(2, ownerEvents);
        const auto guestHand = guest->waitForEvent(2);
        ASSERT_TRUE(ownerHand && guestHand);
        EXPECT_EQ(JsonFields::member(ownerHand->record, "32").size(), 3u);
        EXPECT_EQ(JsonFields::member(guestHand->record, "32").size(), 3u);
        // Member "34" must differ between the two hands: exactly one of the players has the turn.
        EXPECT_NE(JsonFields::member(ownerHand->record, "34").get<bool>(),
                  JsonFields::member(guestHand->record, "34").get<bool>());
        // A plain pointer into the server, which owns the table. It may be used only while the
        // server lives. Tests still read finished() through it after the match is over.
        table = server->server().bura().table(id);
        ASSERT_TRUE(table);
    }
    // The owner leads the first hand and offers a double; the guest refuses it, which ends the
    // one-point match for the owner.
    void doubleRefused() {
        // The hand id is written as 1 in both requests below, so this helper belongs directly
        // after guestSits, while the first hand is still being played.
        BuraClient& offerer = *owner;
        BuraClient& answerer = *guest;
        const auto offered =
            offerer.request(20, Json{{"17", 1}, {"31", table->terms().id.toInt()}, {"42", 2}, {"52", false}});
        ASSERT_TRUE(offered);
        EXPECT_TRUE(JsonFields::member(offered->record, "28").get<bool>());
        const auto offer = answerer.waitForEvent(14);
        ASSERT_TRUE(offer);
        EXPECT_EQ(num(offer->record, "42"), 2);
        answerer.request(25, Json{{"17", 1}, {"31", table->terms().id.toInt()}, {"43", false}});
        const auto won = offerer.waitForEvent(7);
        ASSERT_TRUE(won && answerer.waitForEvent(27));
        // The refusal gives the offerer its one point: member "37" is the offerer's own score, 1,
        // and "38" the rival's, 0. That reaches the table's target, so the answerer gets event 27,
        // the end of the match.
        EXPECT_EQ(num(won->record, "37"), 1);
        EXPECT_EQ(num(won->record, "38"), 0);
    }

    // Members are destroyed in reverse order, so the clock, declared first, outlives the server,
    // and the server outlives the clients connected to it.
    testing_support::ManualClock clock;
    std::unique_ptr<SandboxGameServer> server;
    std::unique_ptr<BuraClient> owner, guestLobby, guest;
    sandbox::bura::BuraTable* table = nullptr;
};

TEST_F(BuraTableServerTest, TheOwnerTakesAPersonFromTheWaitListAndDeclinesAnother) {
    start(0);
    const QString id = ownTable();
    // A lobby watching hears of the new table.
    auto watcher = client(QStringLiteral("player3"), QStringLiteral("A1B2C3D4-E5F6-4789-ABCD-EF0123456789"));
    // The watcher has to enter the lobby with request 15 before it asks for pages or hears of
    // tables.
    watcher->request(15, Json{{"27", 1}});
    const auto page = watcher->request(22, Json{{"26", 1}, {"86", 20}, {"87", 0}, {"48", -1}, {"14", -1}});
    ASSERT_TRUE(page);
    bool listed = false;
    for (const Json& row : JsonFields::member(page->record, "30"))
        listed = listed || row["RowInfo"]["TableId"] == id.toInt();
    EXPECT_TRUE(listed);

    // player3 asks first and is declined: told so, and off the owner's wait list.
    ASSERT_TRUE(watcher->request(2, Json{{"31", id.toInt()}}));
    ASSERT_TRUE(owner->waitForEvent(20));
    // Marks the end of the owner's events so far, so the wait below can only be met by an event
    // that follows the decline.
    const size_t before = owner->events().size();
    owner->send(21, Json{{"31", id.toInt()}, {"28", false}, {"7", "player3"}});
    const auto left = owner->waitForEvent(34, before);
    ASSERT_TRUE(left);
    EXPECT_EQ(str(left->record, "7"), "player3");
    ASSERT_TRUE(watcher->waitForEvent(18));

    guestAsks(id);
    guestSits(id);
    EXPECT_EQ(server->server().bura().tableOf(kGuest), table);
    // The row closes for the lobbies: the table is full.
    const auto closed = watcher->waitForEvent(32);
    ASSERT_TRUE(closed);
    // In event 32 member "29" is a list of rows, hence at(0). In event 17, for a new table, the
    // same member is a single row.
    const Json& row = JsonFields::member(closed->record, "29").at(0);
    EXPECT_EQ(row["Player2"]["UserName"], "player2");
}

// Request 54: the asker takes the ask back (the owner's wait list drops it with event 56), then
// the owner gives up the table nobody sat at (it closes for the lobbies, a later asker is told no);
// a cancel of no wait is refused.
TEST_F(BuraTableServerTest, TheCancelRequestTakesBackAnAskOrTheOwnersWait) {
    start(0);
    const QString id = ownTable();
    guestAsks(id);
    // Used twice: for the event that drops the guest, and further down for player3's ask. The
    // guest's own event 20 lies before this index and so cannot be taken for player3's.
    size_t from = owner->events().size();
    const auto taken = guestLobby->request(54, Json{{"31", id.toInt()}});
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->returnCode, 0);
    const auto dropped = owner->waitForEvent(56, from);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(str(dropped->record, "7"), "player2");
    EXPECT_TRUE(server->server().bura().table(id)->waitList().isEmpty());
    // The first cancel has emptied the wait, so the same request now has nothing to take back and
    // must return a code other than 0.
    const auto again = guestLobby->request(54, Json{{"31", id.toInt()}});
    ASSERT_TRUE(again);
    EXPECT_NE(again->returnCode, 0);

    auto watcher = client(QStringLiteral("player3"), QStringLiteral("A1B2C3D4-E5F6-4789-ABCD-EF0123456789"));
    ASSERT_TRUE(watcher->request(15, Json{{"27", 1}}));
    ASSERT_TRUE(watcher->request(2, Json{{"31", id.toInt()}}));
    ASSERT_TRUE(owner->waitForEvent(20, from));
    // The waiting asker must be told twice after this point: event 18 as the answer to its own
    // ask, and event 32 because the table closes for the whole lobby.
    const size_t watched = watcher->events().size();
    const auto givenUp = owner->request(54, Json{{"31", id.toInt()}});
    ASSERT_TRUE(givenUp);
    EXPECT_EQ(givenUp->returnCode, 0);
    // A table that was given up can still be looked up by id; finished() tells it from an open
    // one.
    EXPECT_TRUE(server->server().bura().table(id)->finished());
    ASSERT_TRUE(watcher->waitForEvent(18, watched));
    const auto closed = watcher->waitForEvent(32, watched);
    ASSERT_TRUE(closed);
    EXPECT_EQ(JsonFields::member(closed->record, "29").at(0)["RowInfo"]["Status"], true);
    const auto late = guestLobby->request(2, Json{{"31", id.toInt()}});
    ASSERT_TRUE(late);
    EXPECT_NE(late->returnCode, 0);
}

TEST_F(BuraTableServerTest, LobbiesHearOfATableMadeAndOfItsClosingWhenTheOwnerDoesNotComeBack) {
    start(0);
    auto watcher = client(QStringLiteral("player3"), QStringLiteral("A1B2C3D4-E5F6-4789-ABCD-EF0123456789"));
    // The watcher enters the lobby before the table exists, because this test is about the
    // announcement and not about the listed page.
    ASSERT_TRUE(watcher->request(15, Json{{"27", 1}}));
    const QString id = ownTable();
    const auto made = watcher->waitForEvent(17);
    ASSERT_TRUE(made);
    const Json& row = JsonFields::member(made->record, "29");
    EXPECT_EQ(row["RowInfo"]["TableId"], id.toInt());
    // Status is false while the table is open and true in the closing row. Player2 is present from
    // the start, with an empty name until a rival sits down.
    EXPECT_EQ(row["RowInfo"]["Status"], false);
    EXPECT_EQ(row["Player1"]["UserName"], "player1");
    EXPECT_EQ(row["Player2"]["UserName"], "");
    EXPECT_EQ(row["Bet"]["Text"], "2.5");

    // The owner's link drops before a rival came: the table waits out the hold, then closes.
    const size_t from = watcher->events().size();
    owner->drop();
    // The clock may move only after the server has noticed the dropped link. Moved earlier, the
    // 4'000 ms could pass before the hold had begun, and the hold would then not end at 5'000.
    ASSERT_TRUE(server->waitForLog(QStringLiteral("player1 left")));
    clock.advance(4'000);
    // Checks both sides of the limit: 4 of the 5 hold seconds have passed and the table is open,
    // and one more second closes it.
    EXPECT_FALSE(server->server().bura().table(id)->finished());
    clock.advance(1'000);
    const auto closed = watcher->waitForEvent(32, from);
    ASSERT_TRUE(closed);
    EXPECT_EQ(JsonFields::member(closed->record, "29").at(0)["RowInfo"]["Status"], true);
    const auto page = watcher->request(22, Json{{"26", 1}, {"86", 20}, {"87", 0}});
    ASSERT_TRUE(page);
    for (const Json& listed : JsonFields::member(page->record, "30"))
        EXPECT_NE(listed["RowInfo"]["TableId"], id.toInt());
}

TEST_F(BuraTableServerTest, ASandboxPlayerAsksWhenNoPersonDoesAndADeclinedOneLeaves) {
    start(10);
    const QString id = ownTable();
    // The clock moves a little at every poll instead of once, so it does not matter at which
    // moment the server begins to count the pause.
    ASSERT_TRUE(testing_support::waitFor([&] {
        clock.advance(20);
        return !owner->events().empty() && owner->events().back().code == 20;
    }));
    EXPECT_EQ(JsonFields::member(owner->events().back().record, "68").value("UserName", std::string()),
              "sandbox1");
    size_t from = owner->events().size();
    owner->send(21, Json{{"31", id.toInt()}, {"28", false}, {"7", "sandbox1"}});
    ASSERT_TRUE(owner->waitForEvent(34, from));
    // Another comes; taken, the hand is dealt against it.
    ASSERT_TRUE(testing_support::waitFor([&] {
        clock.advance(20);
        return owner->waitForAnyEvent({20}, from, 10).has_value();
    }));
    from = owner->events().size();
    // The declined sandbox1 does not ask again: the next one to come has a new name, and the owner
    // has to answer with exactly that name. Seat 0 is the owner's and seat 1 the rival's.
    owner->send(21, Json{{"31", id.toInt()}, {"28", true}, {"7", "sandbox2"}});
    const auto hand = owner->waitForEvent(2, from);
    ASSERT_TRUE(hand);
    EXPECT_EQ(JsonFields::member(hand->record, "32").size(), 3u);
    EXPECT_EQ(server->server().bura().table(id)->seatName(1), "sandbox2");
}

TEST_F(BuraTableServerTest, ARivalWhoDropsIsHeldAndComesBackOrLosesWhenTheHoldRunsOut) {
    start(0);
    const QString id = ownTable();
    guestAsks(id);
    guestSits(id);

    // The guest's link drops: the owner hears of it with the hold time.
    guest->drop();
    const auto away = owner->waitForEvent(5);
    ASSERT_TRUE(away);
    // Member "28" is false for a link that is gone, and "111" gives the hold in seconds, the same
    // value that start sets.
    EXPECT_FALSE(JsonFields::member(away->record, "28").get<bool>());
    EXPECT_EQ(num(away->record, "111"), 5);

    // Back in time: the join is answered with "rejoin", the rejoin restores the hand.
    guest = client(kGuest, kGuestKey);
    const auto again = guest->request(23, Json{{"31", id.toStdString()}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->returnCode, 31);
    const auto restored = guest->request(27, Json{{"31", id.toInt()}, {"7", kGuest.toStdString()}});
    ASSERT_TRUE(restored && restored->returnCode == 0);
    const Json& record = JsonFields::member(restored->record, "113");
    EXPECT_EQ(record["GamblerCards"].size(), 3u);
    EXPECT_EQ(record["UserName"], "player2");
    EXPECT_EQ(record["SecondPlayerUserName"], "player1");
    ASSERT_TRUE(owner->waitForEvent(4));

    // Gone for good: when the hold runs out the owner wins the match and the stake.
    const size_t from = owner->events().size();
    guest->drop();
    ASSERT_TRUE(owner->waitForEvent(5, from));
    clock.advance(5'000);
    const auto won = owner->waitForEvent(53, from);
    ASSERT_TRUE(won);
    const auto balance = owner->waitForEvent(1, from);
    ASSERT_TRUE(balance);
    // The sum is a round 1000 plus the stake of 2.5 set in ownTable.
    EXPECT_DOUBLE_EQ(JsonFields::member(balance->record, "9").get<double>(), 1002.5);
    EXPECT_TRUE(table->finished());
}

// A person gone after the match: the rival hears of the dropped link, then the no to its rematch.
TEST_F(BuraTableServerTest, ARivalWhoLeavesAfterTheMatchIsAnnouncedBeforeItsNo) {
    start(0);
    const QString id = ownTable();
    guestAsks(id);
    guestSits(id);
    doubleRefused();
    const size_t from = owner->events().size();
    guest->drop();
    // The rematch answer is asked for only after the server has announced the drop. From then on
    // the leaving counts as the guest's answer, so the owner gets a reply although the guest never
    // sent request 44.
    const auto away = owner->waitForEvent(5, from);
    ASSERT_TRUE(away);
    EXPECT_FALSE(JsonFields::member(away->record, "28").get<bool>());
    EXPECT_EQ(num(away->record, "111"), 5);
    const auto no = owner->request(44, Json{{"67", true}});
    ASSERT_TRUE(no);
    EXPECT_FALSE(JsonFields::member(no->record, "67").get<bool>()) << "the leaving was the guest's no";
}

// The away option: after the match against a sandbox player, its link drops (event 5) and comes
// back (event 4) the option's time later, and the rematch answer still goes through.
TEST_F(BuraTableServerTest, TheAwayOptionDropsTheSandboxPlayerAfterTheMatchAndBringsItBack) {
    start(10, 2000);
    const QString id = ownTable();
    ASSERT_TRUE(testing_support::waitFor([&] {
        clock.advance(20);
        return owner->waitForAnyEvent({20}, 0, 10).has_value();
    }));
    owner->send(21, Json{{"31", id.toInt()}, {"28", true}, {"7", "sandbox1"}});
    ASSERT_TRUE(owner->waitForEvent(2));
    table = server->server().bura().table(id);
    ASSERT_TRUE(table);
    // The person plays its first cards until the sandbox player offers a double, and refuses it:
    // the one-point match is over.
    size_t seen = 0;
    // Each step moves the clock by 20 ms, so the loop allows the match 8 seconds of test time. The
    // limit turns a match that never ends into a failure instead of a hanging test.
    bool over = false;
    for (int step = 0; step < 400 && !over; ++step) {
        clock.advance(20);
        const auto index = owner->waitForAnyEvent({14, 27}, seen, 10);
        if (index) {
            // Moves past the handled event, so that one offer is refused once. After the loop it
            // points just behind event 27, and the waits for the away events start there.
            seen = *index + 1;
            if (owner->events()[*index].code == 27) {
                over = true;
            } else {
                owner->send(25, Json{{"17", table->handId()}, {"31", id.toInt()}, {"43", false}});
            }
            continue;
        }
        // Seat 0 is the person. While the sandbox player has the turn, the loop only moves the
        // clock on.
        if (table->currentSeat() != 0 || table->hand(0).isEmpty()) continue;
        const QList<int>& led = table->onTable();
        // Leads a single card, or answers with as many cards as were led. If two cards lie on the
        // table, the first two of the hand go out as request 18 with "28" true; on an empty table
        // the first card goes out as request 17 with "28" false.
        const QList<int> cards = led.isEmpty() ? table->hand(0).mid(0, 1) : table->hand(0).mid(0, led.size());
        Json ids = Json::array();
        for (int c : cards) ids.push_back(c);
        owner->request(
            led.isEmpty() ? 17 : 18,
            Json{{"17", table->handId()}, {"31", id.toInt()}, {"32", ids}, {"28", !led.isEmpty()}});
    }
    ASSERT_TRUE(over) << "the match did not end";
    const auto away = owner->waitForEvent(5, seen);
    ASSERT_TRUE(away);
    EXPECT_FALSE(JsonFields::member(away->record, "28").get<bool>());
    // The clock stands still during this short wait, so the return cannot be due yet. Moving it by
    // 2000, the time given to start, brings event 4.
    EXPECT_FALSE(owner->waitForAnyEvent({4}, seen, 50).has_value()) << "back only after the option's time";
    clock.advance(2000);
    ASSERT_TRUE(owner->waitForEvent(4, seen));
    const auto answer = owner->request(44, Json{{"67", true}});
    ASSERT_TRUE(answer);
    EXPECT_TRUE(JsonFields::member(answer->record, "28").get<bool>())
        << "the sandbox player wants the rematch";
}

// Plays of another hand or table are refused with their codes; a double only at the offered level.
TEST_F(BuraTableServerTest, RequestsForAnotherHandOrTableAndDoublesAtAnUnofferedLevelAreRefused) {
    start(0);
    const QString id = ownTable();
    guestAsks(id);
    guestSits(id);
    // Either player may have the turn, so the requests go out on the connection of the one who
    // does. A refusal then comes from the tested field and not from playing out of turn.
    BuraClient& mover = table->currentSeat() == 0 ? *owner : *guest;
    const int card = table->hand(table->currentSeat()).front();
    const int hand = table->handId();
    // A refusal comes in two forms: a return code other than 0, or code 0 with member "28" false.
    // The field taken is compared only in the second form and for the accepted move.
    struct Case {
        const char* name;
        int op;
        Json fields;
        int returnCode;
        bool taken;
    };
    // The accepted move stands last because it puts a card on the table and changes the state the
    // others rely on. Level 2, the one doubleRefused offers, is the first level of a hand, so 3
    // and 6 are both refused here.
    const Case cases[] = {
        {"move of another hand", 17,
         Json{{"17", hand + 1}, {"31", id.toInt()}, {"32", {card}}, {"28", false}}, 12, false},
        {"move at another table", 17,
         Json{{"17", hand}, {"31", id.toInt() + 1}, {"32", {card}}, {"28", false}}, 19, false},
        {"double at level 6", 20, Json{{"17", hand}, {"31", id.toInt()}, {"42", 6}, {"52", false}}, 0, false},
        {"double at level 3", 20, Json{{"17", hand}, {"31", id.toInt()}, {"42", 3}, {"52", false}}, 0, false},
        {"move of this hand", 17, Json{{"17", hand}, {"31", id.toInt()}, {"32", {card}}, {"28", false}}, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = mover.request(c.op, c.fields);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->returnCode, c.returnCode);
        if (c.returnCode == 0) {
            EXPECT_EQ(JsonFields::member(answer->record, "28").get<bool>(), c.taken) << answer->record.dump();
        }
    }
    // Exactly one card on the table shows that the refused moves, which named the same card, left
    // nothing behind.
    EXPECT_EQ(table->onTable(), QList<int>{card});
}

// The rejoin record names every member the client reads; the player's own lead, still to be
// answered, lies on the table again.
TEST_F(BuraTableServerTest, TheRejoinRecordCarriesEveryMemberAndThePlayersOwnLead) {
    start(0);
    const QString id = ownTable();
    guestAsks(id);
    guestSits(id);
    // Seat 0 belongs to the owner and any other seat to the guest. The same mapping picks the
    // connection here and the login for the return further down.
    const int leader = table->currentSeat();
    BuraClient& mover = leader == 0 ? *owner : *guest;
    const int card = table->hand(leader).front();
    ASSERT_TRUE(
        mover.request(17, Json{{"17", table->handId()}, {"31", id.toInt()}, {"32", {card}}, {"28", false}}));
    const QString user = leader == 0 ? kOwner : kGuest;
    const QString key = leader == 0 ? kOwnerKey : kGuestKey;
    mover.drop();
    // A new connection that sends the rejoin request directly, without the join that the hold test
    // sends first.
    auto back = client(user, key);
    const auto restored = back->request(27, Json{{"31", id.toInt()}, {"7", user.toStdString()}});
    ASSERT_TRUE(restored && restored->returnCode == 0);
    const Json& r = JsonFields::member(restored->record, "113");
    // EXPECT is used in this loop so that one run names every absent member and does not stop at
    // the first.
    for (const char* member : {"Balance",
                               "CardBackgroundColor",
                               "Background",
                               "Buttons",
                               "GamblerCards",
                               "CardsCount",
                               "FirstPlayerGameScore",
                               "SecondPlayerGameScore",
                               "FirstPlayerRank",
                               "SecondPlayerRank",
                               "FirstPlayerTimeBank",
                               "SecondPlayerTimeBank",
                               "UserName",
                               "SecondPlayerUserName",
                               "GameTypeId",
                               "HandId",
                               "HandScore",
                               "HandState",
                               "IsCurrent",
                               "PlayerActionCards",
                               "SavedCards",
                               "TrumpCard",
                               "SecondPlayerCardsCount",
                               "Time",
                               "CurrentActionTime",
                               "IsAnswer",
                               "IsContrOffer",
                               "CanDoubleAction",
                               "IsRoyalBura",
                               "ActionInfo",
                               "FirstPlayerStar",
                               "SecondPlayerStar",
                               "TimeBank",
                               "Stake",
                               "TableScore",
                               "ThreeOfAKind",
                               "FirstPlayerTakenCardsCount",
                               "SecondPlayerTakenCardsCount"})
        EXPECT_TRUE(r.contains(member)) << member;
    // The lead has been played but not answered, so it is restored as the player's own cards on
    // the table. The turn has passed to the rival, which makes IsCurrent and CanDoubleAction
    // false.
    EXPECT_EQ(r["PlayerActionCards"], Json::array({card}));
    EXPECT_EQ(r["IsCurrent"], false);
    EXPECT_EQ(r["IsAnswer"], false);
    EXPECT_EQ(r["CanDoubleAction"], false) << "not the player's turn";
}

TEST_F(BuraTableServerTest, BothWantARematchAndTheRivalTakesTheProposedRules) {
    start(0);
    const QString id = ownTable();
    guestAsks(id);
    guestSits(id);
    doubleRefused();

    // Sent without waiting, because the reply depends on the other player's answer too. Waiting
    // here would hold up the test before the guest could answer; the owner's reply is collected
    // afterwards with waitForResponse.
    owner->send(44, Json{{"67", true}});
    const auto guestAnswer = guest->request(44, Json{{"67", true}});
    ASSERT_TRUE(guestAnswer);
    EXPECT_TRUE(JsonFields::member(guestAnswer->record, "28").get<bool>());
    EXPECT_EQ(JsonFields::member(guestAnswer->record, "116")["Score"], 1);
    const auto ownerAnswer = owner->waitForResponse(44);
    ASSERT_TRUE(ownerAnswer);
    EXPECT_TRUE(JsonFields::member(ownerAnswer->record, "116").contains("LimitViews"));

    // The owner proposes five cards for three points; the guest takes them.
    const Json rules = {{"GameTypeId", 2}, {"RoyalBura", 0},    {"Score", 3},
                        {"Stake", 2.5},    {"ThreeOfAKind", 0}, {"Time", 30}};
    ASSERT_TRUE(owner->request(46, Json{{"116", rules}}));
    // This is event 44, the proposed rules. It is kept apart from the reply to request 44, which
    // the guest has already received.
    const auto offer = guest->waitForEvent(44);
    ASSERT_TRUE(offer);
    EXPECT_EQ(JsonFields::member(offer->record, "116")["GameTypeId"], 2);
    guest->send(45, Json{{"67", true}});
    const auto ownerRestart = owner->waitForEvent(30);
    const auto guestRestart = guest->waitForEvent(30);
    ASSERT_TRUE(ownerRestart && guestRestart);
    // The rematch is played at a new table: both players get the same id, and it differs from the
    // old one.
    const qint64 next = num(ownerRestart->record, "31");
    EXPECT_EQ(num(guestRestart->record, "31"), next);
    EXPECT_NE(QString::number(next), id);

    // Both log in again on their links and are dealt five cards at the new table.
    ASSERT_EQ(owner->login(kOwner, kOwnerKey), 0);
    ASSERT_EQ(guest->login(kGuest, kGuestKey), 0);
    // The owner's list still holds the deal of the first match, also event 2 but with three cards,
    // so the search has to start behind it.
    const size_t ownerFrom = owner->events().size();
    ASSERT_TRUE(owner->request(23, Json{{"31", std::to_string(next)}}));
    ASSERT_TRUE(guest->request(23, Json{{"31", std::to_string(next)}}));
    const auto hand = owner->waitForEvent(2, ownerFrom);
    ASSERT_TRUE(hand);
    EXPECT_EQ(JsonFields::member(hand->record, "32").size(), 5u);
}

TEST_F(BuraTableServerTest, ARivalWhoTurnsTheNewRulesDownEndsTheTableForBoth) {
    start(0);
    const QString id = ownTable();
    guestAsks(id);
    guestSits(id);
    doubleRefused();
    owner->send(44, Json{{"67", true}});
    ASSERT_TRUE(guest->request(44, Json{{"67", true}}));
    ASSERT_TRUE(owner->waitForResponse(44));
    const Json rules = {{"GameTypeId", 1}, {"RoyalBura", 0},    {"Score", 5},
                        {"Stake", 1},      {"ThreeOfAKind", 1}, {"Time", 15}};
    ASSERT_TRUE(owner->request(46, Json{{"116", rules}}));
    ASSERT_TRUE(guest->waitForEvent(44));
    // First the guest asks to propose other rules, which the server allows once per offer.
    const auto again = guest->request(47);
    ASSERT_TRUE(again && again->returnCode == 0);
    EXPECT_EQ(JsonFields::member(again->record, "116")["Score"], 5);
    // Then the guest's own proposal is refused by the owner.
    const Json other = {{"GameTypeId", 2}, {"RoyalBura", 0},    {"Score", 1},
                        {"Stake", 1},      {"ThreeOfAKind", 0}, {"Time", 30}};
    ASSERT_TRUE(guest->request(46, Json{{"116", other}}));
    ASSERT_TRUE(owner->waitForEvent(44));
    // One refusal reaches the two sides differently: the proposer gets event 28 with "67" false,
    // and the one who refused gets event 46. The table is then finished for both.
    owner->send(45, Json{{"67", false}});
    const auto refused = guest->waitForEvent(28);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(JsonFields::member(refused->record, "67").get<bool>());
    ASSERT_TRUE(owner->waitForEvent(46));
    EXPECT_TRUE(table->finished());
}

TEST_F(BuraTableServerTest, RematchRulesOutsideTheLimitsAreRefused) {
    start(0);
    const QString id = ownTable();
    guestAsks(id);
    guestSits(id);
    doubleRefused();
    owner->send(44, Json{{"67", true}});
    // When this reply is in, both players have agreed to the rematch, so the proposals below are
    // judged by their rules.
    ASSERT_TRUE(guest->request(44, Json{{"67", true}}));
    struct Case {
        const char* what;
        Json rules;
    };
    // Each case strains one value. Score 4 lies between 3 and 5, which other tests propose with
    // success, so scores are a fixed set and not a range. The stake "1" would be fine as a number
    // and is refused as text.
    const Case cases[] = {
        {"no record", Json("x")},
        {"stake above the limit", Json{{"GameTypeId", 1}, {"Score", 3}, {"Stake", 500}, {"Time", 30}}},
        {"unknown score", Json{{"GameTypeId", 1}, {"Score", 4}, {"Stake", 1}, {"Time", 30}}},
        {"unknown game", Json{{"GameTypeId", 3}, {"Score", 3}, {"Stake", 1}, {"Time", 30}}},
        {"stake as text", Json{{"GameTypeId", 1}, {"Score", 3}, {"Stake", "1"}, {"Time", 30}}},
    };
    // The same owner sends one proposal after the other: a refused one does not use up the right
    // to propose, and each gets return code 11.
    for (const Case& c : cases) {
        const auto answer = owner->request(46, Json{{"116", c.rules}});
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->returnCode, 11) << c.what;
    }
}

}  // namespace
}  // namespace sandbox_test
