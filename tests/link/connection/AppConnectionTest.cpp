/*
 * Exercises a pair of links, one to a game server and one to a tournament server: which of them
 * open, where operations go, and how answer waits end. The fixture records each connection status
 * event and answers every "up" with a login sent through the pair. Tests connect, spin with
 * waitFor() until a link is up or logged in, and only then send, because an operation sent before
 * the login is answered is dropped. Answer time-outs run on the manual clock, while socket traffic
 * needs the real spinning.
 */
#include <gtest/gtest.h>

#include "link/codec/OpereationRequest.h"
#include "link/connection/AppConnection.h"
#include "link/connection/ErrorTest.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"
#include "support/link_peer/LinkPeer.h"

using link::AppConnection;
using link::AppConnectionEvent;
using testing_support::LinkPeer;
using testing_support::waitFor;

namespace {

struct Status {
    bool connected;
    int sender;
    friend bool operator==(const Status&, const Status&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so {true, 0}
// prints as up/0 instead of raw bytes.
void PrintTo(const Status& s, std::ostream* os) {
    *os << (s.connected ? "up/" : "down/") << s.sender;
}

// The card game's pair against two scripted peers, a game server and a tournament server. Like
// the session, the fixture logs in on each link that comes up, and the peers answer the login.
class AppConnectionTest : public ::testing::Test {
protected:
    AppConnectionTest() {
        // Registered before any test connects, so the first status cannot be missed. The status is
        // stored before the login is sent.
        pair.addEventListener(AppConnectionEvent::CONNECTION_STATUS, this, [this](platform::Event& e) {
            const auto& event = dynamic_cast<AppConnectionEvent&>(e);
            statuses.push_back({event.connected(), event.sender});
            if (event.connected()) pair.operation(event.sender, kLogin, payload(kLogin));
        });
        gamePeer.respond(kLogin, {});
        tournamentPeer.respond(kLogin, {});
    }

    static constexpr int kLogin = 1;
    // gc() and tc() return null for a link that was not opened, hence the check before the call.
    static bool loggedIn(link::CardGameConnector* link) { return link && link->loginAnswered(); }

    void connect(const QString& tournamentHost) {
        pair.connect(QStringLiteral("Bura"), gamePeer.host(), tournamentHost, gamePeer.port(),
                     tournamentPeer.port(), 843);
    }

    bool up(link::CardGameConnector* link) { return link && link->isConnected(); }

    link::OperationPayload payload(int opCode) {
        return *link::OpereationRequest::getOperationRequest(link::CodecSettings::bura({}), opCode,
                                                             link::Json::object(), false);
    }

    // Declared ahead of the pair, so the clock and both peers exist before it is built and are
    // destroyed after it.
    testing_support::ManualClock clock;
    LinkPeer gamePeer;
    LinkPeer tournamentPeer;
    int windowType = 0;
    // The callable reads the member each time it is called, so a test can change windowType
    // between two connects on the same pair.
    AppConnection pair{link::ConnectorSettings::bura({}), [this] { return windowType; }};
    std::vector<Status> statuses;
};

}  // namespace

TEST_F(AppConnectionTest, WindowTypesOpenTheirLinks) {
    const struct {
        int windowType;
        bool game;
        bool tournament;
    } rows[] = {{0, true, true}, {1, true, false}, {4, false, true}, {7, false, true}, {9, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.windowType);
        // Each row gets its own clock, peers and pair, so connection counts start at zero and no
        // row sees the traffic of the one before.
        testing_support::ManualClock rowClock;
        LinkPeer game, tournament;
        AppConnection rowPair(link::ConnectorSettings::bura({}), [&] { return row.windowType; });
        rowPair.connect(QStringLiteral("Bura"), game.host(), tournament.host(), game.port(),
                        tournament.port(), 843);
        // Checked without spinning: whether a link object exists is already settled when connect()
        // returns.
        EXPECT_EQ(rowPair.gc() != nullptr, row.game);
        EXPECT_EQ(rowPair.tc() != nullptr, row.tournament);
        EXPECT_TRUE(!row.game || game.waitForInit());
        EXPECT_TRUE(!row.tournament || tournament.waitForInit());
        // The condition never holds, so this spins for the whole time-out and gives an unwanted
        // connection the chance to show up in the counts below.
        waitFor([] { return false; }, 100);
        EXPECT_EQ(game.connectionCount() > 0, row.game);
        EXPECT_EQ(tournament.connectionCount() > 0, row.tournament);
    }
}

TEST_F(AppConnectionTest, AnEmptyAddressLeavesItsLinkUnopened) {
    // Window type 0 would open both links; the empty host alone keeps the tournament one from
    // being made.
    connect(QString());
    EXPECT_NE(pair.gc(), nullptr);
    EXPECT_EQ(pair.tc(), nullptr);
    pair.operation(AppConnection::TOURNAMENT_SERVER, 5, payload(5));  // no tournament link: nothing
}

TEST_F(AppConnectionTest, FirstStatusOfAGameLinkIsUpAndReusedLinksReportDownAtOnce) {
    // Only the game link opens with type 1, so every status here comes from sender 0.
    windowType = 1;
    connect(tournamentPeer.host());
    ASSERT_TRUE(waitFor([&] { return !statuses.empty(); }));
    EXPECT_EQ(statuses, (std::vector<Status>{{true, 0}}));

    pair.disconnect();
    statuses.clear();
    connect(tournamentPeer.host());
    // Compared before any spinning: the reused link's "down" is reported from inside connect(),
    // and the "up" follows once the socket has been served.
    EXPECT_EQ(statuses, (std::vector<Status>{{false, 0}}));
    ASSERT_TRUE(waitFor([&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses.back(), (Status{true, 0}));
}

TEST_F(AppConnectionTest, WindowTypeZeroOpensTheTournamentLinkFirst) {
    connect(tournamentPeer.host());
    ASSERT_TRUE(waitFor([&] { return up(pair.gc()) && up(pair.tc()); }));
    // A link's first connection reports no "down", so the opening order becomes visible only on a
    // second connect, where each reused link reports "down" as it is started: sender 1, then
    // sender 0.
    pair.disconnect();
    statuses.clear();
    connect(tournamentPeer.host());
    EXPECT_EQ(statuses, std::vector<Status>({{false, 1}, {false, 0}}));
}

TEST_F(AppConnectionTest, OperationsGoToTheirTargetsAndStoppedLinksDropThem) {
    connect(tournamentPeer.host());
    // Waiting for the login answers, not just for the links to be up, matters: anything sent
    // earlier would be dropped and the counts below would never be reached.
    ASSERT_TRUE(waitFor([&] { return loggedIn(pair.gc()) && loggedIn(pair.tc()); }));
    pair.operation(AppConnection::GAME_SERVER, 10, payload(10));
    pair.operation(AppConnection::TOURNAMENT_SERVER, 11, payload(11));
    pair.operation(AppConnection::BOTH_SERVERS, 12, payload(12));
    // Target 3 names no link. Code 13 is missing from both lists at the end.
    pair.operation(3, 13, payload(13));
    // Three each: the login, 10 and 12 at the game peer; the login, 11 and 12 at the tournament
    // peer.
    ASSERT_TRUE(gamePeer.waitForOperations(3));
    ASSERT_TRUE(tournamentPeer.waitForOperations(3));

    // Window type 0 -> 4: the game link stays stopped and drops what is sent to it.
    pair.disconnect();
    windowType = 4;
    // Taken before reconnecting, so the wait below is for a new connection and not satisfied by
    // the old one.
    const int tournamentConnections = tournamentPeer.connectionCount();
    connect(tournamentPeer.host());
    ASSERT_TRUE(tournamentPeer.waitForConnections(tournamentConnections + 1));
    ASSERT_TRUE(waitFor([&] { return loggedIn(pair.tc()); }));
    pair.operation(AppConnection::BOTH_SERVERS, 14, payload(14));
    // Two on the new connection: its own login and 14.
    ASSERT_TRUE(tournamentPeer.waitForOperations(2));
    // Leaves time for a 14 wrongly sent to the game peer to arrive before the lists are built.
    waitFor([] { return false; }, 100);

    // Gathered over all connections, since the tournament peer's operations are split between the
    // one before and the one after the reconnect.
    std::vector<int> gameCodes, tournamentCodes;
    for (int c = 0; c < gamePeer.connectionCount(); ++c)
        for (const auto& op : gamePeer.operations(c))
            if (op.code != kLogin) gameCodes.push_back(op.code);
    for (int c = 0; c < tournamentPeer.connectionCount(); ++c)
        for (const auto& op : tournamentPeer.operations(c))
            if (op.code != kLogin) tournamentCodes.push_back(op.code);
    EXPECT_EQ(gameCodes, std::vector<int>({10, 12}));
    EXPECT_EQ(tournamentCodes, std::vector<int>({11, 12, 14}));
    EXPECT_EQ(gamePeer.operations(gamePeer.latest()).at(1).payloadFormat(), 4);  // 10, after the login
}

TEST(ErrorTest, OnlyZeroIsNoError) {
    EXPECT_TRUE(link::ErrorTest::NoError(0));
    EXPECT_FALSE(link::ErrorTest::NoError(31));
    EXPECT_FALSE(link::ErrorTest::NoError(-1));
}

// The pair waits for one answer at a time: a new wait on either link ends the one before; the
// wait that runs out is reported with its link.
TEST_F(AppConnectionTest, OneAnswerWaitAtATimeOnEitherLink) {
    std::vector<std::pair<int, int>> timeouts;  // operation, sender
    pair.addEventListener(AppConnectionEvent::ANSWER_TIMEOUT, this, [&timeouts](platform::Event& e) {
        const auto& event = dynamic_cast<AppConnectionEvent&>(e);
        if (const int* opCode = event.unansweredOperation()) timeouts.emplace_back(*opCode, event.sender);
    });
    connect(tournamentPeer.host());
    ASSERT_TRUE(waitFor([&] { return loggedIn(pair.gc()) && loggedIn(pair.tc()); }));
    pair.expectAnswer(AppConnection::GAME_SERVER, 5);
    EXPECT_TRUE(pair.gc()->isExpectingAnswer(5));
    // Starting a wait on the tournament link cancels the game link's wait for 5, so only 6 can
    // time out below.
    pair.expectAnswer(AppConnection::TOURNAMENT_SERVER, 6);
    EXPECT_FALSE(pair.gc()->isExpectingAnswer(5));
    clock.advance(link::ConnectorSettings::kAnswerTimeoutDefaultMs - 1);
    EXPECT_TRUE(timeouts.empty());
    clock.advance(1);
    EXPECT_EQ(timeouts, (std::vector<std::pair<int, int>>{{6, AppConnection::TOURNAMENT_SERVER}}));

    // One call for both servers is a single wait held on both links, so neither side cancels the
    // other.
    pair.expectAnswer(AppConnection::BOTH_SERVERS, 7);
    EXPECT_TRUE(pair.gc()->isExpectingAnswer(7) && pair.tc()->isExpectingAnswer(7));
    pair.stopAnswerWatches();
    clock.advance(link::ConnectorSettings::kAnswerTimeoutDefaultMs);
    // Still the one entry for operation 6: the stopped waits for 7 added nothing.
    EXPECT_EQ(timeouts.size(), 1u);
}
