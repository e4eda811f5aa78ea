// The domino lobby end to end: the launcher with the lobby and table modules as the app wires
// them, the sandbox content and game servers in-process, and only pointer events on the stage.
// The other side of every game is the sandbox: its opponent asks to join the table the player
// makes, its players fill a sit-and-go.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <iostream>

#include "games/domino_game/view/UserSettingsMediator.h"
#include "games/domino_game/view/ViewOfRightField.h"
#include "games/domino_game/view/popup/ButtonsPopup.h"
#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/view/CreateTable.h"
#include "games/domino_lobby/view/Lobby.h"
#include "games/domino_lobby/view/LobbyView.h"
#include "games/domino_lobby/view/SitAndGos.h"
#include "games/domino_lobby/view/TablesGrid.h"
#include "games/domino_lobby/view/TablesGridItem.h"
#include "games/domino_lobby/view/TournamentDetails.h"
#include "games/domino_lobby/view/TournamentDetailsTab.h"
#include "games/domino_lobby/view/Tournaments.h"
#include "games/domino_lobby/view/TournamentsGrid.h"
#include "games/domino_lobby/view/TournamentsGridItem.h"
#include "kit/datagrid/Grid.h"
#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/OrangeButton.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/MainView.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/bus/Facade.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/DominoLobbyHarness.h"
#include "support/DominoTableDriver.h"

namespace {

using testing_support::waitFor;

// The fixture starts its own servers and launcher for a test, so the log counts and the lobby
// joins begin from nothing each time. The tests act through pointer events and judge by two
// witnesses: what the stage shows and what the server logs.
class DominoLobbyE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // Short pauses for the opponent and for the sit-and-go's filling keep a match inside the
        // waits below; playMatch gets 40 seconds for a whole one.
        testing_support::SandboxGameServer::Options options;
        options.opponentPauseMs = 20;
        options.actionTime = 600;
        options.timeBank = 600;
        options.dominoSitAndGoFillPauseMs = 300;
        QString error;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // harness without checking that it started.
        ASSERT_TRUE(app.start(options, QSize(1280, 720), &error)) << error.toStdString();
    }

    // Null while no lobby is shown, which backToLobby uses as its sign that the table is still
    // there. Ask again after a match instead of keeping the pointer from before it.
    domlobby::LobbyView* lobby() const { return app.lobby(); }
    int lobbyJoins() { return app.lobbyJoins(); }
    QString report() {
        const QStringList log = app.games().log();
        // The last 30 lines, for failure messages. With 100 lines mid() starts at 70; with 12 the
        // difference is -18, which max() lifts to 0, so the whole log is given.
        return log.mid(std::max(0, static_cast<int>(log.size()) - 30)).join('\n');
    }
    void openLobby() {
        const QString problem = app.openLobby();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\n" << report().toStdString();
    }

    // The tests use tab 1 for the tournaments and tab 2 for the sit-and-gos. It needs a shown
    // lobby, since lobby() is dereferenced unchecked.
    void chooseMode(int tab) {
        app.click(*lobby()->modeTabs()->getTab(tab));
        app.settle(100);
    }

    // Plays the table through the pointer until the server logs the match's end, answering yes
    // to every question but the one after the match.
    bool playMatch(int timeoutMs) {
        // Counted before play starts, so that only a match line logged from here on ends the wait:
        // with one line already there, the second one does.
        const int before = app.games().logLines(QStringLiteral("match table=")).size();
        return waitFor(
            [&] {
                // The server's log decides the end, not the stage. It is looked at before any
                // question, so the wait can be over before the table has put up its question about
                // another game.
                if (app.games().logLines(QStringLiteral("match table=")).size() > before) return true;
                if (dom::ButtonsPopup* q = driver.question()) {
                    // A yes here is also how the owner lets the joiner in. The question after the
                    // match is left standing for backToLobby, because a yes to it would ask for
                    // another game.
                    if (q != driver.flow()->gameOverPopup()) app.click(*q->confirmButton);
                    return false;
                }
                // Reached only when no question is open. A step that was made gets 60 ms to take
                // effect before the next poll looks at the table again; when no step was made the
                // poll simply goes on.
                if (driver.ownTurn() && driver.playOneStep()) app.settle(60);
                return false;
            },
            timeoutMs);
    }

    // After the match: no to playing again, then the table's lobby button if the table stays.
    bool backToLobby() {
        // The server may log the end before the table shows its question, so this waits for that
        // question, or for a lobby that came without one.
        if (!waitFor([this] { return driver.question() == driver.flow()->gameOverPopup() || lobby(); }, 20'000))
            return false;
        // Both checks are needed: the wait above also ends when the lobby is already back, and
        // then there is no question to say no to.
        if (!lobby() && driver.question()) app.click(*driver.question()->cancelButton);
        // Three seconds for the table to close by itself after the no. Only when it stays is its
        // lobby button tapped, and the long wait starts after that.
        if (waitFor([this] { return lobby() != nullptr; }, 3'000)) return true;
        if (driver.onTable()) app.click(*driver.flow()->rightField()->lobbyButton());
        return waitFor([this] { return lobby() != nullptr; }, 20'000);
    }

    // A double tap, as the player's finger gives it.
    void doubleTap(const platform::DisplayObject& object) {
        // No settling between the two clicks, so that they come close enough together to count as
        // one double tap; the pause comes after the pair.
        app.click(object);
        app.click(object);
        app.settle(100);
    }

    // Must stay declared before the driver: members are built in this order, and the driver is
    // built from the harness. They are destroyed in reverse, so the driver goes first.
    e2e::DominoLobbyHarness app;
    e2e::DominoTableDriver driver{app};
};

}  // namespace

TEST_F(DominoLobbyE2E, ATableMadeInTheDominoLobbyIsJoinedPlayedToItsEndAndTheLobbyComesBack) {
    QElapsedTimer clock;
    clock.start();
    openLobby();
    // The three clock readings are only printed with the match line; no check depends on them.
    const qint64 lobbyAt = clock.elapsed();
    app.click(*lobby()->lobby()->createTableButton());
    ASSERT_TRUE(waitFor([this] { return lobby()->createTable()->viewActive(); }, 5'000));
    app.click(*lobby()->createTable()->createButton());
    ASSERT_TRUE(waitFor([this] { return driver.onTable(); }, 20'000)) << "no table opened\n" << report().toStdString();
    const QStringList created = app.games().logLines(QStringLiteral("create user=player1 table="));
    // Exactly one table must have been made, since the id for all later log checks is read from
    // this single line.
    ASSERT_EQ(created.size(), 1) << report().toStdString();
    EXPECT_TRUE(created.front().contains(QStringLiteral("from the lobby")));
    // Takes the digits after "table=": a line with "table=17" gives "17". The id ties the join,
    // the match and the vanished list row to this very table.
    const QString table = QRegularExpression(QStringLiteral("table=(\\d+)")).match(created.front()).captured(1);

    const qint64 tableAt = clock.elapsed();
    // The sandbox opponent asks to join; the owner's yes starts the match.
    ASSERT_TRUE(playMatch(40'000)) << driver.steps << " own steps\n" << report().toStdString();
    const qint64 matchAt = clock.elapsed();
    EXPECT_EQ(app.games().logLines(QStringLiteral("join table=%1 owner=player1 accepted").arg(table)).size(), 1);
    const QStringList match = app.games().logLines(QStringLiteral("match table=%1").arg(table));
    ASSERT_EQ(match.size(), 1) << report().toStdString();
    std::cout << match.front().toStdString() << ", " << driver.steps << " own steps; lobby at " << lobbyAt
              << " ms, table at " << tableAt << " ms, match over at " << matchAt << " ms\n";
    // The server refused no stone in the whole match, so the driver's moves were legal as well as
    // enough to finish it.
    EXPECT_TRUE(app.games().logLines(QStringLiteral("stone ")).filter(QStringLiteral(" refused")).isEmpty());

    ASSERT_TRUE(backToLobby()) << "the player did not get back to the lobby\n" << report().toStdString();
    // The first join came from openLobby, so a count of two shows that the returned lobby joined
    // the server again and is not merely drawn.
    ASSERT_TRUE(waitFor([this] { return lobbyJoins() >= 2; }, 20'000)) << report().toStdString();
    // The list comes again; the table that was played leaves it once the server has closed it.
    const auto listed = [this](const QString& id) {
        // The grid hands out its items as a base type; the cast relies on this grid holding only
        // table rows. The lobby is fetched anew on each call, since the list belongs to the one
        // now shown.
        for (const auto& item : lobby()->lobby()->tablesGrid()->gridItems())
            if (static_cast<domlobby::TablesGridItem&>(*item).tableID() == id) return true;
        return false;
    };
    // Both halves must hold in the same poll. An empty list would satisfy the second alone, so
    // table 201 has to be there to prove that the list has really arrived.
    EXPECT_TRUE(waitFor([&] { return listed(QStringLiteral("201")) && !listed(table); }, 10'000)) << report().toStdString();
}

TEST_F(DominoLobbyE2E, AnOpenTableListedInTheDominoLobbyIsJoinedPlayedToItsEndAndTheJoinerComesBack) {
    openLobby();
    // This reference and the row found through it belong to the present lobby, and are used only
    // until the play button is tapped.
    domlobby::TablesGrid& list = *lobby()->lobby()->tablesGrid();
    domlobby::TablesGridItem* open = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& item : list.gridItems())
                if (auto& row = static_cast<domlobby::TablesGridItem&>(*item); row.tableID() == QStringLiteral("201")) open = &row;
            // Stays null until a poll finds the row, so the tap below never meets a null row: the
            // assertion leaves the test first.
            return open != nullptr;
        },
        10'000))
        << "the sandbox opponent's table is not listed\n" << report().toStdString();
    app.click(*open->playBtn());
    ASSERT_TRUE(waitFor([this] { return driver.onTable(); }, 20'000)) << "no table opened\n" << report().toStdString();
    ASSERT_TRUE(playMatch(40'000)) << driver.steps << " own steps\n" << report().toStdString();
    const QStringList joined = app.games().logLines(QStringLiteral("join user=player1 table="));
    ASSERT_FALSE(joined.isEmpty()) << report().toStdString();
    EXPECT_TRUE(app.games().logLines(QStringLiteral("stone ")).filter(QStringLiteral(" refused")).isEmpty());

    ASSERT_TRUE(backToLobby()) << "the joiner did not get back to the lobby\n" << report().toStdString();
    EXPECT_TRUE(waitFor([this] { return lobbyJoins() >= 2; }, 20'000)) << report().toStdString();
}

TEST_F(DominoLobbyE2E, ATournamentOfTheDominoLobbyIsRegisteredForAndUnregisteredInItsDetails) {
    openLobby();
    chooseMode(1);
    kit::Grid* grid = lobby()->tournaments()->grid();
    ASSERT_TRUE(waitFor([&] { return grid->offerAmount() >= 2; }, 10'000)) << report().toStdString();
    // Minus one stands for not found, and the check after the loop stops the test before it is
    // used as a row index.
    int position = -1;
    for (int i = 0; i < grid->offerAmount(); ++i)
        if (grid->row(i)->tableId() == QStringLiteral("301")) position = i;
    ASSERT_GE(position, 0) << "the tournament is not listed";
    doubleTap(*grid->row(position)->hitArea());
    ASSERT_TRUE(waitFor([this] { return lobby()->tourDetails()->viewActive(); }, 10'000)) << report().toStdString();
    domlobby::TournamentDetailsTab& tab = *lobby()->tourDetails()->tab();
    // The visible button alone would not tell whose details are shown, so the id is checked along
    // with it before anything is tapped.
    ASSERT_TRUE(waitFor([&] { return tab.shownTournamentId() == 301 && tab.registerButton()->visible(); }, 10'000));
    ASSERT_TRUE(waitFor([&] { return tab.factsGrid()->offerAmount() == 13; }, 10'000)) << "no facts shown";

    app.click(*tab.registerButton());
    // The server's log line is awaited before the buttons are looked at, so a failure tells
    // whether the request or the answer's display went wrong.
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("domino tournament=301 registered user=player1"), 10'000))
        << report().toStdString();
    // The server's word about the player's own entry swaps the buttons and lists the player.
    ASSERT_TRUE(waitFor([&] { return tab.unregisterButton()->visible() && tab.unregisterButton()->isEnabled(); }, 10'000));
    EXPECT_FALSE(tab.registerButton()->visible());
    ASSERT_EQ(tab.players().size(), 1u);

    app.click(*tab.unregisterButton());
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("domino tournament=301 unregistered user=player1"), 10'000))
        << report().toStdString();
    // Visible and enabled both count: the player must be able to register again, which brings the
    // tab back to where it began.
    ASSERT_TRUE(waitFor([&] { return tab.registerButton()->visible() && tab.registerButton()->isEnabled(); }, 10'000));
    EXPECT_FALSE(tab.unregisterButton()->visible());
    EXPECT_TRUE(tab.players().empty());
    EXPECT_TRUE(app.games().logLines(QStringLiteral("refused")).filter(QStringLiteral("tournament")).isEmpty());

    // Back closes the details over the tournaments tab.
    // The back button takes taps once it has faded in.
    ASSERT_TRUE(waitFor([this] { return lobby()->header()->backButton()->mouseEnabled(); }, 10'000));
    app.click(*lobby()->header()->backButton());
    EXPECT_TRUE(waitFor([this] { return !lobby()->tourDetails()->viewActive(); }, 5'000));
}

TEST_F(DominoLobbyE2E, ASitAndGoOfTheDominoLobbyFilledBySandboxPlayersIsPlayedToItsEnd) {
    openLobby();
    chooseMode(2);
    domlobby::TournamentsGrid& list = *lobby()->sitAndGos()->grid();
    ASSERT_TRUE(waitFor([&] { return !list.gridItems().empty(); }, 10'000)) << report().toStdString();
    // The card is looked up by tournament id, and a null result means that it is not in the list.
    domlobby::TournamentsGridItem* card = list.rowOf(302);
    ASSERT_NE(card, nullptr) << "the sit-and-go is not listed";
    doubleTap(*card->view());
    ASSERT_TRUE(waitFor([this] { return lobby()->tourDetails()->viewActive(); }, 10'000)) << report().toStdString();
    domlobby::TournamentDetailsTab& tab = *lobby()->tourDetails()->tab();
    ASSERT_TRUE(waitFor([&] { return tab.shownTournamentId() == 302 && tab.registerButton()->visible(); }, 10'000));
    app.click(*tab.registerButton());

    // Sandbox players fill the seats; the tournament game opens at the table.
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("domino tournament=302 started"), 10'000)) << report().toStdString();
    ASSERT_TRUE(waitFor([this] { return driver.onTable(); }, 20'000)) << "no tournament game opened\n" << report().toStdString();
    ASSERT_TRUE(playMatch(40'000)) << driver.steps << " own steps\n" << report().toStdString();
    // The table's end (the player does not play again) ends the sit-and-go.
    ASSERT_TRUE(backToLobby()) << "the player did not get back to the lobby\n" << report().toStdString();
    // Awaited only after backToLobby, because it is the player's no to another game that lets the
    // tournament finish.
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("domino tournament=302 finished"), 10'000)) << report().toStdString();
    // The mode is chosen again because the lobby that came back need not be showing the
    // sit-and-gos.
    chooseMode(2);
    // The list shows the sit-and-go's end.
    EXPECT_TRUE(waitFor(
        [&] {
            // Looked up afresh in each poll, as the card tapped earlier belonged to the list
            // before the match. A null row counts as not yet there, and the poll goes on.
            domlobby::TournamentsGridItem* shown = lobby()->sitAndGos()->grid()->rowOf(302);
            return shown && domlobby::CellRows::text(domlobby::CellRows::value(shown->bindObj(), "Status")) ==
                                QStringLiteral("Finished");
        },
        10'000));
}

// The table opened from its own icon (it joins the open table 201), then its Lobby button: the
// lobby that comes is the lobby icon's, joined on the lobby server and listing its tables.
TEST_F(DominoLobbyE2E, TheTablesLobbyButtonOpensAWorkingLobby) {
    // A child index counted from zero, so the panel needs at least four icons, which the assertion
    // below makes sure of.
    constexpr int kTableIcon = 3;
    launcher::AppsLobbyView& panel = app.screen().mainView()->iconPanel();
    ASSERT_GT(panel.iconContainer().numChildren(), kTableIcon);
    const double w = app.stage().stageWidth(), h = app.stage().stageHeight();
    // Swipes left until the icon's centre is at least 40 from the right edge, three times at most.
    // On a stage 1280 wide the limit is 1240, and a swipe runs from x 1024 to 320 at half height.
    for (int swipe = 0; swipe < 3 && app.centreOf(*panel.iconContainer().getChildAt(kTableIcon)).x() > w - 40; ++swipe) {
        app.drag(QPointF(w * 0.8, h / 2), QPointF(w * 0.25, h / 2));
        // The panel needs time to come to rest, or the next look at the icon's position would
        // measure it while still moving.
        app.settle(1500);
    }
    app.tapIcon(kTableIcon);
    ASSERT_TRUE(waitFor([this] { return driver.onTable(); }, 20'000)) << report().toStdString();
    ASSERT_TRUE(app.games().waitForLog(QStringLiteral("start match="), 20'000)) << report().toStdString();
    // Read before the lobby button is tapped, so that the check below counts only a join made by
    // the lobby which that button opens.
    const int joinsBefore = lobbyJoins();

    // Tapped once the match has started and without playing it, so the way back is tried from a
    // running game.
    app.click(*driver.flow()->rightField()->lobbyButton());
    ASSERT_TRUE(waitFor([this] { return lobby() != nullptr; }, 20'000)) << "no lobby shown\n"
                                                                        << report().toStdString();
    EXPECT_TRUE(waitFor([&] { return lobbyJoins() > joinsBefore; }, 20'000))
        << "the lobby did not join the lobby server\n" << report().toStdString();
    EXPECT_TRUE(waitFor([this] { return !lobby()->lobby()->tablesGrid()->gridItems().empty(); }, 20'000))
        << "the lobby lists no tables\n" << report().toStdString();
}

