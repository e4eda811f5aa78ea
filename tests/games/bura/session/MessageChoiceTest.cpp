/*
 * Checks what the message box shows for a window type, error code and switch flag, and what
 * leaving a form or filtering tournaments sends. The tests set windowType and isViewChange
 * directly, or reach a state through login and join replies, then call the static managers and
 * read the recording views. View calls land in one log of strings, so a test clears it before the
 * step it measures. h.sent() returns what went out since its last call, so a bare h.sent()
 * discards earlier requests. Delayed forms appear once the fake clock is advanced.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/notify.h"
#include "games/bura/support/BuraHarness.h"

namespace bura::testing {
namespace {

class MessageChoiceTest : public ::testing::Test {
protected:
    BuraHarness h;
};

TEST_F(MessageChoiceTest, ErrorsShowByWindowTypeAndTheSwitchFlag) {
    struct Case {
        int windowType;
        int code;
        bool viewChange;
        const char* shown;  // the box's last call; "" for nothing
    };
    // The same code can differ by window and flag: 30 says nothing in GAME but shows
    // errors.incorrectLimit in GAME_REJOIN and, with no switch under way, in LOBBY. The flag does
    // not silence everything: code 3 in GAME still shows its text during a switch, while code 6
    // does not.
    const Case cases[] = {
        {Config::GAME, 0, false, ""},  // nothing offline to end
        {Config::TOURNAMENT, 31, true, "box.hide"},
        {Config::GAME, 3, true, "box.text errors.InsuficientBalance ok"},
        {Config::GAME, 32, false, "box.text errors.tableisnotPresent ok"},
        {Config::GAME, 6, false, "box.text errors.UserIsAlreadyLogedIn"},
        {Config::GAME, 6, true, ""},
        {Config::GAME, 30, false, ""},
        {Config::GAME, 50, false, ""},
        {Config::TOURNAMENT, -1, true, "box.text errors.conOffline ok"},
        {Config::GAME_REJOIN, 50, true, "box.text errors.tournamentDetailAlreadyOpened ok"},
        {Config::GAME_REJOIN, 30, false, "box.text errors.incorrectLimit ok"},
        {Config::LOBBY, 30, false, "box.text errors.incorrectLimit ok"},
        {Config::LOBBY, 30, true, ""},
        {Config::LOBBY, 50, false, ""},
        {Config::TOURNAMENT_WINDOW, 50, false, ""},
        {Config::TOURNAMENT_WINDOW, 38, false, "box.text errors.tournamentIsNotPresent ok"},
        {Config::GAME, 51, false, "box.text errors.UnknownError ok"},
        {Config::GAME, 400, false, "box.text errors.UnknownError ok"},
        {Config::GAME, -7, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window type " << c.windowType << ", code " << c.code);
        // Neighbouring rows expect the same text, so the box is closed first or the second would
        // count as already standing. The log is cleared after that, so nothing the closing records
        // can pass for the row's last call.
        MessageBoxManager::hideMessage();
        h.views.log->clear();
        h.session()->windowType = c.windowType;
        h.game()->isViewChange = c.viewChange;
        MessageBoxManager::showErrorMessage(c.code);
        // The match is exact, so the trailing "ok" is checked too: code 3 has it and code 6 has
        // not.
        EXPECT_EQ(h.views.log->last("box."), QString::fromLatin1(c.shown));
        // The orientation must follow the window type even when no text appears: the
        // TOURNAMENT_WINDOW row right after the last LOBBY row shows nothing, yet has to find
        // vertical false again.
        EXPECT_EQ(h.views.box->vertical, c.windowType == Config::LOBBY);
    }
}

TEST_F(MessageChoiceTest, TheErrorTableKeysAndClosableFlags) {
    EXPECT_EQ(MessageBoxManager::parseErrors(-1), "errors.conOffline");
    EXPECT_EQ(MessageBoxManager::parseErrors(55), "errors.impossibleAction");
    EXPECT_TRUE(MessageBoxManager::parseErrors(51).isEmpty());
    EXPECT_TRUE(MessageBoxManager::parseErrors(0).isEmpty());
    EXPECT_TRUE(MessageBoxManager::canClose(3));
    EXPECT_FALSE(MessageBoxManager::canClose(31));
    EXPECT_FALSE(MessageBoxManager::canClose(56));
    int keyed = 0;
    // The sweep covers 66 codes, -5 to 60, of which 55 have a key. The other 11 include 0 and 51,
    // so adding or dropping a single entry changes the count.
    for (int code = -5; code <= 60; ++code) keyed += MessageBoxManager::parseErrors(code).isEmpty() ? 0 : 1;
    EXPECT_EQ(keyed, 55);
}

TEST_F(MessageChoiceTest, TextMessagesWaitOutASwitchAndTheWaitingFormNeedsNoRival) {
    h.game()->isViewChange = true;
    MessageBoxManager::showTextMessage(QStringLiteral("errors.userLeft"));
    EXPECT_TRUE(h.views.log->calls.isEmpty());
    // With the flag down, the missing form below can only be due to the rival's name.
    h.game()->isViewChange = false;

    MessageBoxManager::showWaitingPlayer();
    // The name is set after the call but before the clock moves, so the form is held back only if
    // the name is read when the delayed check runs, not when it is scheduled.
    h.game()->player2Name = QStringLiteral("bob");
    h.clock.advance(1000);
    EXPECT_TRUE(h.views.log->with("box.waiting").isEmpty());
    h.game()->player2Name.clear();
    MessageBoxManager::showWaitingPlayer();
    h.clock.advance(1000);
    EXPECT_EQ(h.views.log->last("box."), "box.waiting");
}

TEST_F(MessageChoiceTest, ASwitchEmptiesTheWaitListAndForgetsTheRivalsLeaving) {
    MessageBoxManager::showOfferList(Json{{"UserName", "carl"}});
    h.game()->isUserLeft = true;
    MessageBoxManager::showWaitingPlayer();
    // The switch has to come while the waiting check is still pending. The later 1000 ms is the
    // same delay that brings up the form when no switch intervenes.
    WindowManager::joinTable();
    EXPECT_TRUE(h.views.box->waitList.isEmpty());
    EXPECT_FALSE(h.game()->isUserLeft);
    EXPECT_TRUE(h.game()->isViewChange);
    h.clock.advance(1000);
    EXPECT_TRUE(h.views.log->with("box.waiting").isEmpty())
        << "the join's pending check went with the switch";
}

// Leaving from a waiting form takes the wait back (request 54 with the table); leaving from
// anything else sends nothing more.
TEST_F(MessageChoiceTest, LeavingTheWaitingFormCancelsTheWait) {
    h.connectAll();
    h.sent();
    h.reply(1, 0);
    h.sent();
    h.reply(23, 0, Json{{"9", 10}, {"4", 0.5}, {"31", 63}});
    h.clock.advance(1000);
    ASSERT_EQ(h.views.log->last("box."), "box.waiting");
    WindowManager::gotoLobby();
    // The sent list is read before bringUp, so it holds only what leaving produced and no login
    // from the lobby's new links.
    const auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 54);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the comma.
    EXPECT_EQ(out[0].fields, (Json{{"31", 63}}));

    h.bringUp();
    // The table window opened one socket and the lobby adds two, tournament link first, so the
    // last index is 2.
    const int fresh = static_cast<int>(h.sockets.sockets().size()) - 1;  // the lobby's game link
    h.reply(1, 0, Json::object(), fresh);
    h.sent(fresh);
    MessageBoxManager::showTextMessage(QStringLiteral("errors.userLeft"));
    WindowManager::gotoLobby();
    // Only 54 is ruled out; other requests, or none, are accepted.
    for (const Sent& s : h.sent(fresh)) EXPECT_NE(s.code, 54);
}

TEST_F(MessageChoiceTest, NotificationSetsAndTheirRelays) {
    EXPECT_EQ(notify::globalEvents().size(), 4);
    EXPECT_EQ(notify::tableEvents().size(), 46);
    EXPECT_EQ(notify::lobbyEvents().size(), 12);
    // The three sets add up to 62, so this list of 64 distinct names has at least two that none of
    // them holds. Comparing its size with that of a QSet is what rules out duplicates.
    const QStringList all = notify::notificationEvents();
    EXPECT_EQ(all.size(), 64);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 64);
    for (const QString& name : all)
        EXPECT_TRUE(name.startsWith(QLatin1String("bura."))) << name.toStdString();

    // A global name and "bura.joinToTable" reach both commands, the table command first.
    auto relays = testing_support::NotificationRecorder::listen(
        {QStringLiteral("Bura.tableCommand"), QStringLiteral("Bura.lobbyCommand")}, QStringLiteral("relays"));
    platform::Facade& bus = platform::Facade::getInstance();
    bus.sendNotification(notify::JOIN_TO_TABLE);
    bus.sendNotification(notify::UPDATE_BALLANCE);
    bus.sendNotification(notify::JOINED_GAME);
    bus.sendNotification(notify::GAME_OFFER, Json{{"UserName", "carl"}});
    // Four notifications give five commands, because the number of relays depends on the name. The
    // list comparison fixes their order as well as their count.
    EXPECT_EQ(relays->names(), (QStringList{"Bura.tableCommand", "Bura.lobbyCommand", "Bura.tableCommand",
                                            "Bura.lobbyCommand", "Bura.lobbyCommand"}));
    EXPECT_EQ(h.views.box->waitList, QStringList{"carl"});
}

TEST_F(MessageChoiceTest, TheTableScreenCentresTheBoxOverTheTableArea) {
    Access::gameMediator()->showTable();
    EXPECT_TRUE(h.views.table->viewActive());
    EXPECT_FALSE(h.views.lobby->viewActive());
    EXPECT_EQ(h.views.box->centredWidth, 1500);
}

TEST_F(MessageChoiceTest, TournamentFilterRequests) {
    struct Case {
        const char* type;
        const char* overrideType;
        Json expected;  // 118, 119, 117, 123, 109, 127
    };
    // Every row passes four true flags, yet freeRoll, all and all2 carry four -1 in field 109
    // while the rest carry 5, 6, 2, 3. The filter row shows the override at work: field 119
    // becomes 2 as for freeRoll, but the states stay.
    const Json none = Json::array({-1, -1, -1, -1});
    const Json states = Json::array({5, 6, 2, 3});
    const Case cases[] = {
        {"freeRoll", "", Json::array({-1, 2, -1, -1, none, -1})},
        {"all", "", Json::array({1, 1, -1, -1, none, -1})},
        {"all2", "", Json::array({-1, -1, -1, -1, none, 1})},
        {"sitAndGoF", "", Json::array({-1, -1, -1, 1, states, -1})},
        {"filter", "freeRoll", Json::array({-1, 2, -1, -1, states, -1})},
        {"other", "", Json::array({-1, -1, -1, -1, states, -1})},
    };
    // The window type must be set before connecting, since it decides which links are opened. Both
    // logins are then answered and link 0 drained, so each filter below finds exactly its own
    // request.
    h.session()->windowType = Config::LOBBY;
    h.connectAll();
    h.reply(1, 0, Json::object(), 0);
    h.reply(1, 0, Json::object(), 1);
    h.sent(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MessageManager::tournamentFilter(QString::fromLatin1(c.type), true, true, true, true,
                                         QString::fromLatin1(c.overrideType));
        const auto out = h.sent(0);  // the tournament link
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].code, 48);
        const Json& f = out[0].fields;
        EXPECT_EQ(Json::array({f["118"], f["119"], f["117"], f["123"], f["109"], f["127"]}), c.expected);
    }
}

}  // namespace
}  // namespace bura::testing
