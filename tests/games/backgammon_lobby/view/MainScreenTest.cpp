/*
 * Drives the lobby's main screen with bus notifications and stage taps, and checks what the
 * display tree, the lobby model and the bus then hold. A test shows the screen, sends or taps, and
 * moves the manual clock past a slide or a popup's delay before it looks at the end state. Tests
 * that go through several stage sizes take the mediator off the bus and empty the root after each
 * one, since stage, root and model last for the whole test. The facade, tweens, popup overlay and
 * text store are reached through static accessors, outside the fixture's members.
 */
#include "LobbyScreenFixture.h"

#include <QFile>
#include <QImage>

#include "games/backgammon_lobby/connection/ErrorPolicy.h"
#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/connection/TournamentSide.h"
#include "games/backgammon_lobby/enums/OpCodes.h"
#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/FilterLimit.h"
#include "games/backgammon_lobby/view/CreateTableTab.h"
#include "games/backgammon_lobby/view/GameView.h"
#include "games/backgammon_lobby/view/GameViewGrids.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/TournamentDetailsTab.h"
#include "games/backgammon_lobby/view/TournamentView.h"
#include "games/backgammon_lobby/view/TournamentViewGrids.h"
#include "games/backgammon_lobby/view/popups/PopupOfErrorMessages.h"
#include "games/backgammon_lobby/view/popups/PopupOfWaiting.h"
#include "games/backgammon_lobby/view/popups/PopupWindow.h"
#include "kit/CreateTableForm.h"
#include "kit/PopupWindow.h"
#include "kit/RadioController.h"
#include "kit/RadioItemBase.h"
#include "kit/RadioSkin2.h"
#include "link/resources/GameResourcesManager.h"
#include "kit/datagrid/Grid.h"
#include "link/codec/JsonFields.h"
#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/OrangeButton.h"
#include "platform/display/TextField.h"
#include "support/NotificationRecorder.h"

namespace {

using bglobby::MediatorOfApplicationMob;
using bglobby::Notifications;
using bglobbytest::LobbyScreenFixture;
using link::Json;

class MainScreenTest : public LobbyScreenFixture {};

// One stage size with the create button expected on it. In these cases the width is the stage
// height less 40, and the scale is that width over 1040 but never above 1: height 720 gives 680
// and 680/1040, while height 1440 gives 1400 and stays at 1.
struct LayoutCase {
    const char* name;
    double width;
    double height;
    double sideBar;
    double scale;        // of the create-table button: the portrait's, less the unscaled margins
    double buttonWidth;  // the create-table button as shown
};

class MainScreenLayoutTest : public LobbyScreenFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Checks the button twice: by its numbers in the portrait's coordinates, and by a rendered pixel,
// which also proves that the turn puts it where a player sees it.
TEST_P(MainScreenLayoutTest, ThePortraitIsTurnedOntoTheStageAndScaledOnlyWhenTooShort) {
    const LayoutCase& c = GetParam();
    // Set before showScreen, so the side bar is already known when the screen is built.
    bglobby::Config::instance().xOffset = c.sideBar;
    showScreen(c.width, c.height);
    kit::OrangeButton& button = *screen->gameView()->createButton();
    // The art's drawn edge adds a pixel or so to the bounds.
    EXPECT_NEAR(button.getBounds(screen->portrait()).width(), c.buttonWidth, 2.5);
    EXPECT_NEAR(button.scaleX(), c.scale, 1e-9);

    // A portrait point (x, y) stands at the stage point (y, stage height - x): probe the button's
    // middle where that rule puts it.
    const QRectF inPortrait = button.getBounds(screen->portrait());
    // The axes swap and one is mirrored: on a stage 1080 high, the portrait point (540, 300) is
    // probed at the stage point (300, 540).
    const QPointF centre(inPortrait.center().y(), c.height - inPortrait.center().x());
    const QImage image = stage->renderToImage();
    // To look at the screen: BGLOBBY_SCREEN_DUMP=prefix writes prefix-<case>.png.
    if (const QString prefix = qEnvironmentVariable("BGLOBBY_SCREEN_DUMP"); !prefix.isEmpty())
        image.save(prefix + QStringLiteral("-") + QString::fromLatin1(c.name) + QStringLiteral(".png"));
    // The three bounds together describe orange: strong red, some green, little blue. A button
    // drawn elsewhere or not at all would leave another colour at this point.
    const QRgb pixel = image.pixel(static_cast<int>(centre.x()), static_cast<int>(centre.y()));
    EXPECT_GT(qRed(pixel), 200) << c.name;
    EXPECT_LT(qBlue(pixel), 80) << c.name;
    EXPECT_GT(qGreen(pixel), 60) << c.name;
}

// The name in each case becomes part of the test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Stages, MainScreenLayoutTest,
    ::testing::Values(LayoutCase{"fullHdIsShorterThanTheDesign", 1920, 1080, 0, 1, 1040},
                      LayoutCase{"qhdFitsUnscaledAtItsHeight", 2560, 1440, 0, 1, 1400},
                      LayoutCase{"aSideBarMakesItTooShort", 2048, 1080, 100, 1, 1040},
                      LayoutCase{"aSmallPhoneScalesDown", 1280, 720, 0, 680.0 / 1040, 680},
                      LayoutCase{"aLowPhoneKeepsTheMarginsOnItsStage", 844, 390, 0, 350.0 / 1040, 350}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// On a screen that scales the lobby down the create tab's term toggles stay on the stage, the
// Jacoby toggle at the far end of their row.
TEST_F(MainScreenTest, TheCreateTabsTermsStayOnTheStageWhenTheTabIsScaled) {
    // All three sizes run on the same fixture. The round's last lines remove the mediator and the
    // root's children, so the next showScreen starts with a free name and an empty root.
    for (const auto& [w, h] : {std::pair{1920.0, 1080.0}, std::pair{1280.0, 720.0}, std::pair{844.0, 390.0}}) {
        showScreen(w, h);
        send(MediatorOfApplicationMob::OPEN_CREATE_TABLE_TAB);
        // Lets the slide-in end. Bounds taken during the slide would be those of a tab still on
        // its way.
        clock.advance(700);
        auto* tab = dynamic_cast<bglobby::CreateTableTab*>(screen->createTab());
        ASSERT_NE(tab, nullptr);
        const QRectF onStage(0, 0, w, h);
        const QRectF d = tab->form()->term('d')->getBounds(stage.get());
        const QRectF j = tab->form()->term('j')->getBounds(stage.get());
        // The letters name the form's term toggles. Full containment is asked for, so a toggle cut
        // by the stage's edge fails as well.
        for (const char letter : {'d', 'b', 'j'})
            EXPECT_TRUE(onStage.contains(tab->form()->term(letter)->getBounds(stage.get())))
                << letter << " at " << w << "x" << h;
        // Turned: the row runs from the stage's bottom (its left end) towards its top.
        EXPECT_LT(j.bottom(), d.top()) << w << "x" << h;
        // Being above the first toggle is not enough, the last one must stand near the stage's
        // top: its upper edge is under 108 on a stage 1080 high and under 39 on one 390 high.
        EXPECT_LT(j.top(), h * 0.1) << w << "x" << h;
        send(MediatorOfApplicationMob::CLOSE_CREATE_TABLE_TAB);
        clock.advance(700);
        platform::Facade::getInstance().removeMediator(MediatorOfApplicationMob::NAME);
        root->removeChildren();
    }
}

// Follows one create tab through its whole life. Opening is tried during the slide-in and again
// when the tab is open, and both times the first tab must remain the only one.
TEST_F(MainScreenTest, OneTabOfAKindAtATimeSlidesInAndOutAndIsClearedAfterwards) {
    showScreen();
    send(MediatorOfApplicationMob::OPEN_CREATE_TABLE_TAB);
    send(MediatorOfApplicationMob::OPEN_CREATE_TABLE_TAB);  // a second tap while it slides
    int tabs = 0;
    // Counts the root's children by type, because createTab() returns a single pointer and could
    // not reveal a second tab left on the screen.
    for (const auto& child : root->children())
        tabs += dynamic_cast<bglobby::CreateTableTab*>(child.get()) ? 1 : 0;
    EXPECT_EQ(tabs, 1);
    auto* tab = dynamic_cast<bglobby::CreateTableTab*>(screen->createTab());
    ASSERT_NE(tab, nullptr);
    // No time has passed on the manual clock yet, so the tab is still at its start. The slide
    // takes y from 0 to 1080, the stage's height, where the turned tab covers the stage.
    EXPECT_DOUBLE_EQ(tab->y(), 0);
    EXPECT_TRUE(screen->isSliding(false));
    clock.advance(700);
    EXPECT_DOUBLE_EQ(tab->y(), 1080);
    EXPECT_FALSE(screen->isSliding(false));
    send(MediatorOfApplicationMob::OPEN_CREATE_TABLE_TAB);  // and one while it is open
    EXPECT_EQ(screen->createTab(), tab);

    // Holds the tab past the moment the screen lets go of it, so its parent can still be read
    // after the slide-out. A raw pointer might dangle by then.
    const std::shared_ptr<platform::DisplayObject> held = tab->shared();
    send(MediatorOfApplicationMob::CLOSE_CREATE_TABLE_TAB);
    // Closing only starts the slide: the tab stays on the root while it moves, and is taken off
    // when the slide ends.
    EXPECT_EQ(held->parent(), root.get());
    clock.advance(700);
    EXPECT_EQ(screen->createTab(), nullptr);
    EXPECT_EQ(held->parent(), nullptr);
    send(MediatorOfApplicationMob::CLOSE_CREATE_TABLE_TAB);  // nothing open: nothing happens

    // A new opening starts again from the defaults.
    send(MediatorOfApplicationMob::OPEN_CREATE_TABLE_TAB);
    // The address is not compared with the old tab's. A fresh form is recognised by its kind,
    // which is back at the first choice.
    auto* fresh = dynamic_cast<bglobby::CreateTableTab*>(screen->createTab());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->form()->kind()->selected(), 0);
}

// Two ways to close the details tab differ in what they leave in the model. RESET keeps the chosen
// tournament's id, while the close notification sets it to -1.
TEST_F(MainScreenTest, AResetSlidesBothTabsOutAndOnlyTheBackButtonForgetsTheOpenTournament) {
    showScreen();
    send(MediatorOfApplicationMob::OPEN_CREATE_TABLE_TAB);
    // The model's id is written by hand here, so the later checks show whether a closing changed
    // it or left it alone.
    lobby->selectedDetailsTournamentId = 7;
    send(Notifications::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP, Json{{"TournamentId", 7}});
    // With tournament 7 already opening, the request for 8 is ignored, and the tab goes on showing
    // 7.
    send(Notifications::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP, Json{{"TournamentId", 8}});
    ASSERT_NE(screen->detailsTab(), nullptr);
    EXPECT_EQ(screen->detailsTab()->tournamentId(), 7);
    clock.advance(700);
    send(Notifications::RESET);
    clock.advance(700);
    EXPECT_EQ(screen->createTab(), nullptr);
    EXPECT_EQ(screen->detailsTab(), nullptr);
    // The tab is gone but the id survives the reset, so the tournament is still known as the
    // chosen one.
    EXPECT_EQ(lobby->selectedDetailsTournamentId, 7);
    send(Notifications::RESET);  // nothing open

    send(Notifications::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP, Json{{"TournamentId", 7}});
    clock.advance(700);
    send(MediatorOfApplicationMob::CLOSE_TOURNAMENT_DETAILS_TAB);
    // Checked without moving the clock: the id is cleared when the close is asked for, not when
    // the slide ends.
    EXPECT_EQ(lobby->selectedDetailsTournamentId, -1);
}

// Stopping the tween leaves the tab halfway out, and the work due at the slide's end is not done
// by it. A later reset must take the tab out again rather than treat it as already leaving, or it
// would stay on the root.
TEST_F(MainScreenTest, ASlideOutKilledWithTheLobbysTweensStillEndsOnTheNextReset) {
    showScreen();
    send(MediatorOfApplicationMob::OPEN_CREATE_TABLE_TAB);
    clock.advance(700);
    send(MediatorOfApplicationMob::CLOSE_CREATE_TABLE_TAB);
    // The clock has not moved since the close, so the slide-out is killed before its first step.
    platform::Tweens::instance().killAllOf(root.get());
    send(Notifications::RESET);
    clock.advance(700);
    EXPECT_EQ(screen->createTab(), nullptr);
}

TEST_F(MainScreenTest, TheSwitchShowsOneTabAndRestartsItsList) {
    // Registered before the first tap, so the recorder hears both switches. The single name
    // expected further down shows that only the return to the games tab asked for the rows to be
    // removed.
    auto heard = testing_support::NotificationRecorder::listen({Notifications::EVENT_REMOVE_ALL_ROW});
    showScreen();
    ASSERT_EQ(screen->tabSwitch()->items().size(), 2u);
    // Item 0 is the games tab and item 1 the tournaments tab. The tap goes through the stage, so
    // it also proves that the switch can be hit on the turned screen.
    tap(*screen->tabSwitch()->items()[1]);
    EXPECT_FALSE(lobby->isGame());
    EXPECT_EQ(lobby->selectedTournamentType(), 0);
    EXPECT_FALSE(screen->gameView()->visible());
    EXPECT_TRUE(screen->tournamentView()->visible());

    // Puts a row in the model first. Without it the later check for an empty list would pass even
    // if the switch cleared nothing.
    lobby->tableRows({Json{{"id", 1}}});
    tap(*screen->tabSwitch()->items()[0]);
    EXPECT_TRUE(lobby->isGame());
    EXPECT_TRUE(lobby->tableRows().empty());
    EXPECT_TRUE(lobby->selectedFilter().isAvailble);
    EXPECT_EQ(heard->names(), QStringList{Notifications::EVENT_REMOVE_ALL_ROW});
    EXPECT_TRUE(screen->gameView()->visible());

    // The tabs have the indexes 0 and 1. A 2 is ignored and leaves the games tab selected.
    screen->swapGameTournamentsTo(2);  // no such tab
    EXPECT_TRUE(lobby->isGame());
}

// The radios are rebuilt from each list sent, one for each entry, so a tap's index is also the
// entry's index. The lists here have 4, 6 and 1 entries.
TEST_F(MainScreenTest, StakeRadiosFollowTheServersRangesOfAnyLength) {
    showScreen();
    kit::RadioController& radios = *screen->gameView()->stakeRadios();
    ASSERT_EQ(radios.items().size(), 4u);
    // The numbers in an entry stand maximum first, then minimum: {2, 1} is the range from 1 to 2.
    // The entry with -1 for both is the one that selects "available" instead of a range.
    const std::vector<bglobby::FilterLimit> three{// "available" and three ranges
                                                  {"words.available", -1, -1},
                                                  {"GEL 1,00 - 2,00", 2, 1},
                                                  {"GEL 2,01 - 9,00", 9, 2.01},
                                                  {"GEL 9,01+", 20, 9.01}};
    send(Notifications::FILTER_LIMITS_UPDATED, three);
    // Index 2 is the third entry, so the filter must take 2.01 as its minimum and 9 as its
    // maximum.
    tap(*radios.items()[2]);
    EXPECT_FALSE(lobby->selectedFilter().isAvailble);
    EXPECT_DOUBLE_EQ(lobby->selectedFilter().minLimit, 2.01);
    EXPECT_DOUBLE_EQ(lobby->selectedFilter().maxLimit, 9);

    std::vector<bglobby::FilterLimit> five = three;
    five.insert(five.end(), {{"GEL 20,01 - 50,00", 50, 20.01}, {"GEL 50,01+", 99, 50.01}});
    send(Notifications::FILTER_LIMITS_UPDATED, five);
    ASSERT_EQ(radios.items().size(), 6u);
    // The last of six radios, which exists only if the row grew with the list. Its minimum of
    // 50.01 shows that the new radio carries its own range.
    tap(*radios.items()[5]);
    EXPECT_DOUBLE_EQ(lobby->selectedFilter().minLimit, 50.01);

    send(Notifications::FILTER_LIMITS_UPDATED,
         std::vector<bglobby::FilterLimit>{{"words.available", -1, -1}});
    ASSERT_EQ(radios.items().size(), 1u);
    // The recorder starts only now, after the earlier taps, so the one name it holds can come only
    // from the next tap.
    auto heard = testing_support::NotificationRecorder::listen({Notifications::EVENT_REMOVE_ALL_ROW});
    tap(*radios.items()[0]);  // the selected radio again restarts the list
    EXPECT_TRUE(lobby->selectedFilter().isAvailble);
    EXPECT_EQ(heard->names(), QStringList{Notifications::EVENT_REMOVE_ALL_ROW});
}

// More or longer ranges than the row holds are drawn smaller, inside the create button's width;
// a list that fits again is drawn at the view's scale.
TEST_F(MainScreenTest, StakeRadiosThatOutgrowTheirWidthAreDrawnSmallerInsideIt) {
    // Compares the row with the create button, whose width is the room the row may take, for a
    // long list, after a new layout, and for a short list.
    showScreen();
    bglobby::GameView& view = *screen->gameView();
    kit::RadioController& radios = *view.stakeRadios();
    // The scale of the first row, which fits, is kept as the measure for the longer row.
    const double fitting = radios.scaleX();
    ASSERT_LE(radios.width(), view.createButton()->width());
    std::vector<bglobby::FilterLimit> many{{"words.available", -1, -1}};
    // Adds nine ranges with ever larger figures: i = 1 gives "GEL 100,01 - 199,00" and i = 9 gives
    // "GEL 900,01 - 999,00". With the "available" entry that makes ten radios.
    for (int i = 1; i <= 9; ++i)
        many.push_back({QStringLiteral("GEL %1,01 - %2,00").arg(i * 100).arg(i * 100 + 99), i * 100.0 + 99, i * 100.01});
    send(Notifications::FILTER_LIMITS_UPDATED, many);
    ASSERT_EQ(radios.items().size(), 10u);
    EXPECT_LT(radios.scaleX(), fitting);
    EXPECT_LE(radios.width(), view.createButton()->width());
    // A new layout works out the scales again. It must keep the row's own reduction and not put it
    // back to the scale of the view.
    screen->resize();
    EXPECT_LE(radios.width(), view.createButton()->width());

    // The shrinking must not stick: each list is measured afresh, so two short labels return to
    // the same scale as the create button.
    send(Notifications::FILTER_LIMITS_UPDATED,
         std::vector<bglobby::FilterLimit>{{"words.available", -1, -1}, {"GEL 1,00 - 2,00", 2, 1}});
    // Two that fit are drawn at the tab's own scale, as its create button is.
    EXPECT_DOUBLE_EQ(radios.scaleX(), view.createButton()->scaleX());
}

// With no server the request itself is unseen, so the test watches the model's count of awaited
// tables. It is set to -1 before a fling, and a 15 afterwards means that a page was asked for.
TEST_F(MainScreenTest, TheTableListAsksForOneMorePageAtEachEndReachedOnTheTurnedScreen) {
    showScreen();
    std::vector<Json> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back(Json{{"id", i},
                            {"TableId", i},
                            {"Stake", "1.00 GEL"},
                            {"Type", "Single"},
                            {"Score", "x1"},
                            {"Player1", {{"UserName", "p" + std::to_string(i)}}}});
    // The rows are given to the model and also sent to the grid, since the list shown and the
    // model's own list are filled separately here.
    lobby->tableRows(rows);
    lobby->tableListOffset = 30;  // as brought by the pages so far
    send(Notifications::EVENT_NEW_TABLES_RECIEVED, bglobby::TableRowsBody{rows, true});
    kit::Grid& grid = *screen->gameView()->grids()->grid();
    ASSERT_EQ(grid.offerAmount(), 30);
    // Without a list longer than its window the flings below could not reach an end, and the
    // checks for no request would prove nothing.
    ASSERT_TRUE(grid.isScrolling());

    // Pointer travel along the list, in the list's own coordinates, through the turned screen.
    auto fling = [&] {
        // Starts 20 pixels above the lower edge of the visible part, so the press lands on the
        // list and leaves it the longest way to travel.
        const double y = grid.visibleTop() + grid.visibleHeight() - 20;
        stage->pointerMove(grid.localToGlobal({300, y}));
        stage->pointerDown(grid.localToGlobal({300, y}));
        // Ten moves of 150 pixels make 1500 in all, with 300 ms between them so that the grid can
        // follow. The pointer may leave the list's window on the way.
        for (int step = 1; step <= 10; ++step) {
            stage->pointerMove(grid.localToGlobal({300, y - step * 150}));
            clock.advance(300);
        }
        stage->pointerUp(grid.localToGlobal({300, y - 1500}));
        // Gives the list time to come to rest before the model is looked at.
        clock.advance(2000);
    };
    lobby->avaitingFilterTablesCount = -1;
    // The first arrival at the end asks for a page. It is not answered, so the second fling must
    // leave the -1 in place.
    fling();
    EXPECT_EQ(lobby->avaitingFilterTablesCount, 15);  // the next page was asked for
    lobby->avaitingFilterTablesCount = -1;
    fling();
    EXPECT_EQ(lobby->avaitingFilterTablesCount, -1);  // not again before it came

    // Even a page without rows counts as the answer: it ends the waiting, and the next fling may
    // ask again.
    send(Notifications::EVENT_NEW_TABLES_RECIEVED, bglobby::TableRowsBody{{}, true});
    fling();
    EXPECT_EQ(lobby->avaitingFilterTablesCount, 15);
    lobby->avaitingFilterTablesCount = -1;
    // The same empty page is sent as before. The only difference is the mark for a complete list,
    // so that mark is what stops the request.
    lobby->isAllTablesLoaded(true);
    send(Notifications::EVENT_NEW_TABLES_RECIEVED, bglobby::TableRowsBody{{}, true});
    fling();
    EXPECT_EQ(lobby->avaitingFilterTablesCount, -1);  // a complete list asks for nothing
}

// Follows one small list through the row events: two rows come as a page, a third is added on top,
// one is removed, and a reset empties it.
TEST_F(MainScreenTest, TableEventsAddOnTopAndRemoveRowsOfTheList) {
    showScreen();
    auto record = [](int id) {
        return Json{{"id", id}, {"TableId", id}, {"Stake", "1.00 GEL"}, {"Player1", {{"UserName", "p"}}}};
    };
    send(Notifications::EVENT_NEW_TABLES_RECIEVED, bglobby::TableRowsBody{{record(1), record(2)}, true});
    send(Notifications::EVENT_NEW_ROW_RECEIVED, bglobby::TableRowsBody{{record(3)}, true});
    kit::Grid& grid = *screen->gameView()->grids()->grid();
    ASSERT_EQ(grid.offerAmount(), 3);
    EXPECT_EQ(grid.row(0)->tableId(), "3");
    // The older rows move down to make room for the new one. Their positions are final only after
    // this time.
    clock.advance(400);
    EXPECT_DOUBLE_EQ(grid.row(1)->y(), grid.rowHeight() + 1);  // one row and the 1 px gap
    send(Notifications::EVENT_REMOVE_ROW, QStringLiteral("1"));
    // An id that no row has is ignored: of three rows, only the one with id 1 has gone.
    send(Notifications::EVENT_REMOVE_ROW, QStringLiteral("no id"));
    EXPECT_EQ(grid.offerAmount(), 2);
    send(Notifications::RESET);
    EXPECT_EQ(grid.offerAmount(), 0);
}

// Ids are matched as text, so that strings and large integers work alike. The same steps run for
// both kinds: fill, redraw one row, remove another.
TEST_F(MainScreenTest, TableRowsAreRedrawnAndRemovedByTheTextOfTheirId) {
    showScreen();
    struct Case {
        const char* name;
        Json first, second;
    };
    // The two integers lie above 2^53 and are odd, so a double cannot hold them: 9007199254740993
    // would become 9007199254740992. An id that passed through a double would no longer match its
    // row.
    const Case cases[] = {
        {"guids", "6f1c2a9e-0b3d-4c57-9a1e-2d4b8c7e5f10", "0d9e8f7a-6b5c-4d3e-2f1a-0b9c8d7e6f5a"},
        {"sixtyFourBitIds", std::int64_t{9007199254740993}, std::int64_t{9007199254740995}},
    };
    // The id stands in two fields because the test reads it both ways: "id" from the row's record,
    // and TableId through tableId().
    auto record = [](const Json& id, const char* stake) {
        return Json{{"id", id}, {"TableId", id}, {"Stake", stake}, {"Player1", {{"UserName", "p"}}}};
    };
    kit::Grid& grid = *screen->gameView()->grids()->grid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the grid between the cases, so the expected count of three has no rows from the
        // case before.
        send(Notifications::RESET);
        send(Notifications::EVENT_NEW_TABLES_RECIEVED,
             bglobby::TableRowsBody{{record(1, "1.00 GEL"), record(c.first, "2.00 GEL"), record(c.second, "3.00 GEL")},
                                    true});
        // Only the row with the same id takes the new stake, and it keeps its place. The number of
        // rows stays at three, so the record was not added as a new row.
        send(Notifications::EVENT_INVALIDATE_ROW, record(c.second, "9.00 GEL"));
        ASSERT_EQ(grid.offerAmount(), 3);
        EXPECT_EQ(link::JsonFields::text(grid.row(0)->record(), "id"), "1");
        EXPECT_EQ(link::JsonFields::text(grid.row(1)->record(), "id"), link::JsonFields::text(c.first));
        EXPECT_EQ(link::JsonFields::text(grid.row(2)->record(), "id"), link::JsonFields::text(c.second));
        // Searches the whole record as text for the new stake: the third row must have it, and the
        // second must not.
        EXPECT_NE(grid.row(2)->record().dump().find("9.00"), std::string::npos);
        EXPECT_EQ(grid.row(1)->record().dump().find("9.00"), std::string::npos);

        // Removes the middle row. The row after it moves up to index 1, which shows that the right
        // one went.
        send(Notifications::EVENT_REMOVE_ROW, link::JsonFields::text(c.first));
        ASSERT_EQ(grid.offerAmount(), 2);
        EXPECT_EQ(grid.row(0)->tableId(), "1");
        EXPECT_EQ(grid.row(1)->tableId(), link::JsonFields::text(c.second));
    }
}

// Covers two things on the tournaments tab: which number a type radio gives the model, and in
// which order and at which positions the rows are drawn.
TEST_F(MainScreenTest, TheTournamentListShowsTheEarliestStartOnTopAndATypeRadioSendsItsIndex) {
    showScreen();
    tap(*screen->tabSwitch()->items()[1]);
    bglobby::TournamentView& view = *screen->tournamentView();
    // Index 1 is tapped before index 0. The other way round, the 0 expected for "all" could simply
    // be the value that was there before.
    tap(*view.typeRadios()->items()[1]);  // "words.regular"
    EXPECT_EQ(lobby->selectedTournamentType(), 1);
    tap(*view.typeRadios()->items()[0]);  // "words.all" sends 0, not its id -1
    EXPECT_EQ(lobby->selectedTournamentType(), 0);

    // The model keeps them by start date, latest first.
    lobby->tournamentRowsBig({Json{{"id", 3}, {"TournamentId", 3}, {"StartDate", "C"}},
                              Json{{"id", 2}, {"TournamentId", 2}, {"StartDate", "B"}},
                              Json{{"id", 1}, {"TournamentId", 1}, {"StartDate", "A"}}});
    // Marks a tournament first, so the check for -1 below shows that the new list cleared it.
    lobby->selectedTournamentId(2);
    // Sent without a body, because this view takes its rows from the model. It shows them in
    // reverse: 3, 2, 1 in the model become 1, 2, 3 from the top.
    send(Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED);
    kit::Grid& grid = *view.grids()->grid();
    ASSERT_EQ(grid.offerAmount(), 3);
    EXPECT_EQ(grid.row(0)->tableId(), "1");
    EXPECT_EQ(grid.row(2)->tableId(), "3");
    // Two rows with a gap of 15 each lie above the third. The clock has not moved, so the rows
    // must be placed without a tween.
    EXPECT_DOUBLE_EQ(grid.row(2)->y(), 2 * (grid.rowHeight() + 15));  // at once, no slide
    EXPECT_EQ(lobby->selectedTournamentId(), -1);  // every list clears the mark

    send(Notifications::EVENT_REMOVE_TOURNAMENT_ROW, 2);
    EXPECT_EQ(grid.offerAmount(), 2);
}

// The overlay's scale follows the stage height over 720: 1080 / 720 is 1.5, and 720 / 720 is 1.
TEST_F(MainScreenTest, PopupsStandTurnedAndCentredAtOneAndAHalfTimesTheStageHeight) {
    showScreen();
    send(Notifications::ACTION_OPEN_WAITING_POPUP, QStringLiteral("words.connectingToServer"));
    // The second popup takes the place of the first, so the overlay's content has one child and
    // not two.
    send(Notifications::ACTION_OPEN_SIMPLE_POPUP, QStringLiteral("first|second|third"));
    kit::PopupWindow& overlay = bglobby::PopupWindow::instance();
    ASSERT_TRUE(overlay.isShown());
    EXPECT_EQ(overlay.getContent()->numChildren(), 1);
    // The bounds are taken on the stage, where the turn makes the popup taller than wide. Its
    // middle should be at half of 1920 and half of 1080.
    const QRectF shown = overlay.getContent()->getBounds(stage.get());
    EXPECT_GT(shown.height(), shown.width());  // turned
    EXPECT_NEAR(shown.center().x(), 960, 2);
    EXPECT_NEAR(shown.center().y(), 540, 2);
    EXPECT_NEAR(overlay.getContent()->scaleX(), 1.5, 1e-9);
    // The popup stays open during the change of size, so this checks that it is scaled again at
    // once, not just when it opens.
    stage->setSize(1920, 720);
    EXPECT_NEAR(overlay.getContent()->scaleX(), 1.0, 1e-9);
    send(Notifications::ACTION_CLOSE_POPUP);
    clock.advance(500);
    EXPECT_FALSE(overlay.isShown());
}

// The text of the popup the overlay shows, "" when it shows none.
QString shownPopupText() {
    kit::PopupWindow& overlay = bglobby::PopupWindow::instance();
    // A popup that is fading out counts as none, though it is still on the overlay for a moment.
    if (!overlay.isShown() || overlay.isClosing()) return {};
    if (const auto* message = dynamic_cast<bglobby::PopupOfErrorMessages*>(overlay.popup()))
        return message->label()->text();
    if (const auto* waiting = dynamic_cast<bglobby::PopupOfWaiting*>(overlay.popup())) return waiting->label()->text();
    // A popup of another kind gives "?", which equals neither an expected text nor the empty
    // result, so a test cannot mistake it for no popup.
    return QStringLiteral("?");
}

// The error closes by itself after a while, and by then another popup may stand in its place. Each
// case is looked at 500 ms and 3000 ms after the error, with the other event at 1000 ms.
TEST_F(MainScreenTest, AnErrorsTimedCloseTakesOnlyItsOwnPopupAndEndsWithTheLobby) {
    struct Case {
        const char* name;
        const char* openedAt1000;  // a popup of someone else after the error showed
        bool lobbyLeavesAt1000;
        const char* shownAt3000;
    };
    // The last column is what must still be shown at 3000 ms: nothing if the error was alone,
    // otherwise the popup that came after it.
    const Case cases[] = {
        {"itsOwnPopupCloses", nullptr, false, ""},
        {"theOfflineNoticeThatFollowedStays", "words.connectionOffline", false, "words.connectionOffline"},
        {"theLobbysEndStopsTheClose", "words.connectingToServer", true, "words.connectingToServer"},
    };
    showScreen();
    for (const Case& c : cases) {
        bglobby::ErrorPolicy::apply(2);
        // The error is not shown the moment it is applied, so the clock has to move before its
        // text can be read.
        clock.advance(500);
        EXPECT_EQ(shownPopupText(), QStringLiteral("words.unknownError")) << c.name;
        clock.advance(500);
        if (c.openedAt1000) {
            const QString key = QString::fromLatin1(c.openedAt1000);
            send(c.lobbyLeavesAt1000 ? Notifications::ACTION_OPEN_WAITING_POPUP : Notifications::ACTION_OPEN_SIMPLE_POPUP,
                 key);
        }
        // The lobby leaves after the new popup has opened. Ending the session stops the error's
        // pending close but leaves that popup standing.
        if (c.lobbyLeavesAt1000) bglobby::ServerCommunication::instance().disconnectAll();
        // Brings the time since the error to 500 + 500 + 2000 = 3000 ms, by which its own close
        // has run in the first case.
        clock.advance(2000);
        EXPECT_EQ(shownPopupText(), QString::fromLatin1(c.shownAt3000)) << c.name;
        // Clears whatever the case left open and lets it fade, so the next case starts with an
        // empty overlay.
        send(Notifications::ACTION_CLOSE_POPUP);
        clock.advance(500);
    }
}

// A quick return: the error's show is still pending when the lobby goes; neither it nor its close
// reaches the connecting notice of the next visit.
TEST_F(MainScreenTest, AnErrorPendingWhenTheLobbyGoesNeverShows) {
    showScreen();
    bglobby::ErrorPolicy::apply(2);
    // Only 100 ms have passed, so the error is still waiting to be shown and its timer has to be
    // dropped.
    clock.advance(100);
    bglobby::ServerCommunication::instance().disconnectAll();
    send(Notifications::ACTION_OPEN_WAITING_POPUP, QStringLiteral("words.connectingToServer"));
    // Waits much longer than the 3000 ms used for an error's show and close above, so a timer
    // still alive would have replaced or closed the notice.
    clock.advance(5000);
    EXPECT_EQ(shownPopupText(), QStringLiteral("words.connectingToServer"));
}

// The stage changes size while the lobby is off it (a game is shown): back on the stage, it is
// laid out for the new size as if it had been there.
TEST_F(MainScreenTest, AResizeWhileOffTheStageIsAppliedWhenTheLobbyComesBack) {
    // The third number is the button's expected width, the new height less 40: 720 gives 680 and
    // 390 gives 350.
    for (const auto& [w, h, width] : {std::tuple{1280.0, 720.0, 680.0}, std::tuple{844.0, 390.0, 350.0}}) {
        showScreen(1920, 1080);
        // While the root is off the stage the change of size does not reach the screen through it.
        // The layout has to catch up when the root is added again.
        stage->removeChild(root.get());
        stage->setSize(w, h);
        stage->addChild(root);
        kit::OrangeButton& button = *screen->gameView()->createButton();
        EXPECT_NEAR(button.getBounds(screen->portrait()).width(), width, 2.5) << w << "x" << h;
        // The turned portrait has its origin at the stage's bottom, so its y must equal the new
        // height. An old layout would still have 1080 here.
        EXPECT_NEAR(screen->portrait()->y(), h, 1e-9) << w << "x" << h;
        platform::Facade::getInstance().removeMediator(MediatorOfApplicationMob::NAME);
        stage->removeChildren();
        root->removeChildren();
    }
}

// Replies are fed in directly, as if a server had sent them. The tab, the model's id and the rows
// shown must keep naming the same tournament, whatever reply comes second.
TEST_F(MainScreenTest, ASecondDetailsReplyLeavesTheOpenTabWithItsOwnTournament) {
    showScreen();
    bglobby::LobbySession session(bglobby::SessionRole::tournamentsOnly());
    // Hands over a details reply for the given id. In this test it is the way both to open the tab
    // and to try to disturb it.
    const auto details = [&](int id) {
        bglobby::TournamentSide::onReply(session, bglobby::OpCodes::GET_TOURNAMENT_DETAILS, Json{{"TournamentId", id}});
    };
    details(7);
    clock.advance(700);
    bglobby::TournamentDetailsTab* tab = screen->detailsTab();
    ASSERT_NE(tab, nullptr);
    // Gives tournament 7 a name, which later tells its data from that of tournament 8.
    send(Notifications::UPDATE_TOURNAMENT_INFO, Json{{"TournamentInfo", {{"TournamentId", 7}, {"Name", "Cup"}}}});
    details(8);  // a second row tapped while the tab is open
    EXPECT_EQ(screen->detailsTab(), tab);
    EXPECT_EQ(tab->tournamentId(), 7);
    EXPECT_EQ(lobby->selectedDetailsTournamentId, 7);
    // This information is for the tournament that is not shown. The tab compares ids and drops it,
    // so the first row still reads "Cup".
    send(Notifications::UPDATE_TOURNAMENT_INFO, Json{{"TournamentInfo", {{"TournamentId", 8}, {"Name", "Other"}}}});
    kit::Grid& shown = *tab->grid(bglobby::TournamentDetailsTab::DETAILS);
    ASSERT_GT(shown.offerAmount(), 0);
    EXPECT_EQ(shown.row(0)->record()["ALLDATA"]["text2"], "Cup");
    // On its way out the tab is nobody's: a reply then names no open tournament.
    send(MediatorOfApplicationMob::CLOSE_TOURNAMENT_DETAILS_TAB);
    // The close has already set the id to -1 and the tab is sliding out. The reply must not write
    // 9 over it, or the model would name a tournament without an open tab.
    details(9);
    EXPECT_EQ(lobby->selectedDetailsTournamentId, -1);
}

// Tournament types in a language with long words: the row is drawn smaller inside its bar.
TEST_F(MainScreenTest, TournamentTypesThatOutgrowTheirBarAreDrawnInsideIt) {
    // Repeats the check on two small stages, where the whole view is already scaled down and the
    // row needs a further reduction of its own.
    for (const auto& [w, h] : {std::pair{1280.0, 720.0}, std::pair{844.0, 390.0}}) {
        showScreen(w, h);
        bglobby::TournamentView& view = *screen->tournamentView();
        std::vector<kit::RadioRecord> types;
        // Each id is the list's size before the entry is added, so the four types get 0 to 3.
        for (const char* label : {"all of the tournaments together", "regular tournaments of the day",
                                  "guaranteed prize tournaments", "free roll tournaments for all"})
            types.push_back({QString::fromLatin1(label), static_cast<int>(types.size())});
        view.updateLimits(types);
        // Both rectangles are taken in the portrait's coordinates, where the row runs from left to
        // right. One pixel is allowed on each side for the drawn edges.
        const QRectF bar = screen->gameView()->createButton()->getBounds(screen->portrait());
        const QRectF row = view.typeRadios()->getBounds(screen->portrait());
        EXPECT_GE(row.left(), bar.left() - 1) << w;
        EXPECT_LE(row.right(), bar.right() + 1) << w;
        platform::Facade::getInstance().removeMediator(MediatorOfApplicationMob::NAME);
        stage->removeChildren();
        root->removeChildren();
    }
}

}  // namespace

namespace {

// The module's own texts of the three languages, as the launcher hands them over.
void loadAllLanguages() {
    // Builds one XML document with an element for each language, such as <en_US>...</en_US>. The
    // texts are escaped, so a "<" or "&" in them cannot break it.
    QString document = QStringLiteral("<locales>");
    for (const char* locale : {"en_US", "ru_RU", "ka_GE"}) {
        // PROJECT_SOURCE_DIR must be set in the environment; without it the path begins at
        // "/assets" and the files are looked for in the wrong place.
        QFile file(qEnvironmentVariable("PROJECT_SOURCE_DIR") +
                   QStringLiteral("/assets/locale/%1/resources.properties").arg(QLatin1String(locale)));
        // A file that cannot be opened marks the test as failed but does not stop the loop. Its
        // language then gets an empty element.
        if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << file.fileName().toStdString();
        // Both values are filled in by one call to arg, so a "%1" inside the texts themselves is
        // left as it is.
        document += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(locale), QString::fromUtf8(file.readAll()).toHtmlEscaped());
    }
    link::GameResourcesManager& store = bglobby::LobbyLook::texts();
    store.addResource(QStringLiteral("resources"));
    store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")});
    store.loadResourcesLocally(document + QStringLiteral("</locales>"));
}

// The two languages differ in each case used below, since a change of language after the build is
// what is being tested.
struct LanguageCase {
    const char* shownFirst;  // the language the filters are built and measured in
    const char* setLater;    // the one the player then sees
};

class FiltersInTheirBarTest : public LobbyScreenFixture, public ::testing::WithParamInterface<LanguageCase> {};

// Each filter label keeps its words whole and a clear space from its neighbours, and the row stays within
// the bar of the create button, in the language set after the lobby was built.
TEST_P(FiltersInTheirBarTest, FiltersFitTheirBarInTheLanguageSetAfterTheyWereBuilt) {
    // Measures both filter rows on two small stages: the row against the bar, each label against
    // its own width, and each item against its neighbour.
    const LanguageCase& c = GetParam();
    link::GameResourcesManager& store = bglobby::LobbyLook::texts();
    // The first language is chosen before the texts are loaded and the screen is built, so the
    // filters get their first labels in it.
    store.setLocale(QString::fromLatin1(c.shownFirst));
    loadAllLanguages();
    for (const auto& [w, h] : {std::pair{1280.0, 720.0}, std::pair{844.0, 390.0}}) {
        showScreen(w, h);
        // Comes after showScreen, so the labels change on filters that already stand. Rows and
        // items then have to be measured anew, since the same text can be much longer in another
        // language.
        store.setLocale(QString::fromLatin1(c.setLater));
        const QRectF bar = screen->gameView()->createButton()->getBounds(screen->portrait());
        // Both rows are measured, although only one tab is visible at a time: the hidden one has
        // to fit too before the player switches to it.
        for (kit::RadioController* row : {screen->gameView()->stakeRadios(), screen->tournamentView()->typeRadios()}) {
            const QRectF bounds = row->getBounds(screen->portrait());
            EXPECT_GE(bounds.left(), bar.left() - 1) << c.setLater << " " << w;
            EXPECT_LE(bounds.right(), bar.right() + 1) << c.setLater << " " << w;
            const auto& items = row->items();
            for (std::size_t i = 0; i < items.size(); ++i) {
                // The cast is to a reference, so an item with another skin throws and fails the
                // test instead of being skipped.
                const auto* label = dynamic_cast<kit::RadioSkin2&>(*items[i]).label();
                // Text wider than its field would be cut or broken inside a word, so the field has
                // to be at least as wide as the text.
                EXPECT_LE(label->textWidth(), label->width()) << c.setLater << " " << w << " " << label->text().toStdString();
                // Drawn smaller to fit, neighbours keep a clear space between them: "5.00" and
                // "5.01" must not read as one run of figures.
                if (i + 1 < items.size()) {
                    // The gap runs from one item's right edge to the next one's left. It must be
                    // at least half the text's height, so text 30 high needs 15. Being relative,
                    // the rule holds at any scale.
                    EXPECT_GE(items[i + 1]->x() - (items[i]->x() + items[i]->width()), 0.5 * label->textHeight())
                        << c.setLater << " " << w << " " << label->text().toStdString();
                }
            }
        }
        // To look at both filters: BGLOBBY_FILTERS_DUMP=prefix writes prefix-<language>-<width>-<tab>.png.
        if (const QString prefix = qEnvironmentVariable("BGLOBBY_FILTERS_DUMP"); !prefix.isEmpty()) {
            // The first picture is taken before the tap and shows the games tab. The tap then
            // opens the tournaments tab for the second one.
            for (const char* tab : {"games", "tournaments"}) {
                stage->renderToImage().save(QStringLiteral("%1-%2-%3-%4.png")
                                                .arg(prefix, QString::fromLatin1(c.setLater))
                                                .arg(int(w))
                                                .arg(QString::fromLatin1(tab)));
                tap(*screen->tabSwitch()->items()[1]);
                clock.advance(1000);
            }
        }
        platform::Facade::getInstance().removeMediator(MediatorOfApplicationMob::NAME);
        stage->removeChildren();
        root->removeChildren();
    }
}

// The pairs go both to and from English, and between the two other languages, so labels may grow
// or shrink after the build.
INSTANTIATE_TEST_SUITE_P(Languages, FiltersInTheirBarTest,
                         ::testing::Values(LanguageCase{"en_US", "ka_GE"}, LanguageCase{"en_US", "ru_RU"},
                                           LanguageCase{"ka_GE", "en_US"}, LanguageCase{"ru_RU", "ka_GE"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             // Takes the first two letters of each locale, which leaves out the
                             // underscore: "en_US" and "ka_GE" give "enThenka".
                             return std::string(info.param.shownFirst).substr(0, 2) + "Then" +
                                    std::string(info.param.setLater).substr(0, 2);
                         });

}  // namespace
