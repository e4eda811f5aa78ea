/*
 * Puts a real TournamentView on a stage and checks it from outside: tests feed it JSON infos and
 * lists, tap it through pointer events, and read back texts, positions and visibility.
 * tournament(), info() and prizes() build the records, and the fixture prepares the bus, session,
 * texts and screen and records what the taps asked for. Several tests send a series of infos to
 * the same view, because values missing from a later info must stay as an earlier one left them.
 * The order of steps within such a test therefore matters.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/tournamentview/CaptionRow.h"
#include "games/bura/tournamentview/TablesGrid.h"
#include "games/bura/tournamentview/TablesGridItem.h"
#include "games/bura/tournamentview/TournamentInfo.h"
#include "games/bura/tournamentview/TournamentPrice.h"
#include "games/bura/tournamentview/TournamentView.h"
#include "games/bura/tournamentview/UsersGrid.h"
#include "games/bura/tournamentview/UsersGridItem.h"
#include "games/bura/view/message/KitSettings.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/Tabs.h"
#include "link/resources/ResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

// The tournament screen on a landscape stage, driven as the module drives it: infos, the
// registration reply's state and the lists arrive; taps go to recorded actions.
namespace {

using bura::TournamentScreenState;
using bura::tournament::CaptionRow;
using bura::tournament::TournamentInfo;
using bura::tournament::TournamentPrice;
using bura::tournament::TournamentView;
using bura::tournament::UsersGridItem;
using link::Json;

Json tournament(int state, Json extra = Json::object()) {
    Json t{{"State", state},
           {"StartDate", "2026-12-28 20:00"},
           {"RegistrationStartDate", "2026-12-27 10:00"},
           {"RegistrationEndDate", "2026-12-28 19:55"},
           {"MinPlayerCount", 4},
           {"MaxPlayerCount", 16},
           {"CurrentPlayerCount", 9},
           {"BuyIn", 10},
           {"Fee", 0},
           {"Price", 150},
           {"GameType", 1}};
    // Written last, so extra wins over the defaults: {"Fee", 1.5} replaces the 0, and
    // ThreeOfAKind, which has no default, is added. It cannot take a key away; tests erase it from
    // the result.
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
}

// Wraps the record as the view receives it. The tournament's state goes inside tournamentInfo and
// the player's registration state beside it, and the button depends on both. The id 7 is the one
// the registration action must hand back.
Json info(int state, int registration, Json extra = Json::object()) {
    return Json{{"tournamentID", 7},
                {"registrationState", registration},
                {"tournamentInfo", tournament(state, extra)}};
}

Json prizes(int count) {
    Json list = Json::array();
    // Places count from 1 and the division is between integers, so seven prizes are 100, 50, 33,
    // 25, 20, 16 and 14. A count of 0 gives an empty array, which is not the same as an info
    // without a list.
    for (int i = 1; i <= count; ++i) list.push_back({{"Place", i}, {"Price", 100 / i}});
    return list;
}

// Each test gets a new fixture, but the facade is one object for the whole process, so it is reset
// both before and after a test.
class TournamentViewTest : public ::testing::Test {
protected:
    TournamentViewTest() {
        platform::Facade::getInstance().reset();
        platform::Facade::getInstance().registerProxy(session);
        // Differs from the 301 that a later info brings, so a test can tell whether this id was
        // overwritten.
        session->tableID = QStringLiteral("7");
        store.addResource(QStringLiteral("resources"));
        store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU")});
        // Only some keys have a text. The rest show the key itself, and several tests expect
        // exactly that, so adding a text here can change their results.
        store.loadResourcesLocally(QStringLiteral(
            "<locales><en_US>tournamentPopUp.register=Register\r\ntournamentPopUp.regStart=Registration "
            "starts: \r\n"
            "tournamentPopUp.buyin=Buy-in:\r\ntournamentState.active=Running\r\ngameSetting.5cards=Five "
            "cards\r\n"
            "gameSetting.noTurn=Three of a kind ends the hand\r\ntournamentPopUp.playing=Playing\r\n"
            "tournamentPopUp.prizePlaces=Prize places:\r\n</en_US>"
            "<ru_RU>tournamentPopUp.regStart=Начало регистрации:\r\n</ru_RU></locales>"));
        store.setLocale(QStringLiteral("en_US"));
        bura::tournament::TournamentActions actions;
        // The actions capture the fixture and only take notes; nothing answers them, so a tap
        // alone brings no new state to the view.
        actions.registration = [this](int id, bool on) { registrations.emplace_back(id, on); };
        actions.rejoin = [this] { ++rejoins; };
        actions.gotoLobby = [this] { ++lobbies; };
        view = std::make_shared<TournamentView>(store, actions);
        stage->addChild(view);
        // tap() aims by bounds on the stage, so the screen gets its size before any test uses it.
        view->resize(1280, 720, 0);
    }
    ~TournamentViewTest() override {
        // Takes the screen down first, while the store, the session and the bus it was used with
        // still exist.
        stage->removeChildren();
        view.reset();
        platform::Facade::getInstance().reset();
    }

    void tap(const platform::DisplayObject& target) {
        // Bounds are taken in stage coordinates, so the point is right although the layout is
        // turned. Press and release fall on the same point, the centre.
        const QPointF at = target.getBounds(stage.get()).center();
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    QString text(const platform::TextField* field) const {
        // A missing field becomes a readable text, so the comparison fails with a message instead
        // of crashing on a null pointer.
        return field ? field->text() : QStringLiteral("<none>");
    }
    QString value(TournamentInfo::Row row) const { return text(view->details()->row(row).value()); }
    // Indexes start at 0, so place(0) is the row for the first place.
    QString place(int i) const { return text(view->prizes()->place(i)); }
    QString prize(int i) const { return text(view->prizes()->prize(i)); }

    // Declared first, so it is there before the store, session, stage and view are built and is
    // destroyed after them.
    testing_support::ManualClock clock;
    link::ResourcesManager store{link::ResourceSettings::forModule(link::ModuleId::Bura)};
    std::shared_ptr<bura::UserSessionProxy> session = std::make_shared<bura::UserSessionProxy>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<TournamentView> view;
    // One entry for each tap that asked for a registration change: the tournament id, then true to
    // register or false to unregister.
    std::vector<std::pair<int, bool>> registrations;
    int rejoins = 0;
    int lobbies = 0;
};

// One view goes through all the cases in turn. Three pairs of state and registration enable the
// button here: 2 with 1 registers, 2 with 2 unregisters, and 4 with 3 rejoins. The other pairs
// must disable it.
TEST_F(TournamentViewTest, TheButtonFollowsTheStatesAndATapDoesWhatItShows) {
    using Taps = std::vector<std::pair<int, bool>>;
    // The last two fields are what a single tap must cause; a disabled case expects an empty list
    // and 0.
    struct Case {
        const char* name;
        int state;
        int registration;
        bool enabled;
        QString label;
        Taps registrations;
        int rejoins;
    };
    const QString reg = TournamentScreenState::REGISTER, unreg = TournamentScreenState::UNREGISTER,
                  rejoin = TournamentScreenState::REJOIN;
    // In order: a disabled case keeps the label of the case before it.
    const Case cases[] = {
        {"registration open, may register", 2, 1, true, reg, {{7, true}}, 0},
        {"registration open, registered", 2, 2, true, unreg, {{7, false}}, 0},
        {"registration open, no registration state", 2, 0, false, unreg, {}, 0},
        {"running, playing", 4, 3, true, rejoin, {}, 1},
        {"registration open, already playing", 2, 3, false, rejoin, {}, 0},
        {"running, registered", 4, 2, false, rejoin, {}, 0},
        {"running, may register", 4, 1, false, rejoin, {}, 0},
        {"finished", 5, 3, false, rejoin, {}, 0},
    };
    EXPECT_FALSE(view->buttonEnabled());  // no info yet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the taps of the case before, so the counts below belong to one tap.
        registrations.clear();
        rejoins = 0;
        view->updateView(info(c.state, c.registration));
        EXPECT_EQ(view->buttonEnabled(), c.enabled);
        EXPECT_DOUBLE_EQ(view->button()->alpha(), c.enabled ? 1.0 : TournamentView::kDisabledAlpha);
        EXPECT_EQ(view->button()->labelKey(), c.label);
        // Tapped in disabled cases too, to prove that the button is really dead and not merely
        // faded.
        tap(*view->button());
        EXPECT_EQ(registrations, c.registrations);
        EXPECT_EQ(rejoins, c.rejoins);
    }
}

TEST_F(TournamentViewTest, TheRegistrationReplysStateMovesTheButtonAtOnce) {
    view->updateView(info(2, 1));
    EXPECT_EQ(text(view->button()->label()), "Register");
    // No new info follows: the reply's state has to combine with the tournament state 2 that the
    // view already holds.
    view->setRegistrationState(2);
    EXPECT_EQ(view->button()->labelKey(), TournamentScreenState::UNREGISTER);
    EXPECT_EQ(text(view->button()->label()),
              TournamentScreenState::UNREGISTER);  // a key without a text shows the key
}

TEST_F(TournamentViewTest, DetailsShowTheTournamentRecordEachValueRightAfterItsCaption) {
    // Moves away from the defaults: GameType 2 selects the five-card text, "True" the
    // three-of-a-kind text, and the fee of 1.5 is appended to the buy-in of 10.
    view->updateView(info(4, 3, {{"GameType", 2}, {"ThreeOfAKind", "True"}, {"Fee", 1.5}}));
    EXPECT_EQ(value(TournamentInfo::RegStart), "2026-12-27 10:00");
    EXPECT_EQ(value(TournamentInfo::RegEnd), "2026-12-28 19:55");
    EXPECT_EQ(value(TournamentInfo::TournamentStart), "2026-12-28 20:00");
    EXPECT_EQ(value(TournamentInfo::MinPlayers), "4");
    EXPECT_EQ(value(TournamentInfo::MaxPlayers), "16");
    EXPECT_EQ(value(TournamentInfo::BuyIn), "10 + 1.5");
    EXPECT_EQ(value(TournamentInfo::Game), "Five cards");
    EXPECT_EQ(value(TournamentInfo::ThreeOfAKind), "Three of a kind ends the hand");
    EXPECT_EQ(text(view->details()->status()), "Running");
    // Relies on the rows being numbered from 0 up to RowCount, so a row added to the enum before
    // RowCount is checked as well.
    for (int r = 0; r < TournamentInfo::RowCount; ++r) {
        const auto& row = view->details()->row(static_cast<TournamentInfo::Row>(r));
        // Stops the test here, since the next check dereferences the caption.
        ASSERT_NE(row.caption(), nullptr);
        EXPECT_DOUBLE_EQ(row.value()->x(),
                         row.caption()->x() + row.caption()->width() + CaptionRow::kValueGap)
            << r;
    }
    // A new language re-places the value after its longer caption.
    const auto& regStart = view->details()->row(TournamentInfo::RegStart);
    const double before = regStart.value()->x();
    // No info is sent after the switch, so the view has to react to the language change by itself.
    store.setLocale(QStringLiteral("ru_RU"));
    EXPECT_EQ(text(regStart.caption()), "Начало регистрации:");
    EXPECT_DOUBLE_EQ(regStart.value()->x(),
                     regStart.caption()->x() + regStart.caption()->width() + CaptionRow::kValueGap);
    // The position formula would also hold if nothing had moved; this shows that the value did.
    EXPECT_NE(regStart.value()->x(), before);
}

TEST_F(TournamentViewTest, DetailsEdgeValues) {
    // The flag is compared with its case: "True" gave the noTurn text in the test above, while
    // "TRUE" gets gameSetting.turn.
    Json noStart = info(2, 1, {{"ThreeOfAKind", "TRUE"}});
    noStart["tournamentInfo"].erase("StartDate");
    view->updateView(noStart);
    EXPECT_EQ(value(TournamentInfo::TournamentStart), TournamentInfo::NO_START);
    EXPECT_EQ(value(TournamentInfo::BuyIn), "10");  // no fee
    // This key and the two below have no English text in the fixture, so the key itself is shown.
    EXPECT_EQ(value(TournamentInfo::Game), "gameSetting.3cards");
    EXPECT_EQ(value(TournamentInfo::ThreeOfAKind), "gameSetting.turn");
    EXPECT_EQ(text(view->details()->status()), "tournamentState.RegOpened");

    // An unknown state and missing counts keep what they showed.
    Json odd = info(9, 1);
    odd["tournamentInfo"].erase("MinPlayerCount");
    // Goes to the same view on purpose: the status and the minimum of 4 from the first info are
    // what must survive.
    view->updateView(odd);
    EXPECT_EQ(text(view->details()->status()), "tournamentState.RegOpened");
    EXPECT_EQ(value(TournamentInfo::MinPlayers), "4");
}

TEST_F(TournamentViewTest, EachPrizeListBlanksTheSixRowsBeforeItIsWritten) {
    Json seven = info(2, 1);
    // One prize more than there are rows: the count must say 7 while the rows show only the first
    // six.
    seven["priceInfo"] = prizes(7);
    view->updateView(seven);
    EXPECT_EQ(text(view->prizes()->row(TournamentPrice::PrizePlaces).value()), "7");
    EXPECT_EQ(text(view->prizes()->row(TournamentPrice::WholePrize).value()), "150");
    EXPECT_EQ(text(view->prizes()->row(TournamentPrice::Registered).value()), "9");
    for (int i = 0; i < TournamentPrice::kPlaceRows; ++i) {
        EXPECT_EQ(place(i), QString::number(i + 1));
        // The same integer division as in prizes(): 100, 50, 33, 25, 20 and 16.
        EXPECT_EQ(prize(i), QString::number(100 / (i + 1)));
    }
    Json two = info(2, 1);
    two["priceInfo"] = prizes(2);
    // Follows the list of seven on the same view, so rows three to six still hold old values that
    // must be cleared.
    view->updateView(two);
    EXPECT_EQ(place(1), "2");
    for (int i = 2; i < TournamentPrice::kPlaceRows; ++i) {
        EXPECT_EQ(place(i), "") << i;
        EXPECT_EQ(prize(i), "") << i;
    }
    // Without a list the places stay; the prizes stand in one column right of the places.
    view->updateView(info(2, 1));
    // The count also stays at that of the last list, 2, and does not fall to 0.
    EXPECT_EQ(text(view->prizes()->row(TournamentPrice::PrizePlaces).value()), "2");
    EXPECT_EQ(place(0), "1");
    EXPECT_GT(view->prizes()->prize(0)->x(),
              view->prizes()->place(0)->x() + view->prizes()->place(0)->width());
    // Compares a filled row with a blank one: the column must not shift with the width of its
    // texts.
    EXPECT_DOUBLE_EQ(view->prizes()->prize(0)->x(), view->prizes()->prize(5)->x());
}

TEST_F(TournamentViewTest, AnInfoWithoutItsTournamentRecordLeavesBothPanelsAsTheyWere) {
    Json first = info(2, 1);
    first["priceInfo"] = prizes(3);
    view->updateView(first);
    // Carries a prize list of one, which must be ignored as well: without the tournament record
    // the panels keep the three prizes of the first info.
    Json bare{{"tournamentID", 7}, {"registrationState", 2}, {"priceInfo", prizes(1)}};
    view->updateView(bare);
    EXPECT_EQ(text(view->prizes()->row(TournamentPrice::PrizePlaces).value()), "3");
    EXPECT_EQ(place(2), "3");
    EXPECT_EQ(value(TournamentInfo::MaxPlayers), "16");
    EXPECT_EQ(text(view->details()->status()), "tournamentState.RegOpened");
    EXPECT_FALSE(view->buttonEnabled());  // the current info has no tournament record
}

// Checks the pure mapping first, then the rows built from it. In these cases the state matters
// only for status 1: status 2 gives the winner text with state 0 as well as 6. Pairs without a
// meaning give an empty key and white.
TEST_F(TournamentViewTest, PlayersShowTheirStatusByStatusAndState) {
    struct Case {
        int status;
        int state;
        const char* key;
        // Written as 0xRRGGBB without alpha, so statusOf() must return its colours in the same
        // form to compare equal.
        QRgb colour;
    };
    const Case cases[] = {
        {2, 0, "tournamentPopUp.isWinner", 0x339900},
        {2, 6, "tournamentPopUp.isWinner", 0x339900},
        {3, 1, "tournamentPopUp.lost", 0x993300},
        {4, 1, "tournamentPopUp.cancelled", 0xCC9900},
        {1, 1, "tournamentPopUp.active", 0xCC9900},
        {1, 2, "tournamentPopUp.out", 0x993300},
        {1, 3, "tournamentPopUp.blocked", 0x993300},
        {1, 4, "tournamentPopUp.cancelled", 0x993300},
        {1, 5, "tournamentPopUp.waiting", 0xCC9900},
        {1, 6, "tournamentPopUp.playing", 0xCC9900},
        {1, 7, "", 0xFFFFFF},
        {7, 1, "", 0xFFFFFF},
        {0, 0, "", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "status " << c.status << ", state " << c.state);
        const UsersGridItem::Status s = UsersGridItem::statusOf(c.status, c.state);
        EXPECT_EQ(s.key, QLatin1String(c.key));
        EXPECT_EQ(s.colour, c.colour);
    }

    // Ann is complete. Bob has an unknown status, no prize and a Star that is not a number, which
    // must appear as it came.
    view->addPlayers({{{"Player", "ann"}, {"Status", 1}, {"State", 6}, {"Star", 1200}, {"Prize", 12.5}},
                      {{"Player", "bob"}, {"Status", 7}, {"State", 1}, {"Star", "x"}}});
    // Has to stop the test on failure, because the rows are indexed right after it.
    ASSERT_EQ(view->players()->rowCount(), 2);
    auto* ann = dynamic_cast<UsersGridItem*>(view->players()->gridItems()[0].get());
    auto* bob = dynamic_cast<UsersGridItem*>(view->players()->gridItems()[1].get());
    ASSERT_TRUE(ann && bob);
    // The lists stand in their own parentheses because the macro would otherwise split its
    // arguments at the commas inside the braces.
    EXPECT_EQ((QStringList{ann->cellText(0), ann->cellText(1), ann->cellText(2), ann->cellText(3)}),
              (QStringList{"ann", "Playing", "1200", "12.5"}));
    EXPECT_EQ(bob->cellText(1), "");
    EXPECT_EQ(bob->cellText(2), "x");
    // The small margin allows for rounding when a row is scaled.
    EXPECT_LE(ann->height(), UsersGridItem::kMaxHeight + 0.01);

    // An info's player list replaces the rows; an empty one empties the list.
    Json withPlayers = info(2, 1);
    withPlayers["tournamentPlayerView"] = Json::array({{{"Player", "cat"}, {"Status", 2}}});
    view->updateView(withPlayers);
    // One row, not three: the info's list took the place of ann and bob instead of being added to
    // them.
    ASSERT_EQ(view->players()->rowCount(), 1);
    view->addPlayers({});
    EXPECT_EQ(view->players()->rowCount(), 0);
}

TEST_F(TournamentViewTest, TablesListEveryRecordInOrder) {
    view->addTables({{{"TableId", 301}, {"Player1", "ann"}, {"Player2", "bob"}, {"WonPlayer", "ann"}},
                     {{"TableId", 302}, {"Player1", "cat"}, {"Player2", "dan"}}});
    ASSERT_EQ(view->tables()->rowCount(), 2);
    // The second row is the telling one: it proves the order, and its record has no WonPlayer,
    // which must give an empty cell.
    auto* second = dynamic_cast<bura::tournament::TablesGridItem*>(view->tables()->gridItems()[1].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(
        (QStringList{second->cellText(0), second->cellText(1), second->cellText(2), second->cellText(3)}),
        (QStringList{"302", "cat", "dan", ""}));
}

TEST_F(TournamentViewTest, TabsShowOnePanelAndTheGameTabAndBackButtonReturnToTheLobby) {
    // Reads the panels in the order of their tabs, so index i is the panel that tab i must open.
    const auto shown = [this] {
        return std::vector<bool>{view->details()->visible(), view->prizes()->visible(),
                                 view->tables()->visible(), view->players()->visible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    // Starts away from the tab open at first and returns to it last, so each tap has to change the
    // visible panel.
    for (int tab : {3, 1, 2, 0}) {
        SCOPED_TRACE(tab);
        tap(*view->detailTabs()->getTab(tab));
        std::vector<bool> expected(4, false);
        expected[static_cast<std::size_t>(tab)] = true;
        EXPECT_EQ(shown(), expected);
    }
    tap(*view->screenTabs()->getTab(1));
    // Tapping the tournament's own tab must not leave the screen; only tab 0 does.
    EXPECT_EQ(lobbies, 0);
    tap(*view->screenTabs()->getTab(0));
    EXPECT_EQ(lobbies, 1);
    view->updateView(info(2, 1));
    // The lobby tab was tapped last, so this checks that an arriving info makes the tournament tab
    // the chosen one again.
    EXPECT_EQ(view->screenTabs()->chosenID(), 1);
    tap(*view->header()->backButton());
    // The count runs on from the tab's 1: the back button calls the same action.
    EXPECT_EQ(lobbies, 2);
}

// The screen's later requests ask for the tournament; only the rejoin takes the player's table.
TEST_F(TournamentViewTest, AnInfosTableIdBecomesTheRejoinTableAndTheTournamentIdStays) {
    Json playing = info(4, 3);
    // Sent as a number beside the tournament record and kept in the session as the text "301".
    playing["tableID"] = 301;
    view->updateView(playing);
    EXPECT_EQ(session->rejoinTableID, "301");
    EXPECT_EQ(session->tableID, "7");
    // This info has no tableID, so the rejoin table must stay instead of being cleared.
    view->updateView(info(4, 3));
    EXPECT_EQ(session->rejoinTableID, "301");
}

TEST_F(TournamentViewTest, TheTurnedLayoutStacksHeaderTabsButtonAndPanelsOnTheStage) {
    // The second size is much lower and has another aspect ratio, and the same view is laid out
    // again for it.
    for (const QSizeF size : {QSizeF(1280, 720), QSizeF(844, 390)}) {
        SCOPED_TRACE(size.width());
        view->resize(size.width(), size.height(), 0);
        const QRectF stageRect(0, 0, size.width(), size.height());
        const QRectF header = view->header()->getBounds(stage.get());
        const QRectF tabs = view->screenTabs()->getBounds(stage.get());
        const QRectF button = view->button()->getBounds(stage.get());
        const QRectF details = view->details()->getBounds(stage.get());
        // Turned by -90 degrees: the design's top runs along the stage's left edge.
        EXPECT_NEAR(header.left(), 0, 1);
        // The checks follow the stage from left to right: header, tabs, button, panel. One pixel
        // of overlap is allowed between header and tabs for rounding.
        EXPECT_LT(header.right(), tabs.left() + 1);
        EXPECT_LT(tabs.right(), button.left());
        EXPECT_LT(button.right(), details.left());
        EXPECT_NEAR(details.height(), size.height(), 1);  // the panel spans the design's width
        for (const QRectF& r : {header, tabs, button})
            EXPECT_TRUE(stageRect.adjusted(-1, -1, 1, 1).contains(r));
        // The title, at the module's text size, keeps its share of the bar on the narrow screen too.
        const platform::TextField& title = *view->header()->title();
        EXPECT_EQ(title.defaultTextFormat().size, bura::KitSettings::kHeaderTitleSize);
        // The title is turned with the layout, so its width on the stage is the height of its text
        // line, expected to be 0.8 of the bar.
        EXPECT_NEAR(title.getBounds(stage.get()).width(), view->header()->barHeight() * 0.8, 1.5);
    }
    // Optional picture for looking at the screen by eye: it is drawn only if the variable is set,
    // and its value is the path of the image. Nothing is checked here.
    if (qEnvironmentVariableIsSet("BURA_TOURNAMENT_PNG")) {
        // The loop ended on the small size, so the full one is restored before drawing.
        view->resize(1280, 720, 0);
        Json full = info(2, 1);
        full["priceInfo"] = prizes(3);
        view->updateView(full);
        stage->renderToImage().save(qEnvironmentVariable("BURA_TOURNAMENT_PNG"));
    }
}

}  // namespace
