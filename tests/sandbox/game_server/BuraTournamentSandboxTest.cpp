// The card game module's tournament window against the sandbox's card game tournament server:
// the window logs in on the tournament link and gets the info, players and tables; a
// registration is answered and the info asked again; when sandbox players have filled the
// sit-and-go, the start event opens the tournament table window, which joins the table and is
// dealt.
#include <gtest/gtest.h>

#include "BuraSandboxFixture.h"

#include "bura/BuraTournamentService.h"
#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/TournamentManager.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/model/WireValues.h"

namespace sandbox_test {
namespace {

using link::Json;

class BuraTournamentSandboxTest : public BuraSandboxFixture {
protected:
    void SetUp() override {
        options.tournamentStartPauseMs = 1000;  // the info asked after the registration comes first
        bringUp(5);
        if (HasFatalFailure()) return;
        auto s = bura::Access::userSessionProxy();
        s->tournamentServerIp = QStringLiteral("127.0.0.1");
        s->tournamentPort = server->buraTournamentPort();
        s->windowType = bura::Config::TOURNAMENT_WINDOW;
        s->tableID = QStringLiteral("401");
    }
    int lastRegistrationState() const {
        const auto& infos = views.tournament->infos;
        return infos.empty()
                   ? -1
                   : bura::WireValues::toInt(bura::WireValues::member(infos.back(), "registrationState"));
    }
};

TEST_F(BuraTournamentSandboxTest, TheTournamentWindowRegistersAndOpensTheTournamentTable) {
    bura::ServerCommunication::instance().connectToServer();
    ASSERT_TRUE(until([&] { return !views.tournament->infos.empty(); })) << log();
    EXPECT_EQ(lastRegistrationState(), 1);
    const Json& row = bura::WireValues::member(views.tournament->infos.back(), "tournamentInfo");
    EXPECT_EQ(bura::WireValues::toInt(bura::WireValues::member(row, "TournamentId")), 401);
    EXPECT_TRUE(views.tournament->players.empty());

    // The reply sets the registration state and the info is asked again.
    const size_t before = views.tournament->infos.size();
    bura::TournamentManager::sendRegistration(401, true);
    ASSERT_TRUE(until([&] {
        return views.log->with(QStringLiteral("tournament.registration 2")).size() == 1;
    })) << log();
    ASSERT_TRUE(until([&] { return views.tournament->infos.size() > before; })) << log();
    EXPECT_EQ(lastRegistrationState(), 2);

    // Filled and started: the module switches to the tournament table and is dealt there.
    ASSERT_TRUE(until([&] {
        return bura::Access::userSessionProxy()->windowType == bura::Config::TOURNAMENT;
    })) << log();
    const QString tableId = bura::Access::userSessionProxy()->tableID;
    EXPECT_GE(tableId.toInt(), 5001);
    ASSERT_TRUE(until([&] { return views.table->cards.playerHand().size() == 3; })) << log();
    const auto* table = server->server().buraTournaments().tableOf(SandboxGameServer::userName());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->terms().id, tableId);
    EXPECT_EQ(table->seatName(1).left(7), QStringLiteral("sandbox"));
}

TEST_F(BuraTournamentSandboxTest, TheOpenTournamentWindowHearsEachPlaceTakenAndTheStartBeforeItsTable) {
    using W = bura::WireValues;
    bura::ServerCommunication::instance().connectToServer();
    ASSERT_TRUE(until([&] { return !views.tournament->infos.empty(); })) << log();
    bura::TournamentManager::sendRegistration(401, true);
    ASSERT_TRUE(until([&] {
        return bura::Access::userSessionProxy()->windowType == bura::Config::TOURNAMENT;
    })) << log();

    // Every info the window was given, in order: the registered count and the state it showed.
    std::vector<std::pair<int, int>> shown;
    for (const Json& info : views.tournament->infos) {
        const Json& row = W::member(info, "tournamentInfo");
        EXPECT_EQ(W::toInt(W::member(info, "tournamentID")), 401);
        const std::pair<int, int> now{W::toInt(W::member(row, "CurrentPlayerCount")),
                                      W::toInt(W::member(row, "State"))};
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    // Before the person: nobody; then the person and the three sandbox players one by one; then
    // the start, while the window still shows the tournament.
    const std::vector<std::pair<int, int>> expected{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 4}};
    EXPECT_EQ(shown, expected) << log();
    const Json& last = views.tournament->infos.back();
    EXPECT_EQ(W::toInt(W::member(last, "registrationState")), 3);
    EXPECT_EQ(W::member(last, "tournamentPlayerView").size(), 4U);
}

TEST_F(BuraTournamentSandboxTest, TheLobbyWindowListsTheTournamentsOverTheTournamentLink) {
    auto s = bura::Access::userSessionProxy();
    s->windowType = bura::Config::LOBBY;
    bura::ServerCommunication::instance().connectToServer();
    // Both links join the lobby; the tournament link answers the first tab with every tournament.
    ASSERT_TRUE(until([&] { return views.lobby->tournaments == QStringLiteral("401,402,403,404,405"); }))
        << log();
    EXPECT_EQ(server->logLines(QStringLiteral("login user=player1 accepted")).size(), 2);
    EXPECT_EQ(views.lobby->tables, "201");
}

}  // namespace
}  // namespace sandbox_test
