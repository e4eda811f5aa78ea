// The card game's lobby and tournament screens as a player uses them: the launcher with the
// "Bura" module and its real screens, the sandbox content and game servers (its card game and
// tournament servers) in-process, driven by pointer events on the stage. The icon opens the
// sandbox's open table, whose lobby button leads to the lobby; there a tournament is
// double-tapped, registered for and unregistered, registered again, and played when the sandbox
// players have filled it, back to the lobby at its end. While its screen stays open, the
// details, prizes and players follow the server's changes without the screen being opened again.
#include <gtest/gtest.h>

#include <iostream>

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
#include "games/bura/tournamentview/UsersGrid.h"
#include "games/bura/tournamentview/UsersGridItem.h"
#include "games/bura/view/ScreenBuilder.h"
#include "games/bura/view/TableView.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/TextField.h"
#include "support/AppHarness.h"
#include "support/BuraApp.h"
#include "support/BuraLobbyFlow.h"

namespace {

using bura::TournamentScreenState;
using bura::tournament::TournamentInfo;
using bura::tournament::TournamentPrice;
using bura::tournament::TournamentView;
using bura::tournament::UsersGridItem;
using e2e::BuraLobbyFlow;
using testing_support::waitFor;

constexpr int kSitAndGo = 401;

class BuraLobbyE2E : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.tournamentStartPauseMs = 1500;
        // Slow enough for the open screen to show each place taken and the start before the
        // first round's table; longer than the result's stay on the table between rounds.
        options.buraTournamentFillPauseMs = 600;
        options.buraRoundPauseMs = 4000;
        // A player out early has the lobby and the tournament's screen back before its end.
        options.sandboxTournamentGameMs = 4000;
        QString error;
        ASSERT_TRUE(e2e::startBuraApp(app, options, &error)) << error.toStdString();
    }
    void TearDown() override { e2e::stopBuraApp(app); }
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
    // What a key shows in the current language (the key itself without a text).
    static QString textOf(const QString& key) {
        return link::ResourcesManager::instance().getTextByKey(key).value_or(key);
    }
    // The players list as shown: "name status prize" a row.
    static QStringList playerRows() {
        QStringList rows;
        for (const auto& item : BuraLobbyFlow::tournament()->players()->gridItems())
            if (auto* row = dynamic_cast<UsersGridItem*>(item.get()))
                rows << QStringLiteral("%1 %2 %3").arg(row->cellText(0), row->cellText(1), row->cellText(3));
        return rows;
    }
    static QString stateShown() { return BuraLobbyFlow::tournament()->details()->status()->text(); }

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

    // Registered again, the players list on the stage: each sandbox player who takes a place
    // shows in it and in the registered count as the server tells, and so does the start.
    ASSERT_EQ(flow.tapTournamentButton(TournamentScreenState::UNREGISTER).toStdString(), "");
    ASSERT_EQ(flow.chooseDetailTab(TournamentView::Players).toStdString(), "");
    ASSERT_TRUE(screen.players()->visible() && screen.players()->stage());
    std::vector<int> counts;
    QStringList registeredShown;
    ASSERT_TRUE(waitFor(
        [&] {
            const int rows = screen.players()->rowCount();
            if (counts.empty() || counts.back() != rows) counts.push_back(rows);
            if (registeredShown.isEmpty() || registeredShown.back() != registered())
                registeredShown << registered();
            return screen.state().tournamentState() == 4;
        },
        20'000))
        << "the open screen did not show the start";
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(registeredShown.join(u','), QStringLiteral("1,2,3,4"));
    const QString waiting = textOf(QStringLiteral("tournamentPopUp.waiting"));
    EXPECT_EQ(playerRows(), (QStringList{QStringLiteral("player1 %1 0").arg(waiting),
                                         QStringLiteral("sandboxA %1 0").arg(waiting),
                                         QStringLiteral("sandboxB %1 0").arg(waiting),
                                         QStringLiteral("sandboxC %1 0").arg(waiting)}));
    // Started, before its first table: the details show it running and the button rejoins.
    ASSERT_EQ(flow.chooseDetailTab(TournamentView::Details).toStdString(), "");
    EXPECT_TRUE(screen.details()->visible() && screen.details()->stage());
    EXPECT_EQ(stateShown(), textOf(QStringLiteral("tournamentState.active")));
    EXPECT_EQ(screen.button()->labelKey(), TournamentScreenState::REJOIN);
    EXPECT_TRUE(screen.buttonEnabled());
    EXPECT_EQ(screen.prizes()->row(TournamentPrice::WholePrize).value()->text(), "4");

    ASSERT_TRUE(waitFor([] { return BuraLobbyFlow::onTable(); }, 20'000))
        << "the tournament's table did not open";
    EXPECT_TRUE(logged(QStringLiteral("tournament=%1").arg(kSitAndGo) + QStringLiteral(" starts with")));
    // Each of the player's rounds played through taps until the lobby is back; a won round
    // waits there for the next one, until the player is out or has won the tournament.
    const QString tournamentLog = QStringLiteral("bura tournament=%1 ").arg(kSitAndGo);
    const auto count = [&](const QString& part) {
        int n = 0;
        for (const QString& line : app.games().log())
            if (line.startsWith(tournamentLog) && line.contains(part)) ++n;
        return n;
    };
    const auto finished = [&] { return count(QStringLiteral(" finished, won by ")) > 0; };
    for (int round = 1;; ++round) {
        ASSERT_EQ(flow.playUntil([] { return BuraLobbyFlow::inLobby(); }, 40'000).toStdString(), "")
            << "round " << round;
        const int played =
            count(QStringLiteral(" against player1")) + count(QStringLiteral(": player1 against "));
        if (finished() || count(QStringLiteral(" won by player1")) < played) break;
        ASSERT_TRUE(waitFor([] { return BuraLobbyFlow::onTable(); }, 20'000))
            << "the table of round " << round + 1 << " did not open";
    }
    // Its screen opened again: out early, the player sees it still running, and its end comes
    // to the open screen; the winner opens it finished.
    const bool playerWon = finished();
    ASSERT_EQ(flow.openTournament(kSitAndGo).toStdString(), "");
    if (!playerWon) {
        EXPECT_EQ(screen.state().tournamentState(), 4) << "opened after the tournament's end";
    }
    ASSERT_EQ(flow.chooseDetailTab(TournamentView::Players).toStdString(), "");
    const bool over = waitFor([&] { return screen.state().tournamentState() == 5; }, 30'000);
    ASSERT_TRUE(over) << "the tournament's end did not show";
    // The places: the winner with 70% of the pool, the runner-up with 30%, the others out.
    const QStringList rows = playerRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(
        rows.filter(QStringLiteral(" %1 2.8").arg(textOf(QStringLiteral("tournamentPopUp.isWinner")))).size(),
        1)
        << rows.join(u'|').toStdString();
    const QString lost = textOf(QStringLiteral("tournamentPopUp.lost"));
    EXPECT_EQ(rows.filter(QStringLiteral(" %1 1.2").arg(lost)).size(), 1) << rows.join(u'|').toStdString();
    EXPECT_EQ(rows.filter(QStringLiteral(" %1 0").arg(lost)).size(), 2) << rows.join(u'|').toStdString();
    EXPECT_EQ(stateShown(), textOf(QStringLiteral("tournamentState.Finished")));
    EXPECT_FALSE(screen.buttonEnabled());
    if (playerWon) std::cout << "[          ] the player won: the screen opened on the finished tournament\n";
}

}  // namespace
