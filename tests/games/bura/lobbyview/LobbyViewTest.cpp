#include <gtest/gtest.h>

#include "games/bura/game/model/LobbyProxy.h"
#include "games/bura/lobbyview/CreateTable.h"
#include "games/bura/lobbyview/LobbyScreenFixture.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/lobbyview/TournamentsGrid.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/TextField.h"

// The lobby screen against the scripted servers: its tabs' requests, its limits and balance tab,
// the header's back button and the switch to the create-table form.
namespace bura::testing {
namespace {

class LobbyViewTest : public LobbyScreenFixture {
protected:
    QStringList limitTexts() const {
        QStringList texts;
        for (int i = 0; i < 5; ++i) texts << body().limitTabs()->getTab(i)->text();
        return texts;
    }
    // The one table list request since the last read.
    Json filter() {
        const std::vector<Sent> filters = sentOf(22, kGameLink);
        EXPECT_EQ(filters.size(), 1u);
        return filters.empty() ? Json() : filters.back().fields;
    }
};

TEST_F(LobbyViewTest, TheJoinLobbyReplyShowsTheLobbyWithItsLimitTabs) {
    joinLobby(5.25, 0.10, 1000);
    EXPECT_EQ(view->parent(), root.get());
    EXPECT_TRUE(view->viewActive());
    EXPECT_EQ(view->header()->title()->text(), "Lobby");
    EXPECT_EQ(limitTexts(), (QStringList{"All", "5.25", "10.00", "100.00", "1000.00"}));
    EXPECT_EQ(body().limitTabs()->chosenID(), 0);
    EXPECT_EQ(body().modeTabs()->chosenID(), 0);
    // The turned portrait design fills the landscape stage: the header runs down its left edge.
    const QRectF header = view->header()->getBounds(stage.get());
    EXPECT_NEAR(header.left(), 0, 1);
    EXPECT_NEAR(header.height(), 720, 1);
    EXPECT_LE(header.width(), 100.5);
    // The create-table button's orange face stands right of the mode tabs.
    const QRectF button = body().createTableButton()->getBounds(stage.get());
    EXPECT_GT(button.left(), header.right());
    const QColor face = pixel({button.center().x(), button.top() + 15});
    EXPECT_GT(face.red(), 200);
    EXPECT_LT(face.blue(), 80);
}

TEST_F(LobbyViewTest, LimitTabsAskForTablesUpToTheirAmountInHundredths) {
    const struct {
        const char* name;
        double balance;
        double minBet;
        int tab;
        const char* balanceTab;
        Json free;
        Json maxBet;
    } cases[] = {
        {"balance tab", 5.25, 0.10, 1, "5.25", 525, 525},
        {"any limit: up to the balance", 5.25, 0.10, 0, "5.25", 525, -1},
        {"max / 10", 5.25, 0.10, 3, "5.25", 10000, 10000},
        {"no balance: the smallest stake shows", 0, 0.50, 1, "0.50", 50, 50},
        {"no balance, any limit: 1000", 0, 0.50, 0, "0.50", 100000, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        joinLobby(c.balance, c.minBet, 1000);
        EXPECT_EQ(body().limitTabs()->getTab(1)->text(), c.balanceTab);
        tap(*body().limitTabs()->getTab(c.tab));
        const Json f = filter();
        EXPECT_EQ(f["48"], c.free);
        EXPECT_EQ(f["14"], c.maxBet);
        EXPECT_EQ(f["15"], -1);
        EXPECT_EQ(f["49"], Json::array({1, 3, 5, 7, 11}));
        EXPECT_EQ(f["86"], 20);
        EXPECT_EQ(f["87"], -1);
        EXPECT_EQ(f["26"], 1);
    }
}

TEST_F(LobbyViewTest, WithoutBalanceOrStakeTheBalanceTabTakesNoTapAndZeroTabsAskWithTheLargestLimit) {
    // A currency without limits: every amount tab reads 0.00.
    joinLobby(0, 0, 0);
    EXPECT_EQ(limitTexts(), (QStringList{"All", "0.00", "0.00", "0.00", "0.00"}));
    tap(*body().limitTabs()->getTab(1));
    EXPECT_TRUE(sentOf(22, kGameLink).empty());
    EXPECT_EQ(body().limitTabs()->chosenID(), 0);
    tap(*body().limitTabs()->getTab(4));
    const Json f = filter();
    EXPECT_EQ(f["48"], 100000);
    EXPECT_EQ(f["14"], 100000);
}

TEST_F(LobbyViewTest, ModeTabsChooseTheGameOfEveryRequestAndTheTournamentModeSendsNothing) {
    joinLobby(20, 0.5, 100);
    tap(*body().modeTabs()->getTab(1));
    EXPECT_EQ(Access::lobbyProxy()->gameType, 2);
    Json f = filter();
    EXPECT_EQ(f["26"], 2);
    EXPECT_EQ(f["87"], -1);
    // A limit tab after it asks for five cards too.
    tap(*body().limitTabs()->getTab(2));
    EXPECT_EQ(filter()["26"], 2);

    const QPointF createButton = body().createTableButton()->getBounds(stage.get()).center();
    tap(*body().modeTabs()->getTab(2));
    EXPECT_TRUE(h.sent(kGameLink).empty());
    EXPECT_TRUE(h.sent(kTournamentLink).empty());
    EXPECT_TRUE(body().tournamentMode());
    EXPECT_FALSE(body().tablesGrid()->visible());
    EXPECT_TRUE(body().tournamentsGrid()->visible());
    EXPECT_TRUE(body().tournamentTabs()->visible());
    // The hidden create button takes no tap.
    tapAt(createButton);
    EXPECT_FALSE(view->createTable()->viewActive());

    // A return to the lobby keeps the five-card tab and asks for its tables.
    tap(*body().modeTabs()->getTab(1));
    h.sent(kGameLink);
    joinLobby(20, 0.5, 100);
    EXPECT_EQ(body().modeTabs()->chosenID(), 1);
    EXPECT_EQ(Access::lobbyProxy()->gameType, 2);
}

TEST_F(LobbyViewTest, TournamentTabsSendTheirFilterEachTimeEvenWhenChosenAlready) {
    joinLobby(20, 0.5, 100);
    tap(*body().modeTabs()->getTab(2));
    const struct {
        int tab;
        const char* member;  // the filter's flag
        int value;
    } cases[] = {{1, "117", 1}, {1, "117", 1}, {2, "118", 1}, {3, "119", 2}, {4, "123", 1}, {0, "127", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        tap(*body().tournamentTabs()->getTab(c.tab));
        const std::vector<Sent> sent = sentOf(48, kTournamentLink);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].fields[c.member], c.value);
        EXPECT_EQ(body().tournamentTabs()->chosenID(), c.tab);
    }
    // The join-lobby reply after a return chooses tab 0 again.
    tap(*body().tournamentTabs()->getTab(3));
    joinLobby(20, 0.5, 100);
    EXPECT_EQ(body().tournamentTabs()->chosenID(), 0);
}

TEST_F(LobbyViewTest, TheBackButtonClosesTheFormAndOnTheLobbyLeavesTheModule) {
    joinLobby(20, 0.5, 100);
    tap(*body().createTableButton());
    EXPECT_TRUE(view->createTable()->viewActive());
    EXPECT_NE(view->createTable()->parent(), nullptr);
    EXPECT_EQ(body().parent(), nullptr);
    h.clock.advance(600);
    EXPECT_EQ(view->header()->title()->text(), "New game");
    ASSERT_TRUE(view->header()->backButton()->visible());
    EXPECT_DOUBLE_EQ(view->header()->backButton()->alpha(), 1);

    tap(*view->header()->backButton());
    h.clock.advance(600);
    EXPECT_FALSE(view->createTable()->viewActive());
    EXPECT_NE(body().parent(), nullptr);
    EXPECT_EQ(view->header()->title()->text(), "Lobby");
    EXPECT_TRUE(view->header()->backButton()->visible()) << "closing the form leaves the back button shown";
    EXPECT_EQ(leaves, 0);

    tap(*view->header()->backButton());
    EXPECT_EQ(leaves, 1);

    // A return to the lobby from a table created on the form shows the body, titled and without
    // the back button.
    tap(*body().createTableButton());
    h.clock.advance(600);
    view->showLobby();
    h.clock.advance(600);
    EXPECT_FALSE(view->createTable()->viewActive());
    EXPECT_EQ(view->createTable()->parent(), nullptr);
    EXPECT_NE(body().parent(), nullptr);
    EXPECT_EQ(view->header()->title()->text(), "Lobby");
    EXPECT_FALSE(view->header()->backButton()->visible());
}

}  // namespace
}  // namespace bura::testing
