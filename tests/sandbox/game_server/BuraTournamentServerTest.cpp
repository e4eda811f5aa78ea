// The card game's tournament server through its protocol: the lobby's join and list by type, a
// tournament's info and pages, registration and its refusals, and a sit-and-go that sandbox
// players fill and that a person plays through on the card rules to its end and its prizes.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "BuraClient.h"
#include "bura/BuraTable.h"
#include "bura/BuraTournamentService.h"
#include "link/codec/JsonFields.h"
#include "support/ManualClock.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;
using link::JsonFields;
using testing_support::SandboxGameServer;

const QString kPlayer = QStringLiteral("player1");
const QString kPlayerKey = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

// Reads a whole number from a record by its parameter key; the checks on returned states, ids and
// counts below go through it.
qint64 num(const Json& record, const char* key) {
    return JsonFields::integer(JsonFields::member(record, key));
}

// Keeps the order of the rows, so comparing the result with an expected list checks the order too.
// Anything but an array gives an empty list, and a row without an id shows up as 0 instead of
// being skipped.
std::vector<qint64> ids(const Json& rows) {
    std::vector<qint64> out;
    if (rows.is_array())
        for (const Json& row : rows) out.push_back(row.value("TournamentId", 0));
    return out;
}

// The filter of the lobby's tournament tabs: -1 for every flag the tab does not set.
Json filter(int guaranteed, int freeRoll, int regular, int sitAndGo, int isAll) {
    // Key 109 holds four times -1 whichever tab is asked for, so the cases below differ only in
    // the five arguments.
    return Json{{"118", guaranteed},
                {"119", freeRoll},
                {"117", regular},
                {"123", sitAndGo},
                {"109", Json::array({-1, -1, -1, -1})},
                {"127", isAll}};
}

// Each test gets its own server and one player who is logged in on the tournament link but has not
// joined the lobby; joining is left to the tests. Balances and registrations therefore start
// afresh in each test, and the expected amounts can be written as plain numbers.
class BuraTournamentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SandboxGameServer::Options options;
        options.opponentPauseMs = 10;
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
        player = std::make_unique<BuraClient>();
        ASSERT_EQ(player->open(server->buraTournamentPort(), kPlayer, kPlayerKey), 0);
    }
    // One operation both registers and cancels, chosen by the flag under 98. An empty optional
    // means that no answer came, while a refusal is an answer with a return code other than 0, so
    // tests check the optional first.
    std::optional<BuraClient::Response> registration(int id, bool registering) {
        return player->request(33, Json{{"88", id}, {"27", 1}, {"98", registering}});
    }
    // The clock is moved only here, 20 at a time, which is more than the opponent pause of 10 set
    // in SetUp. Whatever waits on this clock gets on only while a test is inside this helper, so a
    // plain wait for an event does not bring a timed step any nearer.
    bool until(const std::function<bool()>& done) {
        return testing_support::waitFor([&] {
            clock.advance(20);
            return done();
        });
    }
    // Plays the person's seat at its tournament table until the match ends: the lowest card when
    // leading, and when answering, a pass of as many cards as lie on the table.
    void playMatch(BuraClient& client, sandbox::bura::BuraTable& table) {
        // Remembers the position that was last answered. The condition is polled again before the
        // server has taken the cards, and without this the same turn would be sent twice.
        QString last;
        ASSERT_TRUE(until([&] {
            if (table.finished()) return true;
            // Seat 0 is the person's. The hand can be empty when this is polled, and the code
            // below takes cards from it by index.
            if (table.currentSeat() != 0 || table.hand(0).isEmpty()) return false;
            // With hand id 7, 20 cards in the deck, 3 in the hand and none on the table the text
            // is 7/20/3/0. It stays the same until the server takes the play; one card fewer in
            // the hand makes it 7/20/2/..., which counts as a new position.
            const QString state = QStringLiteral("%1/%2/%3/%4")
                                      .arg(table.handId())
                                      .arg(table.deckCount())
                                      .arg(table.hand(0).size())
                                      .arg(table.onTable().size());
            if (state == last) return false;
            last = state;
            Json cards = Json::array();
            if (table.onTable().isEmpty()) {
                // The cards are read from the server's own table, so the client need not follow
                // its hand through the events.
                cards.push_back(table.hand(0).first());
                client.send(17, Json{{"32", cards}, {"28", false}});
            } else {
                // Two cards on the table are answered with the first two of the hand. The hand
                // must hold at least as many cards as lie on the table, or the index runs past its
                // end.
                for (int i = 0; i < table.onTable().size(); ++i) cards.push_back(table.hand(0).at(i));
                client.send(18, Json{{"32", cards}});
            }
            // Sending a play never ends the wait; only the finished table does.
            return false;
        }));
    }

    // Members are destroyed in reverse order: the player goes first, then the server it is
    // connected to, and the clock last.
    testing_support::ManualClock clock;
    std::unique_ptr<SandboxGameServer> server;
    std::unique_ptr<BuraClient> player;
};

TEST_F(BuraTournamentServerTest, TheLobbyListsTournamentsByTabAndTheInfoNamesThem) {
    const auto joined = player->request(15, Json{{"27", 1}, {"7", kPlayer.toStdString()}});
    ASSERT_TRUE(joined && joined->returnCode == 0);
    // A player without registrations gets an empty list, not a missing field.
    EXPECT_EQ(JsonFields::member(joined->record, "128"), Json::array());
    EXPECT_DOUBLE_EQ(JsonFields::member(joined->record, "9").get<double>(), 1000);

    struct Case {
        const char* tab;
        Json filter;
        std::vector<qint64> ids;
    };
    // The four tabs by type share out the five tournaments with none in two of them, and the first
    // case returns them all. The free roll tab sets its flag to 2 where the others use 1.
    const Case cases[] = {
        {"all", filter(-1, -1, -1, -1, 1), {401, 402, 403, 404, 405}},
        {"regular", filter(-1, -1, 1, -1, -1), {402, 405}},
        {"guaranteed", filter(1, -1, -1, -1, -1), {404}},
        {"free roll", filter(-1, 2, -1, -1, -1), {403}},
        {"sit and go", filter(-1, -1, -1, 1, -1), {401}},
    };
    for (const Case& c : cases) {
        const auto page = player->request(48, c.filter);
        ASSERT_TRUE(page) << c.tab;
        EXPECT_EQ(ids(JsonFields::member(page->record, "95")), c.ids) << c.tab;
    }

    const auto info = player->request(41, Json{{"88", 401}});
    ASSERT_TRUE(info && info->returnCode == 0);
    EXPECT_EQ(num(info->record, "88"), 401);
    EXPECT_EQ(num(info->record, "103"), 1);  // may register
    const Json& row = JsonFields::member(info->record, "95");
    // State is 2 while players can still enter; the sit-and-go test below sees the same tournament
    // go on to 4 when it starts and to 5 when it ends.
    EXPECT_EQ(row["State"], 2);
    EXPECT_EQ(row["MaxPlayerCount"], 4);
    EXPECT_EQ(JsonFields::member(info->record, "99").size(), 2u);
    // Key 31 carries a table id once the player has a table; before that it must not hold a
    // number.
    EXPECT_FALSE(JsonFields::member(info->record, "31").is_number());

    // The finished one: its players with their results, a page at a time.
    const auto players = player->request(57, Json{{"88", 405}, {"86", 1}, {"87", 1}});
    ASSERT_TRUE(players);
    const Json& list = JsonFields::member(players->record, "101");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["Player"], "sandboxB");
    EXPECT_EQ(list[0]["Status"], 3);
    // The page has one row but this says 2, so it tells the client that there is more than the
    // page it got.
    EXPECT_EQ(num(players->record, "137"), 2);

    // A page far beyond the list is empty.
    const auto far = player->request(57, Json{{"88", 405}, {"86", 100}, {"87", 2'000'000'000}});
    // The product of 100 and 2'000'000'000 does not fit in 32 bits, so this also covers the
    // arithmetic of the page's start. The answer is an ordinary success with an empty list, not a
    // refusal.
    ASSERT_TRUE(far && far->returnCode == 0);
    EXPECT_TRUE(JsonFields::member(far->record, "101").empty());

    const auto missing = player->request(41, Json{{"88", 999}});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->returnCode, 38);
}

TEST_F(BuraTournamentServerTest, RegistrationTakesTheBuyInAndRefusesWhatItCannotDo) {
    ASSERT_TRUE(player->request(15, Json{{"27", 1}}));
    // The lobby's game link hears of the balance.
    BuraClient gameLink;
    // A second link of the same user, to the game port instead of the tournament port. It joins
    // before the registration so that it is already there when the balance changes.
    ASSERT_EQ(gameLink.open(server->buraPort(), kPlayer, kPlayerKey), 0);
    ASSERT_TRUE(gameLink.request(15, Json{{"27", 1}}));
    const auto done = registration(402, true);
    ASSERT_TRUE(done && done->returnCode == 0);
    // The registration state goes from 1, may register, to 2, registered; the cancellation further
    // down brings it back to 1.
    EXPECT_EQ(num(done->record, "103"), 2);
    const auto told = player->waitForEvent(49);
    ASSERT_TRUE(told);
    EXPECT_TRUE(JsonFields::member(told->record, "28").get<bool>());
    EXPECT_EQ(num(told->record, "88"), 402);
    const auto row = player->waitForEvent(39);
    ASSERT_TRUE(row);
    EXPECT_EQ(JsonFields::member(row->record, "95")["CurrentPlayerCount"], 1);
    const auto balance = gameLink.waitForEvent(33);
    ASSERT_TRUE(balance);
    // The buy-in of 402 is 2, so 1000 becomes 998. The news comes on the game link although the
    // registration was sent on the tournament link.
    EXPECT_DOUBLE_EQ(JsonFields::member(balance->record, "9").get<double>(), 998);
    // Both lobby joins name the registration.
    EXPECT_EQ(JsonFields::member(gameLink.request(15, Json{{"27", 1}})->record, "128"), Json::array({402}));

    struct Case {
        const char* what;
        int id;
        bool registering;
        int code;
    };
    // The first case needs the registration in 402 made above to be still in place. Each reason
    // for a refusal has its own return code, and an unknown id gives 38 here just as it does for
    // the info.
    const Case cases[] = {
        {"twice", 402, true, 40},
        {"not yet open", 404, true, 48},
        {"finished", 405, true, 45},
        {"cancel without registering", 403, false, 46},
        {"no such tournament", 999, true, 38},
    };
    for (const Case& c : cases) {
        const auto answer = registration(c.id, c.registering);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->returnCode, c.code) << c.what;
    }

    // Cancelled before the start: the buy-in comes back and the lobby's join no longer names it.
    const auto cancelled = registration(402, false);
    ASSERT_TRUE(cancelled && cancelled->returnCode == 0);
    EXPECT_EQ(num(cancelled->record, "103"), 1);
    const auto joined = player->request(15, Json{{"27", 1}});
    ASSERT_TRUE(joined);
    EXPECT_EQ(JsonFields::member(joined->record, "128"), Json::array());
    // 998 plus the returned 2. A refused attempt that had taken money would show here as well.
    EXPECT_DOUBLE_EQ(JsonFields::member(joined->record, "9").get<double>(), 1000);
}

TEST_F(BuraTournamentServerTest, ASitAndGoFillsStartsAndIsPlayedToItsEnd) {
    ASSERT_TRUE(player->request(15, Json{{"27", 1}}));
    ASSERT_TRUE(registration(401, true));
    // The pointer is read until the end of the test, also after a new sit-and-go has opened, so it
    // relies on the service keeping this tournament at the same address.
    const auto* tournament = server->server().buraTournaments().tournament(401);
    ASSERT_TRUE(tournament);

    // Sandbox players fill it and it starts; a new sit-and-go opens for the lobby.
    ASSERT_TRUE(until([&] { return tournament->state == 4; }));
    EXPECT_EQ(tournament->players.size(), 4);
    ASSERT_TRUE(player->waitForEvent(38));

    // Where the next search in the client's events starts. It is moved past each event 36 found,
    // so the second round waits for its own table and does not join the first one again.
    size_t from = 0;
    int rounds = 0;
    // The loop ends when the tournament is over or the person is out, so a loss in the first match
    // means a single round.
    while (tournament->state == 4 && tournament->isPlaying(kPlayer)) {
        size_t index = 0;
        ASSERT_TRUE(until([&] {
            // The short timeout returns quickly to the polling helper, which has to keep moving
            // the clock for the next table to come up.
            const auto found = player->waitForAnyEvent({36}, from, 1);
            if (found) index = *found;
            return found.has_value();
        }));
        from = index + 1;
        const qint64 tableId = num(player->events()[index].record, "31");
        const auto joined = player->request(52, Json{{"31", tableId}, {"7", kPlayer.toStdString()}});
        ASSERT_TRUE(joined && joined->returnCode == 0);
        EXPECT_EQ(num(joined->record, "31"), tableId);
        // Looked up anew in each round, because the final is played at another table than the
        // first match.
        auto* table = server->server().buraTournaments().tableOf(kPlayer);
        ASSERT_TRUE(table);
        playMatch(*player, *table);
        if (HasFailure()) std::cerr << server->log().join(QLatin1Char('\n')).toStdString().substr(0, 6000);
        ++rounds;
        // Four players make two tables and then a final, so nobody plays more than two matches.
        ASSERT_LE(rounds, 2);
        // The table tells the client it was a tournament game.
        const auto won = player->waitForEvent(7, 0);
        ASSERT_TRUE(won);
        EXPECT_TRUE(JsonFields::member(won->record, "28").get<bool>());
    }
    // If the person lost early, the sandbox players still have to finish among themselves, which
    // needs the clock moved on.
    ASSERT_TRUE(until([&] { return tournament->state == 5; }));
    EXPECT_EQ(tournament->out.size(), 3);

    // The info names the result of each; two places are paid.
    const auto info = player->request(41, Json{{"88", 401}});
    ASSERT_TRUE(info);
    EXPECT_EQ(JsonFields::member(info->record, "95")["State"], 5);
    EXPECT_EQ(num(info->record, "103"), 0);
    int winners = 0, losers = 0;
    for (const Json& entry : JsonFields::member(info->record, "101")) {
        winners += entry["Status"] == 2;
        losers += entry["Status"] == 3;
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(losers, 3);
    EXPECT_EQ(JsonFields::member(info->record, "102").size(), 3u);  // two tables, then the final
    EXPECT_EQ(tournament->prizes.size(), 2u);
    const auto joined = player->request(15, Json{{"27", 1}});
    ASSERT_TRUE(joined);
    EXPECT_EQ(JsonFields::member(joined->record, "128"), Json::array());
    // How the person's matches end is not fixed, so the prize is taken from the tournament and
    // counts as 0 when the person is not among the paid.
    const double prize = tournament->prizes.count(kPlayer) ? tournament->prizes.at(kPlayer) : 0.0;
    // Entering 401 costs 1.1: without a prize 998.9 must be left. The tolerance is there because
    // 1.1 has no exact binary form.
    EXPECT_NEAR(JsonFields::member(joined->record, "9").get<double>(), 1000 - 1.1 + prize, 1e-9);
}

}  // namespace
}  // namespace sandbox_test
