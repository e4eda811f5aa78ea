// The card game's lobby and tournament screens as a player uses them: the launcher with the
// "Bura" module and its real screens, the sandbox content and game servers (its card game and
// tournament servers) in-process, driven by pointer events on the stage. The icon opens the
// sandbox's open table, whose lobby button leads to the lobby; there a tournament is
// double-tapped, registered for and unregistered, registered again, and played when the sandbox
// players have filled it, back to the lobby at its end.
#include <gtest/gtest.h>

#include "games/bura/entry/Bura.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/model/TournamentScreenState.h"
#include "games/bura/lobbyview/CreateTable.h"
#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/tournamentview/CaptionRow.h"
#include "games/bura/tournamentview/TournamentInfo.h"
#include "games/bura/tournamentview/TournamentPrice.h"
#include "games/bura/tournamentview/TournamentView.h"
#include "games/bura/view/ScreenBuilder.h"
#include "games/bura/view/TableView.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"
#include "support/BuraLobbyFlow.h"

namespace {

using bura::TournamentScreenState;
using bura::tournament::TournamentInfo;
using bura::tournament::TournamentPrice;
using e2e::BuraLobbyFlow;
using testing_support::waitFor;

constexpr int kSitAndGo = 401;

class BuraLobbyE2E : public ::testing::Test {
protected:
    void SetUp() override {
        bura::ScreenBuilder::install();
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.tournamentStartPauseMs = 1500;
        QString error;
        ASSERT_TRUE(app.startGameServer(options, &error)) << error.toStdString();
        ASSERT_TRUE(app.startLauncher(QStringLiteral("Bura"), &bura::Bura::create,
                                      app.games().documentValues(), QSize(1280, 720), &error))
            << error.toStdString();
    }
    void TearDown() override {
        app.stop();
        bura::StartupCommand::viewBuilder() = {};
    }
    bool logged(const QString& part, int timeoutMs = 10'000) {
        return waitFor(
            [&] {
                for (const QString& line : app.games().log())
                    if (line.contains(part)) return true;
                return false;
            },
            timeoutMs);
    }
    bool loggedNow(const QString& part) const {
        for (const QString& line : app.games().log())
            if (line.contains(part)) return true;
        return false;
    }
    static QString registered() {
        return BuraLobbyFlow::tournament()->prizes()->row(TournamentPrice::Registered).value()->text();
    }

    mutable e2e::AppHarness app;
    BuraLobbyFlow flow{app};
};

TEST_F(BuraLobbyE2E, ATableCreatedInTheLobbyIsJoinedByASandboxPlayerPlayedToItsEndAndLeftForTheLobby) {
    ASSERT_EQ(flow.openLobby().toStdString(), "");
    ASSERT_EQ(flow.openCreateForm().toStdString(), "");
    ASSERT_EQ(flow.createTable().toStdString(), "");
    EXPECT_TRUE(logged(QStringLiteral(" made by player1")));
    ASSERT_EQ(flow.acceptFirstAsker().toStdString(), "");
    // The sandbox player takes the seat and the hand is dealt; played through taps to the match's end.
    ASSERT_EQ(
        flow.playUntil([this] { return loggedNow(QStringLiteral(" match over ")); }, 40'000).toStdString(),
        "");
    ASSERT_EQ(flow.backToLobby().toStdString(), "");
    // The lobby lists the open tables again.
    EXPECT_TRUE(
        waitFor([] { return !BuraLobbyFlow::lobby()->lobby()->tablesGrid()->gridItems().empty(); }, 10'000));
}

TEST_F(BuraLobbyE2E, ATournamentDoubleTappedInTheLobbyIsRegisteredForAndPlayed) {
    ASSERT_EQ(flow.openLobby().toStdString(), "");
    EXPECT_TRUE(
        waitFor([] { return !BuraLobbyFlow::lobby()->lobby()->tablesGrid()->gridItems().empty(); }, 10'000))
        << "the lobby lists no open table";
    ASSERT_EQ(flow.chooseMode(2).toStdString(), "");
    ASSERT_EQ(flow.openTournament(kSitAndGo).toStdString(), "");

    // The details of the sandbox's sit-and-go: buy-in and fee, open for registration.
    bura::tournament::TournamentView& screen = *BuraLobbyFlow::tournament();
    EXPECT_EQ(screen.details()->row(TournamentInfo::BuyIn).value()->text(), "1 + 0.1");
    EXPECT_EQ(screen.state().tournamentState(), 2);
    EXPECT_TRUE(screen.buttonEnabled());
    const QString before = registered();

    ASSERT_EQ(flow.tapTournamentButton(TournamentScreenState::UNREGISTER).toStdString(), "");
    EXPECT_TRUE(
        logged(QStringLiteral("tournament=%1").arg(kSitAndGo) + QStringLiteral(" player1 registered")));
    EXPECT_TRUE(waitFor([&] { return registered() != before; }, 5'000)) << "the registered count stayed";
    ASSERT_EQ(flow.tapTournamentButton(TournamentScreenState::REGISTER).toStdString(), "");
    EXPECT_TRUE(logged(QStringLiteral(" player1 unregistered")));
    EXPECT_TRUE(waitFor([&] { return registered() == before; }, 5'000));

    // Registered again, the sandbox players fill the places and the tournament's table opens.
    ASSERT_EQ(flow.tapTournamentButton(TournamentScreenState::UNREGISTER).toStdString(), "");
    ASSERT_TRUE(waitFor([] { return BuraLobbyFlow::onTable(); }, 20'000))
        << "the tournament's table did not open";
    EXPECT_TRUE(logged(QStringLiteral("tournament=%1").arg(kSitAndGo) + QStringLiteral(" starts with")));
    // Played through taps until the tournament is over for the player and the lobby is back.
    EXPECT_EQ(flow.playUntil([] { return BuraLobbyFlow::inLobby(); }, 40'000).toStdString(), "");
}

}  // namespace
