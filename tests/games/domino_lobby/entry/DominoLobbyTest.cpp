/*
 * Runs the whole lobby module on a stage against fake sockets, a fake web loader and a manual
 * clock, from its first display to its removal. The usual path is firstInit with the launcher's
 * variables, then adding the module to the stage, then advancing the clock by 500 ms, after which
 * the model, mediator, screen and first socket exist. Server replies are then fed in through the
 * session fixture, and a recording screen shows what the mediator passes on. The last tests drive
 * the promotion loader and the blocked-window notice directly, without showing the module.
 */
#include "games/domino_lobby/connection/DomLobbySessionFixture.h"

#include "games/domino_lobby/commands/CommandOfStartUp.h"
#include "games/domino_lobby/controller/ControllerOfTables.h"
#include "games/domino_lobby/controller/RowBodies.h"
#include "games/domino_lobby/entry/DominoLobby.h"
#include "games/domino_lobby/extra/Promotion.h"
#include "games/domino_lobby/mediator/LobbyScreen.h"
#include "games/domino_lobby/mediator/MediatorOfApplication.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"
#include "support/FakeHttpLoader.h"

namespace {

using domlobby::Config;
using domlobby::MessageBoxModel;
using domlobby::MediatorOfApplication;
using N = domlobby::Notifications;
using link::Json;

// Lang and language differ on purpose, so a test can tell which one is used. The space in the user
// name shows whether it is encoded in a web address.
launcher::Flashvars flashvars() {
    return {{"UserName", "ana lee"},
            {"SessionKey", domlobbytest::kDashedKey},
            {"GameServerIP", "10.0.0.5"},
            {"Lang", "ru_RU"},
            {"language", "en_US"},
            {"yOffset", "100"},
            {"PromotionServiceURL", "https://promo.test:8443"}};
}

// A lobby screen that records what the mediator hands it.
class RecordingScreen : public domlobby::LobbyScreen {
public:
    // One entry per call, in order, so tests can compare the sequence. Entries with numbers carry
    // a row count or an id, and flags print as 1 or 0: "buttons 5 0" means tournament 5, not
    // visible.
    QStringList calls;
    double width = 0;
    double height = 0;
    void updateTablesGrid(const std::vector<Json>& rows, int page) override {
        calls << QStringLiteral("tables %1 page %2").arg(rows.size()).arg(page);
    }
    void addRowToGrid(const Json&) override { calls << "addRow"; }
    void updateTable(const Json&) override { calls << "updateTable"; }
    void newTournamentTables(const std::vector<Json>& rows) override {
        calls << QStringLiteral("tournaments %1").arg(rows.size());
    }
    void addTournamentRows(const std::vector<Json>&) override { calls << "addTournamentRows"; }
    void removeTournamentRow(int id) override { calls << QStringLiteral("removeTournament %1").arg(id); }
    void invalidateTournamentRow(const Json&) override { calls << "invalidateTournament"; }
    void newSaGTables(const std::vector<Json>& rows) override { calls << QStringLiteral("sag %1").arg(rows.size()); }
    void addSaGRows(const std::vector<Json>&) override { calls << "addSaG"; }
    void removeSaGRow(int) override { calls << "removeSaG"; }
    void invalidateSaGRow(const Json&) override { calls << "invalidateSaG"; }
    void resetTournamentChosenRow() override { calls << "resetChosen"; }
    void openTournamentDetails() override { calls << "openDetails"; }
    void updateTournamentDetails(const Json&) override { calls << "updateDetails"; }
    void tournamentDetailsToggleRegButton() override { calls << "toggleReg"; }
    void tournamentDetailsToggleButtonTo(const domlobby::ToggleBody& b) override {
        calls << QStringLiteral("buttons %1 %2").arg(b.tournamentId).arg(b.visible);
    }
    void tournamentDetailsToggleRefButtonTo(const domlobby::ToggleBody& b) override {
        calls << QStringLiteral("refresh %1 %2").arg(b.tournamentId).arg(b.visible);
    }
    void tournamentDetailsPopupAddPlayers(const Json&) override { calls << "players"; }
    void tournamentDetailsPopupAddOrRemoveUser(const Json&) override { calls << "addUser"; }
    void tournamentDetailsPopupUpdateTournamentInfo(const Json&) override { calls << "info"; }
    // Sizes are kept apart from calls, so a layout pass does not disturb the expected call lists.
    void resize(double w, double h) override {
        width = w;
        height = h;
    }
};

// One lobby on a stage of its own, against fake sockets and a fake web loader on the manual
// clock, with a recording screen.
class DominoLobbyTest : public domlobbytest::DomLobbySessionFixture {
protected:
    DominoLobbyTest() {
        Config::instance().reset();
        // The factory must be in place before the start delay runs out, as the screen is made
        // then. It captures this fixture, so the destructor has to take it away again.
        MediatorOfApplication::setScreenFactory([this](platform::DisplayObject*) {
            auto made = std::make_unique<RecordingScreen>();
            // The caller of the factory owns the screen. This is a plain pointer for looking at
            // it, valid only while that owner keeps the screen, and null until the first start.
            screen = made.get();
            ++screensMade;
            return made;
        });
        stage.setSize(1280, 720);
    }
    ~DominoLobbyTest() override {
        // The module leaves the stage while both still exist, so its own closing work runs before
        // the shared objects below are torn down. A test may have removed it already, hence the
        // check.
        if (module->stage()) stage.removeChild(module.get());
        MediatorOfApplication::setScreenFactory(nullptr);
        domlobby::ControllerOfTables::instance().promotion(nullptr, nullptr);
        // The mediator follows this stage: it goes first.
        platform::Facade::getInstance().reset();
        // Config outlives the test, while the stage is a member that is destroyed right after this
        // body, so the pointer must not stay behind.
        Config::instance().stage = nullptr;
    }
    bool connecting() const { return sockets.created() > 0; }

    testing_support::FakeHttpLoader web;
    platform::Stage stage;
    // Declared after the stage and so destroyed before it.
    std::shared_ptr<domlobby::DominoLobby> module = std::make_shared<domlobby::DominoLobby>();
    RecordingScreen* screen = nullptr;
    int screensMade = 0;
};

TEST_F(DominoLobbyTest, TheFirstDisplayStartsUpAndConnectsHalfASecondLater) {
    module->firstInit(flashvars());
    // The value comes from language; Lang held ru_RU.
    EXPECT_EQ(Config::instance().LANG, "en_US");
    stage.addChild(module);
    EXPECT_EQ(link::GameResourcesManager::instance(link::ModuleId::DominoLobby).locale(), "en_US");
    // The 499 and 1 ms steps pin the delay at exactly 500 ms. Until then there is neither a socket
    // nor a mediator.
    clock.advance(499);
    EXPECT_FALSE(connecting());
    EXPECT_FALSE(platform::Facade::getInstance().hasMediator(MediatorOfApplication::NAME));
    clock.advance(1);
    ASSERT_EQ(sockets.created(), 1);
    EXPECT_EQ(socketAt(0).connectRequests().at(0).host, "10.0.0.5");
    EXPECT_TRUE(platform::Facade::getInstance().hasProxy(domlobby::ModelOfLobby::NAME));
    EXPECT_TRUE(platform::Facade::getInstance().hasMediator(MediatorOfApplication::NAME));
    EXPECT_TRUE(Config::instance().windowVersion.endsWith(" Application version: 1.0.0.9"));
    // The screen takes the display less the launcher's side bar.
    ASSERT_NE(screen, nullptr);
    // 1280 less 100 gives 1180, and after the stage changes size 844 less 100 gives 744. The
    // height is passed on unchanged, and the screen follows later size changes without a restart.
    EXPECT_EQ(screen->width, 1180);
    EXPECT_EQ(screen->height, 720);
    stage.setSize(844, 390);
    EXPECT_EQ(screen->width, 744);
    EXPECT_EQ(screen->height, 390);
}

TEST_F(DominoLobbyTest, ALobbyHiddenWithinItsStartDelayNeverConnects) {
    module->firstInit(flashvars());
    stage.addChild(module);
    // The module is removed 300 ms into the 500 ms delay. The long wait afterwards would reveal a
    // start that was still pending.
    clock.advance(300);
    stage.removeChild(module.get());
    clock.advance(5000);
    EXPECT_FALSE(connecting());

    // Shown again: the start runs anew, and the model and screen of the first start stay.
    module->initialize(flashvars());
    stage.addChild(module);
    clock.advance(500);
    // One socket in total, so the interrupted start made none.
    EXPECT_EQ(sockets.created(), 1);
    const auto model = platform::Facade::getInstance().retrieveProxy<domlobby::ModelOfLobby>(domlobby::ModelOfLobby::NAME);
    stage.removeChild(module.get());
    module->initialize(flashvars());
    stage.addChild(module);
    clock.advance(500);
    // The pointers themselves are compared, so a newly made model would fail even if its contents
    // were equal. The screen count checks the same for the screen.
    EXPECT_EQ(platform::Facade::getInstance().retrieveProxy<domlobby::ModelOfLobby>(domlobby::ModelOfLobby::NAME), model);
    EXPECT_EQ(screensMade, 1);
}

TEST_F(DominoLobbyTest, LeavingTheDisplayClosesTheLinksAndHidesTheMessageBox) {
    module->firstInit(flashvars());
    stage.addChild(module);
    clock.advance(500);
    initSocket(0);
    MessageBoxModel::instance().showMessage(QStringLiteral("words.invalidRequest"), true);
    stage.removeChild(module.get());
    EXPECT_FALSE(MessageBoxModel::instance().visible());
    EXPECT_GE(socketAt(0).closeCount(), 1);

    // The box is opened again while the module is off the display, to show that initialize hides
    // it too and not only the removal.
    MessageBoxModel::instance().showMessage(QStringLiteral("words.invalidRequest"), true);
    module->initialize(flashvars());
    EXPECT_FALSE(MessageBoxModel::instance().visible());
}

TEST_F(DominoLobbyTest, TheMediatorHandsTheListsToTheScreenAndAsksForDetailsOnADoubleClick) {
    module->firstInit(flashvars());
    stage.addChild(module);
    clock.advance(500);
    initSocket(0);
    logIn(0);
    sent(0);
    ASSERT_NE(screen, nullptr);
    // Starting and logging in may already have called the screen, so the log is emptied before the
    // replies under test.
    screen->calls.clear();
    reply(0, 4, 0, Json({{"2", Json::array({{{"PlayerOne", "bob"}, {"RowInfo", {{"TableId", 7}, {"RowId", 70}}}}})}}));
    reply(0, 105, 0,
          Json({{"147", Json::array({{{"TournamentId", 5}, {"Status", "RegistrationOpened"}, {"Type", "Regular"}},
                                     {{"TournamentId", 6}, {"Status", "Active"}, {"Type", "SitAndGo"}}})}}));
    event(0, 101, Json({{"145", {{"TournamentId", 5}, {"Status", "Active"}, {"Type", "Regular"}}}}));
    // The table reply gives the first entry. The tournament reply holds one row of each kind,
    // giving "sag 1" and then "tournaments 1". The event then takes tournament 5 from
    // RegistrationOpened to Active, which updates its row, hides its register button and shows its
    // refresh button.
    EXPECT_EQ(screen->calls, (QStringList{"tables 1 page 0", "sag 1", "tournaments 1", "invalidateTournament",
                                          "buttons 5 0", "refresh 5 1"}));

    platform::Facade::getInstance().sendNotification(N::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED,
                                                     Json({{"id", 0}, {"rowId", 5}}));
    // The 5 sent under "143" comes from rowId; the id of 0 is not used.
    EXPECT_EQ(lastSent(0, 104).parameters, Json({{"143", 5}, {"1", 1}}));
    platform::TraceCapture trace;
    // A bare number has no rowId, so no request goes out and only a trace line tells of it.
    platform::Facade::getInstance().sendNotification(N::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED, 5);
    EXPECT_TRUE(sentCodes(0).empty());
    EXPECT_TRUE(trace.contains("without its row id"));

    screen->calls.clear();
    reply(0, 104, 0, Json({{"146", {{"Tournamentid", 5}}}}));
    // The details view is opened before it is filled, and only once the reply is in, not on the
    // double click.
    EXPECT_EQ(screen->calls, (QStringList{"openDetails", "updateDetails"}));
}

TEST_F(DominoLobbyTest, ThePlayersOwnClosedTableAsksThePromotionServiceTwice) {
    web.serve(QStringLiteral("/PromotionService.svc/pox/GetCurrentLeadersBoard"), R"({"Leaders": [{"Name": "bob"}]})");
    web.serve(QStringLiteral("/PromotionService.svc/pox/GetUserPoint"), R"({"Points": 12})");
    auto promotions = testing_support::NotificationRecorder::listen({N::UPDATE_PROMOTIONS, N::UPDATE_PROMOTION_POINTS}, QStringLiteral("promotions"));
    module->firstInit(flashvars());
    stage.addChild(module);
    clock.advance(500);
    // PlayerOne equals the UserName in flashvars(), which makes this the player's own table. It
    // must be listed as open before it can be seen to close.
    const Json own = {{"PlayerOne", "ana lee"}, {"RowInfo", {{"TableId", 7}, {"RowId", 70}, {"Status", false}}}};
    domlobby::ControllerOfTables::instance().parseTable(Json::array({own}));
    Json closed = own;
    // Status going from false to true is what marks the table as closed and sets off the two
    // requests, one for the leaders and one for the points.
    closed["RowInfo"]["Status"] = true;
    domlobby::ControllerOfTables::instance().invalidateRow(closed);
    EXPECT_EQ(web.requestCount(QStringLiteral("/PromotionService.svc/pox/GetCurrentLeadersBoard")), 1);
    EXPECT_EQ(web.requestCount(QStringLiteral("/PromotionService.svc/pox/GetUserPoint")), 1);
    // The fully encoded form is compared because the space in "ana lee" has to travel as %20.
    EXPECT_EQ(web.lastRequest(QStringLiteral("/PromotionService.svc/pox/GetUserPoint")).url.query(QUrl::FullyEncoded),
              "gameId=1&username=ana%20lee");
    // The fake loader holds its replies until this call, so the request counts above were taken
    // before an answer arrived.
    web.deliver();
    ASSERT_EQ(promotions->names(), (QStringList{N::UPDATE_PROMOTIONS, N::UPDATE_PROMOTION_POINTS}));
    EXPECT_EQ(promotions->body<Json>(0)["Leaders"][0]["Name"], "bob");
    EXPECT_EQ(promotions->body<Json>(1)["Points"], 12);
}

TEST_F(DominoLobbyTest, AFailedOrUnreadablePromotionPostsNothing) {
    auto promotions = testing_support::NotificationRecorder::listen({N::UPDATE_PROMOTIONS}, QStringLiteral("promotions"));
    web.serve(QStringLiteral("/bad"), "<html>");
    web.fail(QStringLiteral("/down"));
    platform::TraceCapture trace;
    domlobby::Promotion::loadOnce(QStringLiteral("https://promo.test/bad"), N::UPDATE_PROMOTIONS);
    domlobby::Promotion::loadOnce(QStringLiteral("https://promo.test/down"), N::UPDATE_PROMOTIONS);
    // An address without a host counts as a failure like the other two, which makes three trace
    // lines: an unreadable body, a failed load and this one.
    domlobby::Promotion::loadOnce(QStringLiteral("/PromotionService.svc/pox/GetLeadersBoard"), N::UPDATE_PROMOTIONS);
    web.deliver();
    EXPECT_TRUE(promotions->received.empty());
    EXPECT_EQ(trace.lines().filter("COULDN'T GET PROMOTIONS:").size(), 3);
    // The size limit has to be handed to the loader with the request.
    EXPECT_EQ(web.lastRequest(QStringLiteral("/bad")).maxBodyBytes, domlobby::Promotion::MAX_REPLY_BYTES);
}

TEST_F(DominoLobbyTest, APollerLoadsOneIntervalAfterEachReplyUntilStopped) {
    auto boards = testing_support::NotificationRecorder::listen({N::UPDATE_PROMOTIONS}, QStringLiteral("promotions"));
    const QString path = QStringLiteral("/PromotionService.svc/pox/GetLeadersBoard");
    web.serve(path, R"({"Leaders": []})");
    domlobby::Promotion poller;
    platform::TraceCapture trace;
    // Without init there is no address or interval, so start refuses, leaves a trace line and
    // loads nothing.
    EXPECT_FALSE(poller.start());
    EXPECT_TRUE(trace.contains("Init method must be called before start!!!"));
    EXPECT_EQ(web.requestCount(path), 0);

    poller.init(QStringLiteral("https://promo.test") + path + QStringLiteral("?gameId=3"), 30000, N::UPDATE_PROMOTIONS);
    EXPECT_TRUE(poller.start());
    EXPECT_TRUE(poller.start());  // already started: no second load
    EXPECT_EQ(web.requestCount(path), 1);
    web.deliver();
    EXPECT_EQ(boards->received.size(), 1u);
    // The first load happens at once on start. The next is due a full 30000 ms after the reply, so
    // 29999 ms is still too early and one more brings the second request.
    clock.advance(29999);
    EXPECT_EQ(web.requestCount(path), 1);
    clock.advance(1);
    EXPECT_EQ(web.requestCount(path), 2);

    // A failure keeps polling; stop ends it, the request under way included.
    web.fail(path);
    // The second request is the one that fails here. Nothing is posted, yet the third still goes
    // out one interval later.
    web.deliver();
    EXPECT_EQ(boards->received.size(), 1u);
    EXPECT_TRUE(trace.contains("Loading promotions failed"));
    clock.advance(30000);
    EXPECT_EQ(web.requestCount(path), 3);
    poller.stop();
    // The third request was under way when stop was called, so its answer must not be posted. The
    // 90000 ms that follow cover three intervals, in which a poller still running would load
    // again.
    web.deliver();
    clock.advance(90000);
    EXPECT_EQ(web.requestCount(path), 3);
    EXPECT_EQ(boards->received.size(), 1u);
}

TEST_F(DominoLobbyTest, AHostPagesBlockedWindowIsPostedWithItsLink) {
    auto blocked = testing_support::NotificationRecorder::listen({N::ACTION_OPEN_POPUP_IS_BLOCKED}, QStringLiteral("b"));
    // Called as a static function with no module on the stage, so the notice depends on the bus
    // alone.
    domlobby::DominoLobby::reOpen(QStringLiteral("game.html?TableId=5"));
    ASSERT_EQ(blocked->received.size(), 1u);
    // The body must be a QString. Any other type makes any_cast throw, which fails the test.
    EXPECT_EQ(std::any_cast<QString>(blocked->received[0].second), "game.html?TableId=5");
}

}  // namespace
