#include <gtest/gtest.h>

#include "games/bura/game/GameManager/TournamentManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/model/LobbyProxy.h"
#include "games/bura/support/BuraHarness.h"

namespace bura::testing {
namespace {

// The tournament window logged in on its one link (the tournament server) with operator 5; the
// info, players and tables requests read.
class TournamentTest : public ::testing::Test {
protected:
    TournamentTest() {
        h.session()->windowType = Config::TOURNAMENT_WINDOW;
        h.session()->tableID = QStringLiteral("7");
        h.connectAll();
        h.sent();
        h.reply(1, 0, Json{{"27", 5}});
        h.sent();
        h.views.log->clear();
    }
    BuraHarness h;
};

TEST_F(TournamentTest, TheInfoReplyShowsTheScreenAndHandsItTheInfoAsTheInvalidateEventDoes) {
    h.reply(41, 0, Json{{"88", 7}, {"103", 1}, {"95", {{"State", 2}}}});
    ASSERT_EQ(h.views.tournament->infos.size(), 1u);
    EXPECT_EQ(h.views.tournament->infos[0]["registrationState"], 1);  // keys arrive by wire name
    EXPECT_EQ(h.views.tournament->infos[0]["tournamentInfo"]["State"], 2);
    EXPECT_EQ(h.views.log->calls.mid(0, 2), (QStringList{"tournament.shown", "tournament.update"}));

    h.event(45, Json{{"88", 7}, {"103", 2}});
    ASSERT_EQ(h.views.tournament->infos.size(), 2u);
    EXPECT_EQ(h.views.tournament->infos[1]["registrationState"], 2);
}

TEST_F(TournamentTest, PlayersAndTablesRepliesReplaceTheirLists) {
    h.reply(57, 0, Json{{"101", Json::array({{{"Player", "ann"}}, {{"Player", "bob"}}})}});
    h.reply(58, 0, Json{{"102", Json::array({{{"TableId", 301}}})}});
    ASSERT_EQ(h.views.tournament->players.size(), 2u);
    EXPECT_EQ(h.views.tournament->players[1]["Player"], "bob");
    ASSERT_EQ(h.views.tournament->tables.size(), 1u);
    // A member that is no list empties the list instead of failing.
    h.reply(57, 0, Json{{"101", "oops"}});
    EXPECT_TRUE(h.views.tournament->players.empty());
}

TEST_F(TournamentTest, RegisteringSendsTheTournamentAndOperatorThenAsksForTheInfoAgain) {
    h.session()->tableID = QStringLiteral("301");  // the table of an earlier tournament game
    TournamentManager::sendRegistration(7, true);
    EXPECT_EQ(h.session()->tableID, "7");
    const std::vector<Sent> sent = h.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 33);
    EXPECT_EQ(sent[0].format, 3);
    EXPECT_EQ(sent[0].fields, (Json{{"88", 7}, {"27", 5}, {"98", true}}));

    h.reply(33, 0, Json{{"103", 2}});
    EXPECT_EQ(h.views.log->last("tournament."), "tournament.registration 2");
    const std::vector<Sent> again = h.sent();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].code, 41);
    EXPECT_EQ(again[0].fields["88"], 7);

    TournamentManager::sendRegistration(7, false);
    EXPECT_EQ(h.sent().at(0).fields["98"], false);
}

TEST_F(TournamentTest, RegisterTappedTwiceSendsOneRequestUntilItsReply) {
    TournamentManager::sendRegistration(7, true);
    TournamentManager::sendRegistration(7, true);
    EXPECT_EQ(h.sentCodes(), std::vector<int>{33});
    h.reply(33, 43, Json{{"103", 2}});
    TournamentManager::sendRegistration(7, true);
    EXPECT_EQ(h.sentCodes(), std::vector<int>{33});
}

TEST_F(TournamentTest, ARefusedRegistrationChangesNothingAndAsksForNothing) {
    TournamentManager::sendRegistration(7, true);
    h.sent();
    h.reply(33, 43, Json{{"103", 2}});
    EXPECT_TRUE(h.views.log->with("tournament.registration").isEmpty());
    EXPECT_TRUE(h.sent().empty());
}

TEST_F(TournamentTest, ARegistrationForNoTournamentIsNotSent) {
    TournamentManager::sendRegistration(0, true);
    EXPECT_TRUE(h.sent().empty());
    EXPECT_EQ(h.session()->tableID, "7");
}

// The info named the player's table (as the screen records it): a new login still asks for the
// tournament, and only the rejoin goes to the table.
TEST_F(TournamentTest, ARelogAsksForTheTournamentAndTheRejoinForThePlayersTable) {
    h.session()->rejoinTableID = QStringLiteral("900");
    h.reply(1, 0, Json{{"27", 5}});
    auto out = h.sent();
    ASSERT_EQ(out.size(), 3u);
    for (const Sent& s : out) EXPECT_EQ(s.fields["88"], 7) << s.code;

    WindowManager::reJoinTable3();
    h.bringUp();
    const int fresh = static_cast<int>(h.sockets.sockets().size()) - 1;
    h.sent(fresh);
    h.reply(1, 0, Json{{"27", 5}}, fresh);
    out = h.sent(fresh);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 27);
    EXPECT_EQ(out[0].fields["31"], 900);
}

TEST_F(TournamentTest, TournamentEventsKeepTheLobbysListAndCloseTheMessageBox) {
    const auto row = [](int id, int state) { return Json{{"TournamentId", id}, {"State", state}}; };
    h.event(38, Json{{"95", row(1, 2)}});
    h.event(38, Json{{"95", row(2, 4)}});
    EXPECT_EQ(h.views.lobby->tournaments, "1,2");
    h.views.log->clear();
    h.event(39, Json{{"95", row(2, 5)}});
    EXPECT_EQ(h.views.log->calls.value(0), "box.hide");
    h.views.log->clear();
    h.event(41, Json{{"88", 1}});
    EXPECT_EQ(h.views.log->calls.value(0), "box.hide");
    EXPECT_EQ(h.views.lobby->tournaments, "2");
    h.event(41, Json{{"88", 99}});  // not listed: the list stays
    EXPECT_EQ(h.views.lobby->tournaments, "2");
    h.event(54, Json{{"88", 2}});  // the countdown changes nothing
    EXPECT_EQ(h.views.lobby->tournaments, "2");
}

// A change (event 39) touches only listed rows, so a tab filtered by type never fills with other
// tournaments; a new one (event 38) joins the list.
TEST_F(TournamentTest, AChangeTouchesOnlyListedTournamentsAndANewOneJoins) {
    const auto row = [](int id, int state) { return Json{{"TournamentId", id}, {"State", state}}; };
    h.event(38, Json{{"95", row(1, 2)}});
    struct Case {
        int event;
        int id;
        int state;
        const char* listed;
    };
    const Case cases[] = {
        {39, 5, 2, "1"},    // another tab's tournament
        {39, 0, 2, "1"},    // no tournament
        {39, 1, 3, "1"},    // a listed one changes
        {38, 5, 2, "1,5"},  // a new one
        {39, 5, 6, "1"},    // a listed one cancelled leaves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "event " << c.event << " id " << c.id);
        h.event(c.event, Json{{"95", row(c.id, c.state)}});
        EXPECT_EQ(h.views.lobby->tournaments, QString::fromLatin1(c.listed));
    }
    EXPECT_EQ(WireValues::toInt(h.views.lobby->tournamentRows.at(0)["State"]), 3);
}

}  // namespace
}  // namespace bura::testing
