/*
 * Checks the lobby's whole view as the player meets it: portrait screens turned onto a landscape
 * stage, three mode tabs of which one screen shows at a time, and two overlays for creating a
 * table and for tournament details. The tests tap through the landscape stage, run the manual
 * clock forward where a transition has to end, and then ask which screens are shown. The chosen
 * tournament is kept in the fixture's model, which the view clears when the details close. Data
 * for the lists goes in through the view's update methods.
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/view/CreateTable.h"
#include "games/domino_lobby/view/Lobby.h"
#include "games/domino_lobby/view/LobbyView.h"
#include "games/domino_lobby/view/LobbyViewFixture.h"
#include "games/domino_lobby/view/SitAndGos.h"
#include "games/domino_lobby/view/TournamentDetails.h"
#include "games/domino_lobby/view/TournamentDetailsTab.h"
#include "games/domino_lobby/view/Tournaments.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/TextField.h"

namespace {

using domlobby::LobbyView;

// Three fields are enough for the details tab to take over the id: with the overlay open,
// detailsReply(12) makes shownTournamentId() return 12.
link::Json detailsReply(int id) {
    return link::Json{{"tournamentDetails", {{"Tournamentid", id}, {"State", "Announced"}, {"IsRegister", false}}}};
}

class LobbyViewTest : public domlobby_view_test::LobbyViewFixture {
protected:
    LobbyViewTest() {
        landscape->addChild(view);
        view->setActive(true, false);
        view->showLobby();
        view->resize(1280, 720, 0);
        // The clock moves only when told to, so the view is given 500 ms to come to rest before
        // the first tap.
        clock.advance(500);
    }
    // An active screen without a parent is not on the display list, so both conditions have to
    // hold.
    bool shown(const kit::BaseView& screen) const { return screen.viewActive() && screen.parent() != nullptr; }
    void back() {
        tapOn(*view->header()->backButton());
        clock.advance(500);
    }
    // The inherited tap() works on the portrait stage, which does not hold this view. Bounds and
    // pointer positions have to come from the landscape stage.
    void tapOn(const platform::DisplayObject& object) {
        const QPointF at = object.getBounds(landscape.get()).center();
        landscape->pointerDown(at);
        landscape->pointerUp(at);
    }

    std::shared_ptr<platform::Stage> landscape = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<LobbyView> view = std::make_shared<LobbyView>(context);
};

TEST_F(LobbyViewTest, ThePortraitScreenIsTurnedOntoTheLandscapeStage) {
    // The header runs down the stage's left edge, the back button hidden at start.
    const QRectF header = view->header()->getBounds(landscape.get());
    EXPECT_NEAR(header.left(), 0, 1);
    // After the quarter turn the header's length runs along the stage's height, 720, and its
    // thickness becomes its width.
    EXPECT_NEAR(header.height(), 720, 1);
    EXPECT_LE(header.width(), 101);
    EXPECT_FALSE(view->header()->backButton()->visible());
    // The fixture's store has no words.lobby, so the key itself shows at the start. After an
    // overlay has closed, the title reads Lobby.
    EXPECT_EQ(view->header()->title()->text(), QStringLiteral("words.lobby"));
    EXPECT_TRUE(shown(*view->lobby()));
    EXPECT_FALSE(shown(*view->tournaments()));
    EXPECT_FALSE(shown(*view->sitAndGos()));
    // The create button lies to the right of header and tabs and takes the tap.
    const QRectF button = view->lobby()->createTableButton()->getBounds(landscape.get());
    EXPECT_GT(button.left(), header.right());
    EXPECT_EQ(landscape->targetAt(button.center()), view->lobby()->createTableButton());
}

TEST_F(LobbyViewTest, ModeTabsSwitchTheTabScreenAndTheChosenOneKeepsIt) {
    // Tab 1 comes twice in a row to check that tapping the chosen tab leaves its screen shown.
    const std::tuple<int, kit::BaseView*> cases[] = {
        {1, view->tournaments()}, {1, view->tournaments()}, {2, view->sitAndGos()}, {0, view->lobby()}};
    for (const auto& [tab, screen] : cases) {
        tapOn(*view->modeTabs()->getTab(tab));
        EXPECT_TRUE(shown(*screen)) << tab;
        // The clock is not advanced in this loop, so the screen that was left must be gone at once
        // and not after a transition.
        int active = 0;
        for (kit::BaseView* s : {static_cast<kit::BaseView*>(view->lobby()), static_cast<kit::BaseView*>(view->tournaments()),
                                 static_cast<kit::BaseView*>(view->sitAndGos())})
            active += shown(*s) ? 1 : 0;
        EXPECT_EQ(active, 1) << tab;
    }
    // Changing tabs asks for no tables by itself.
    EXPECT_TRUE(tableRequests.empty());
}

TEST_F(LobbyViewTest, OverlaysOpenOverTheTabsAndBackClosesThemBeforeLeaving) {
    tapOn(*view->lobby()->createTableButton());
    clock.advance(500);
    EXPECT_TRUE(shown(*view->createTable()));
    EXPECT_TRUE(view->header()->backButton()->visible());
    EXPECT_EQ(view->header()->title()->text(), QStringLiteral("Create table"));
    // The form covers the mode tabs: a tap there reaches the form.
    const QPointF tabs = view->modeTabs()->getTab(1)->getBounds(landscape.get()).center();
    EXPECT_NE(landscape->targetAt(tabs), view->modeTabs()->getTab(1));
    back();
    EXPECT_FALSE(shown(*view->createTable()));
    EXPECT_EQ(view->header()->title()->text(), QStringLiteral("Lobby"));
    EXPECT_EQ(gotoLobbies, 0);

    // The model names tournament 12 before the overlay opens, and the reply below carries the same
    // id.
    model.selectedDetailsTournamentId = 12;
    view->openTournamentDetails();
    view->updateTournamentDetails(detailsReply(12));
    clock.advance(500);
    EXPECT_TRUE(shown(*view->tourDetails()));
    EXPECT_EQ(view->tourDetails()->tab()->shownTournamentId(), 12);
    back();
    EXPECT_EQ(model.selectedDetailsTournamentId, -1);
    EXPECT_FALSE(shown(*view->tourDetails()));
    // The back button was hidden at the start but is still visible after the overlay has closed.
    // With no overlay open, the next tap on it leaves the lobby, so gotoLobby runs once.
    EXPECT_TRUE(view->header()->backButton()->visible());
    back();
    EXPECT_EQ(gotoLobbies, 1);
}

TEST_F(LobbyViewTest, ADetailsReplyWhileTheDetailsAreClosedIsIgnored) {
    view->updateTournamentDetails(detailsReply(5));
    EXPECT_EQ(view->tourDetails()->tab()->shownTournamentId(), -1);
    // The ignored reply must not set off requests of its own either.
    EXPECT_TRUE(sent.empty());
    // Opening the one overlay closes the other.
    tapOn(*view->lobby()->createTableButton());
    view->openTournamentDetails();
    EXPECT_TRUE(shown(*view->tourDetails()));
    EXPECT_FALSE(shown(*view->createTable()));
}

TEST_F(LobbyViewTest, ListsReachTheirScreens) {
    view->updateTablesGrid({domlobby_view_test::tableRow(3, "anna")}, 0);
    // The balance is written on the limit tab with index 1, with two decimals: 12.5 reads 12.50.
    view->updateBallanceTab(12.5);
    EXPECT_EQ(view->lobby()->limitTabs()->getTab(1)->text(), QStringLiteral("12.50"));
    auto v = [](link::Json value) { return link::Json{{"value", std::move(value)}}; };
    // The fields are wrapped in a value object as the lists expect them; only id stands bare.
    const link::Json tour{{"TournamentId", v(9)}, {"Name", v("Cup")}, {"Status", v("Active")}, {"id", 9}};
    view->newTournamentTables({tour});
    view->newSaGTables({tour});
    // Both lists were given the same row, yet just one post is expected in all.
    EXPECT_EQ(posts.size(), 1u);
    model.selectedTournamentId = 9;
    view->resetTournamentChosenRow();
    EXPECT_EQ(model.selectedTournamentId, -1);
}

}  // namespace
