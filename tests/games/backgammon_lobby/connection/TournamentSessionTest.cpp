/*
 * Checks the tournament half of the lobby session: the requests it sends, how replies and events
 * reach the model and the details tab, and which game links it opens. Most tests log in on both
 * servers first and then push bytes into the tournament socket. In two-server mode the shown tab
 * decides whether list events are applied, while a started game opens on either tab; with a single
 * server list events are applied on the games tab too.
 */
#include "LobbySessionFixture.h"

#include "games/backgammon_lobby/controller/RowBodies.h"

namespace {

using bglobbytest::LobbySessionFixture;
using link::Json;

class LobbyTournamentTest : public LobbySessionFixture {
protected:
    // Two-server mode, both logged in; the tournament socket is 1.
    void loggedIn() {
        connectAndInit();
        login(0);
        login(1);
        // Discards the requests made on login, so each test sees only its own.
        sent(0);
        sent(1);
    }
};

TEST_F(LobbyTournamentTest, RequestsCarryTheirFieldsOverTheTournamentServer) {
    loggedIn();
    router().getTournaments(2);
    router().getTournamentDetails(7);
    router().getTournamentInfo(7);
    router().registerOnTournament(7, true);
    router().registerOnTournament(7, false);
    router().getTournamentGamesInfo(7, 0, 25);
    router().getTournamentPlayersInfo(7, 25, 15);
    // Code and fields are joined into one string per request, so a single comparison covers
    // content, field order and sending order. Registering and leaving share code 23 and differ
    // only in the flag.
    std::vector<std::string> seen;
    for (const auto& r : sent(1)) {
        EXPECT_EQ(r.format, 3);
        seen.push_back(std::to_string(r.code) + " " + r.fields().dump());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        R"(24 {"TournamentType":2})", R"(25 {"TournamentId":7})", R"(28 {"TournamentId":7})",
                        R"(23 {"TournamentId":7,"IsRegistration":true})",
                        R"(23 {"TournamentId":7,"IsRegistration":false})",
                        R"(32 {"TournamentId":7,"Index":0,"Count":25})",
                        R"(31 {"TournamentId":7,"Index":25,"Count":15})"}));
    // None of these requests may stray to the table server.
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(LobbyTournamentTest, ListDetailsAndInfoRepliesReachTheModelAndTheDetailsTab) {
    loggedIn();
    // Changes to a tournament are applied only on the tournaments tab in this mode, so it has to
    // be shown before the events at the end of the test.
    lobby->isGame(false);
    socketAt(1).pushBytes(response(24, 0, Json{{"Tournaments", Json::parse(
        R"([{"TournamentId": 7, "StartDate": "2026-01-02"}, {"TournamentId": 8, "State": "Active", "StartDate": "2026-01-03"}])")}}));
    ASSERT_EQ(lobby->tournamentRowsBig().size(), 2u);

    views->received.clear();
    // A state the lobby does not know is replaced: "Whatever" reaches the details tab as
    // "Announced".
    socketAt(1).pushBytes(response(25, 0, Json{{"TournamentId", 7}, {"State", "Whatever"}}));
    EXPECT_EQ(lobby->selectedDetailsTournamentId, 7);
    ASSERT_EQ(views->names(), QStringList{bglobby::Notifications::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP});
    EXPECT_EQ(views->body<Json>(0)["State"], "Announced");

    views->received.clear();
    // The id comes as text here and must arrive as the number 7. The reply only updates the
    // buttons and does not open the details again.
    socketAt(1).pushBytes(response(28, 0, Json{{"TournamentInfo", {{"RegistrationStatus", 2}, {"TournamentId", "7"}}}}));
    ASSERT_EQ(views->names(), QStringList{bglobby::Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE});
    const auto& state = views->body<bglobby::RegistrationStatusBody>(0);
    EXPECT_EQ(state.registrationStatus, 2);
    EXPECT_EQ(state.tournamentId, 7);

    // The open tournament changed: one info request; another one: none.
    socketAt(1).pushBytes(event(35, Json{{"Tournament", {{"TournamentId", 8}, {"StartDate", "2026-01-03"}}}}));
    // The details reply made 7 the open tournament, so a change to 8 asks for nothing.
    EXPECT_TRUE(sent(1).empty());
    socketAt(1).pushBytes(event(35, Json{{"Tournament", {{"TournamentId", 7}, {"StartDate", "2026-01-02"}}}}));
    EXPECT_EQ(sentCodes(1), std::vector<int>{28});
}

TEST_F(LobbyTournamentTest, ARegistrationReplyUpdatesTheBalanceAndARefusalShowsLaterAndFreesTheButton) {
    loggedIn();
    views->received.clear();
    socketAt(1).pushBytes(response(23, 0, Json{{"Balance", 12}}));
    EXPECT_EQ(lobby->userBalance(), 12);
    ASSERT_EQ(views->names(), QStringList{bglobby::Notifications::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER});
    // A success sends the notification without a body, and a refusal sends it with true; the
    // details tab tells them apart by that.
    EXPECT_FALSE(views->received.at(0).second.has_value());
    views->received.clear();
    socketAt(1).pushBytes(response(23, 3));
    // The refusal is told to the details tab at once, marked as refused.
    ASSERT_EQ(views->names(), QStringList{bglobby::Notifications::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER});
    EXPECT_TRUE(views->body<bool>(0));
    views->received.clear();
    // The button is freed at once, but the message waits 500 ms and closes at 3000 ms like other
    // refusals.
    clock.advance(500);
    EXPECT_EQ(popupTexts(), QStringList{"words.insuficientBalance"});
    clock.advance(2500);
    EXPECT_EQ(popupTexts(), (QStringList{"words.insuficientBalance", "close"}));
}

TEST_F(LobbyTournamentTest, AStartedGameOpensOnAnyTabAndOtherEventsWaitForTheTournamentsTab) {
    loggedIn();
    ASSERT_TRUE(lobby->isGame());
    // On the games tab a new tournament is ignored, whereas the started game below must open
    // straight away.
    socketAt(1).pushBytes(event(34, Json{{"Tournament", {{"TournamentId", 9}}}}));
    EXPECT_TRUE(lobby->tournamentRowsBig().empty());
    socketAt(1).pushBytes(event(43, Json{{"TableId", "T9"}}));
    ASSERT_EQ(opened.size(), 1u);
    // The link points at the tournament server's address and port, with status 5. The name is
    // still "ana", because no lobby reply has brought the server's own name.
    EXPECT_EQ(withoutCid(opened[0].second),
              QStringLiteral("Backgammon.html?SessionKey=0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9&GameServerIP=10.0.0.9&"
                             "GameServerPort=4540&Status=5&UserName=ana&TableId=T9&Lang=en_US&CID=*"));
}

TEST_F(LobbyTournamentTest, SingleServerModeAppliesTournamentEventsOnEveryTab) {
    setLaunchValues({{"MultiServerConnectionEnabled", "false"}});
    connectAndInit();
    login(0);
    // The games tab is still shown, yet the row is added: one shared server is not filtered by
    // tab.
    socketAt(0).pushBytes(event(34, Json{{"Tournament", {{"TournamentId", 9}}}}));
    EXPECT_EQ(lobby->tournamentRowsBig().size(), 1u);
    socketAt(0).pushBytes(event(43, Json{{"TableId", "T9"}}));
    ASSERT_EQ(opened.size(), 1u);
    // The address is followed directly by the status, so no port is given, and it is the table
    // server's address.
    EXPECT_TRUE(opened[0].second.contains("GameServerIP=10.0.0.5&Status=5&"));
}

}  // namespace
