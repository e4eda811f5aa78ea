/*
 * Drives a tournament's details tab on the lobby fixture's stage and checks what its lists and
 * buttons hold as records arrive. Tests open a tab from a JSON details record, pass further
 * records to its update methods, and read the result back through games(), players(), the grids
 * and the buttons. Records naming another tournament are expected to change nothing. Two sequences
 * depend on order: paging, where a scroll comes between one page and the next, and registration,
 * where a tap disables the button until an answer or a new status arrives.
 */
#include "LobbyScreenFixture.h"

#include <set>

#include "games/backgammon_lobby/view/TournamentDetailsTab.h"
#include "kit/RadioController.h"
#include "kit/datagrid/Grid.h"
#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/OrangeButton.h"
#include "kit/datagrid/SkinOfLabel.h"
#include "platform/display/TextField.h"

namespace {

using bglobby::TournamentDetailsTab;
using link::Json;
using Tab = TournamentDetailsTab;

// State 0 stands for a player who stays listed; tests pass 4 to make updateUser drop the row.
// Place is fixed at 1, so a test that follows an update has to write a different Place into the
// record first.
Json player(const std::string& name, int state = 0, int tournament = 7) {
    return {{"TournamentId", tournament}, {"Player", {{"UserName", name}, {"State", state}}}, {"Place", 1}};
}
Json game(const std::string& table, const std::string& level, int state = 1, int tournament = 7) {
    return {{"TournamentId", tournament}, {"TableId", table}, {"Level", level}, {"State", state}};
}

class TournamentDetailsTabTest : public bglobbytest::LobbyScreenFixture {
protected:
    // The tab is on the stage and has its height before a test sees it, so row counts are read
    // from a tab that has been laid out. Loops that open several tabs take each one off the stage
    // again at the end of the round.
    std::shared_ptr<Tab> open(Json details) {
        auto tab = std::make_shared<Tab>(details);
        stage->addChild(tab);
        tab->resizeHeight(1920);
        return tab;
    }
    // What a first page asks for: the rows the list shows unscrolled and 15 more.
    static int firstPage(const Tab& tab, Tab::GridIndex which) {
        return tab.grid(which)->unScrollableCellAmount() + Tab::PAGE;
    }
    // Numbering restarts at 0 on every call, so a second page repeats the T0, T1 and so on of the
    // first. The totals expected below still count both, which means addGames appends entries
    // without merging equal TableIds.
    static std::vector<Json> pageOf(int n, bool games) {
        std::vector<Json> entries;
        for (int i = 0; i < n; ++i)
            entries.push_back(games ? game("T" + std::to_string(i), "1/2") : player("p" + std::to_string(i)));
        return entries;
    }
};

TEST_F(TournamentDetailsTabTest, PagesAreAskedForUntilOneComesShort) {
    auto tab = open({{"TournamentId", 7}, {"RegistrationStatus", 1}});
    EXPECT_FALSE(tab->allGamesLoaded());
    EXPECT_FALSE(tab->allPlayersLoaded());
    const int first = firstPage(*tab, Tab::GAMES);
    tab->addGames({{"TournamentGamesInfo", pageOf(first, true)}});
    EXPECT_FALSE(tab->allGamesLoaded());  // as many as asked: more may come
    EXPECT_EQ(static_cast<int>(tab->games().size()), first);
    // From the second page on, a page counts as full at PAGE entries and no longer at the longer
    // first length. PAGE - 1 is therefore the longest page that still ends the list.
    tab->grid(Tab::GAMES)->dispatchEvent(kit::Grid::SCROLL);
    tab->addGames({{"TournamentGamesInfo", pageOf(Tab::PAGE - 1, true)}});
    EXPECT_TRUE(tab->allGamesLoaded());
    // With 10 rows visible, for example, the first page holds 25 entries and the short one 14, so
    // the grid offers 39.
    EXPECT_EQ(tab->grid(Tab::GAMES)->offerAmount(), first + Tab::PAGE - 1);

    tab->addPlayers({{"Other", 1}});  // a page without a list completes it too
    EXPECT_TRUE(tab->allPlayersLoaded());
    // Entries of another tournament are skipped.
    auto mixed = open({{"TournamentId", 7}});
    // One of the two entries belongs to tournament 8, so one is kept. Two entries are also fewer
    // than a first page asks for, which is why the list counts as complete.
    mixed->addPlayers({{"TournamentPlayersInfo", {player("a"), player("b", 0, 8)}}});
    EXPECT_EQ(mixed->players().size(), 1u);
    EXPECT_TRUE(mixed->allPlayersLoaded());
}

// Both paged lists: a page as long as asked leaves more to come, a shorter one ends the list.
TEST_F(TournamentDetailsTabTest, AFullPageKeepsEitherListPagingAndAShortOneEndsIt) {
    for (const bool games : {true, false}) {
        auto tab = open({{"TournamentId", 7}, {"RegistrationStatus", 1}});
        const Tab::GridIndex which = games ? Tab::GAMES : Tab::PLAYERS;
        const char* field = games ? "TournamentGamesInfo" : "TournamentPlayersInfo";
        const auto loaded = [&] { return games ? tab->allGamesLoaded() : tab->allPlayersLoaded(); };
        // Picks the method and the field name together, since each list reads its page from its
        // own field. A mismatch would arrive as a page without a list and end paging at once.
        const auto arrive = [&](int n) {
            const Json page{{field, pageOf(n, games)}};
            games ? tab->addGames(page) : tab->addPlayers(page);
        };
        arrive(firstPage(*tab, which));
        EXPECT_FALSE(loaded()) << field;
        tab->grid(which)->dispatchEvent(kit::Grid::SCROLL);
        arrive(Tab::PAGE);
        EXPECT_FALSE(loaded()) << field;
        tab->grid(which)->dispatchEvent(kit::Grid::SCROLL);
        arrive(Tab::PAGE - 1);
        EXPECT_TRUE(loaded()) << field;
        stage->removeChild(tab.get());
    }
}

// The lists of the details record show in the record's order, first on top.
TEST_F(TournamentDetailsTabTest, TheRecordsListsShowInTheirOwnOrder) {
    auto tab = open({{"TournamentId", 7},
                     {"PriceDetailsInfo", {{{"Place", 1}}, {{"Place", 2}}, {{"Place", 3}}}},
                     {"LevelsInfo", {{{"Level", "1/4"}}, {{"Level", "1/2"}}}},
                     {"TournamentGamesInfo", {game("A", "1/2"), game("B", "1/2"), game("C", "1/2")}},
                     {"TournamentPlayersInfo", {player("a"), player("b"), player("c")}}});
    struct Case {
        Tab::GridIndex which;
        const char* field;
        // Held as Json so that one loop can compare numeric places with textual levels and table
        // ids.
        std::vector<Json> expected;
    };
    const Case cases[] = {
        {Tab::PRIZES, "Place", {1, 2, 3}},
        {Tab::LEVELS, "Level", {"1/4", "1/2"}},
        {Tab::GAMES, "TableId", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        kit::Grid& list = *tab->grid(c.which);
        ASSERT_EQ(list.offerAmount(), static_cast<int>(c.expected.size())) << c.field;
        for (int i = 0; i < list.offerAmount(); ++i)
            EXPECT_EQ(list.row(i)->record()[c.field], c.expected[static_cast<std::size_t>(i)]) << c.field << " " << i;
    }
    // The user name sits one level deeper, inside Player, so this list cannot share the loop
    // above, which reads a top-level field.
    kit::Grid& players = *tab->grid(Tab::PLAYERS);
    ASSERT_EQ(players.offerAmount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(players.row(i)->record()["Player"]["UserName"], std::string(1, static_cast<char>('a' + i))) << i;
}

TEST_F(TournamentDetailsTabTest, TheFinalLevelShowsItsWordWhicheverWayTheGameCame) {
    // The four games take four routes: A comes with the details record, B in a page, C on its own,
    // and D starts as 1/4 and only becomes 1/1 through an update. Each route has to replace the
    // level text with the word.
    auto tab = open({{"TournamentId", 7},
                     {"TournamentGamesInfo", {game("A", "1/1")}},
                     {"TournamentPlayersInfo", Json::array()}});
    tab->addGames({{"TournamentGamesInfo", {game("B", "1/1")}}});
    tab->addGame({{"TournamentGameInfo", game("C", "1/1")}});
    tab->addGame({{"TournamentGameInfo", game("D", "1/4")}});
    tab->updateGame({{"TournamentGameInfo", game("D", "1/1")}});
    ASSERT_EQ(tab->games().size(), 4u);
    for (const Json& g : tab->games()) EXPECT_EQ(g["Level"], "words.final") << g.dump();
    // An update with State 4 removes the game instead of changing it, and it has to leave the
    // stored list and the grid together: four become three in both.
    tab->updateGame({{"TournamentGameInfo", game("B", "1/1", 4)}});
    EXPECT_EQ(tab->games().size(), 3u);
    EXPECT_EQ(tab->grid(Tab::GAMES)->offerAmount(), 3);
}

TEST_F(TournamentDetailsTabTest, ACancellationMatchesTheNameInAnyCaseAnUpdateOnlyExactly) {
    auto tab = open({{"TournamentId", 7},
                     {"TournamentGamesInfo", Json::array()},
                     {"TournamentPlayersInfo", {player("Ana"), player("bob")}}});
    // Differs from the stored Ana only in case and carries State 0, so it is a plain update. Place
    // 9 must not reach Ana's entry, which keeps its 1.
    Json renamed = player("ANA");
    renamed["Place"] = 9;
    tab->updateUser({{"TournamentPlayerInfo", renamed}});
    EXPECT_EQ(tab->players().at(0)["Place"], 1);
    // The same spelling with State 4 is a cancellation, and this time it does find Ana. Only bob
    // is left, in the list and in the grid.
    tab->updateUser({{"TournamentPlayerInfo", player("ANA", 4)}});
    ASSERT_EQ(tab->players().size(), 1u);
    EXPECT_EQ(tab->players().at(0)["Player"]["UserName"], "bob");
    EXPECT_EQ(tab->grid(Tab::PLAYERS)->offerAmount(), 1);
}

TEST_F(TournamentDetailsTabTest, RowIdsStayUniqueAfterRemovals) {
    auto tab = open({{"TournamentId", 7},
                     {"TournamentGamesInfo", Json::array()},
                     {"TournamentPlayersInfo", Json::array()}});
    for (const char* name : {"a", "b", "c"}) tab->addUser({{"TournamentPlayerInfo", player(name)}});
    // Removing a before adding d is what puts ids at risk. Ids taken from the list's length would
    // give a, b, c the values 0, 1, 2 and then hand d a 2 again, which c still holds. The set
    // would then have two members instead of three.
    tab->updateUser({{"TournamentPlayerInfo", player("a", 4)}});
    tab->addUser({{"TournamentPlayerInfo", player("d")}});
    std::set<int> ids;
    for (const Json& p : tab->players()) ids.insert(p["id"].get<int>());
    EXPECT_EQ(ids.size(), 3u);
    Json moved = player("d");
    moved["Place"] = 4;
    tab->updateUser({{"TournamentPlayerInfo", moved}});
    // Only d's row shows the new place.
    kit::Grid& list = *tab->grid(Tab::PLAYERS);
    ASSERT_EQ(list.offerAmount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The second skin of a player's row is the label showing Place. The cast gives null for
        // any other kind of skin, and the assertion stops the test before the pointer is used.
        const auto* place = dynamic_cast<const kit::SkinOfLabel*>(list.row(i)->skins().at(1).get());
        ASSERT_NE(place, nullptr);
        // New players go to the end, so after a's removal the rows are b, c, d and row 2 is the
        // one that moved.
        EXPECT_EQ(place->field()->text().trimmed(), i == 2 ? "4" : "1");
    }
}

// One registration status and the buttons it should leave on show. The label is compared only when
// registration is true, so its empty text in the other cases is never checked.
struct ButtonCase {
    int status;
    bool registration;
    const char* label;
    bool rejoin;
    bool refresh;  // an active tournament's refresh button afterwards
};

// Statuses 1 and 2 show the registration button, with different labels, and hide refresh. Status 3
// shows rejoin beside refresh. Status 9 is expected to act like 0, so a value without a rule of
// its own offers neither registration nor rejoin.
TEST_F(TournamentDetailsTabTest, TheRegistrationStatusChoosesTheButtons) {
    for (const ButtonCase& c :
         {ButtonCase{0, false, "", false, true}, ButtonCase{1, true, "words.registration", false, false},
          ButtonCase{2, true, "words.unregister", false, false}, ButtonCase{3, false, "", true, true},
          ButtonCase{9, false, "", false, true}}) {
        auto tab = open({{"TournamentId", 7}, {"State", "Active"}, {"RegistrationStatus", c.status}});
        EXPECT_EQ(tab->registrationButton()->visible(), c.registration) << c.status;
        if (c.registration) {
            EXPECT_EQ(tab->registrationButton()->text(), c.label);
            EXPECT_TRUE(tab->registrationButton()->isEnabled());
        }
        EXPECT_EQ(tab->rejoinButton()->visible(), c.rejoin) << c.status;
        EXPECT_EQ(tab->refreshButton()->visible(), c.refresh) << c.status;
        stage->removeChild(tab.get());
    }
}

TEST_F(TournamentDetailsTabTest, ARefusedRegistrationGivesTheButtonBackAndAGrantedOneWaitsForTheState) {
    auto tab = open({{"TournamentId", 7}, {"RegistrationStatus", 1}});
    tap(*tab->registrationButton());
    EXPECT_FALSE(tab->registrationButton()->isEnabled());
    // Passing false leaves the button disabled: the registration went through, and the button
    // waits for changeButtonsState to bring the new status. Passing true enables it again so that
    // the player can retry.
    tab->toggleRegButton(false);
    EXPECT_FALSE(tab->registrationButton()->isEnabled());
    tab->toggleRegButton(true);
    EXPECT_TRUE(tab->registrationButton()->isEnabled());

    tap(*tab->registrationButton());
    // The second argument is the tournament's id. For 8 the call is ignored, so the button
    // disabled by the tap stays disabled until the same status arrives for 7.
    tab->changeButtonsState(2, 8);  // another tournament
    EXPECT_FALSE(tab->registrationButton()->isEnabled());
    tab->changeButtonsState(2, 7);
    EXPECT_TRUE(tab->registrationButton()->isEnabled());
    EXPECT_EQ(tab->registrationButton()->text(), "words.unregister");
    // Status 0 has to disable the button as well as hide it, although the status before had
    // enabled it.
    tab->changeButtonsState(0, 7);  // registration closed
    EXPECT_FALSE(tab->registrationButton()->visible());
    EXPECT_FALSE(tab->registrationButton()->isEnabled());
}

TEST_F(TournamentDetailsTabTest, TheRejoinTableIsReadFromTableIdOrElseTtableId) {
    auto tab = open({{"TournamentId", 7}, {"TableId", "T1"}, {"RegistrationStatus", 0}});
    EXPECT_EQ(tab->rejoinTableId(), "T1");
    // Without a TableId the table comes from TtableId. The tab was opened with status 0, so it is
    // this call that brings the rejoin button up. When both fields are present, as in the next
    // call, TableId wins.
    tab->rejoinData({{"TournamentId", 7}, {"TtableId", "T2"}});
    EXPECT_EQ(tab->rejoinTableId(), "T2");
    EXPECT_TRUE(tab->rejoinButton()->visible());
    tab->rejoinData({{"TournamentId", 7}, {"TableId", "T3"}, {"TtableId", "T4"}});
    EXPECT_EQ(tab->rejoinTableId(), "T3");
    tab->rejoinData({{"TournamentId", 8}, {"TableId", "T5"}});
    EXPECT_EQ(tab->rejoinTableId(), "T3");
    // The tap hides the button at once, without waiting for a further record.
    tap(*tab->rejoinButton());
    EXPECT_FALSE(tab->rejoinButton()->visible());
}

TEST_F(TournamentDetailsTabTest, TheDetailsListShowsDashesForEmptyValuesAndKeysForStateAndTime) {
    auto tab = open({{"TournamentId", 7}});
    tab->updateTournamentInfo({{"TournamentInfo",
                                {{"Name", "Cup"},
                                 {"State", "Active"},
                                 {"Time", "Blitz"},
                                 {"CurrentPlayersCount", 0},
                                 {"BuyIn", ""}}}});
    kit::Grid& details = *tab->grid(Tab::DETAILS);
    ASSERT_EQ(details.offerAmount(), 14);
    // Each row keeps its shown text in text2 under ALLDATA, so the test reads the value column
    // without going through the row's labels.
    auto value = [&](int row) { return details.row(row)->record()["ALLDATA"]["text2"].get<std::string>(); };
    EXPECT_EQ(value(0), "Cup");
    // State and Time are shown through text keys built from the value: Active becomes row.Active,
    // and Blitz gains a suffix as well, giving row.BlitzTimeType.
    EXPECT_EQ(value(1), "row.Active");
    EXPECT_EQ(value(2), "row.BlitzTimeType");
    EXPECT_EQ(value(7), "----------");
    EXPECT_EQ(value(13), "----------");
    // A message without TournamentInfo must leave the 14 rows standing instead of clearing the
    // list.
    tab->updateTournamentInfo({{"NoInfo", 1}});
    EXPECT_EQ(details.offerAmount(), 14);
}

TEST_F(TournamentDetailsTabTest, ARecordWithoutATournamentLeavesTheTabInert) {
    auto tab = open({{"RegistrationStatus", 1}});
    EXPECT_FALSE(tab->registrationButton()->visible());
    // Uses id 0 on purpose. A missing TournamentId must not be treated as 0, or this player and
    // the status change below would match the tab and take effect.
    tab->addUser({{"TournamentPlayerInfo", player("a", 0, 0)}});
    tab->changeButtonsState(1, 0);
    EXPECT_TRUE(tab->players().empty());
    EXPECT_FALSE(tab->registrationButton()->visible());
}

TEST_F(TournamentDetailsTabTest, ARefreshEmptiesBothListsAndStaysDisabled) {
    auto tab = open({{"TournamentId", 7},
                     {"State", "Active"},
                     {"RegistrationStatus", 0},
                     {"TournamentGamesInfo", {game("A", "1/2")}},
                     {"TournamentPlayersInfo", {player("a")}}});
    ASSERT_TRUE(tab->refreshButton()->visible());
    // The tap empties both lists straight away, before any new page arrives, and the button stays
    // disabled so that a second refresh cannot start meanwhile.
    tap(*tab->refreshButton());
    EXPECT_TRUE(tab->games().empty());
    EXPECT_TRUE(tab->players().empty());
    EXPECT_EQ(tab->grid(Tab::GAMES)->offerAmount(), 0);
    EXPECT_FALSE(tab->refreshButton()->isEnabled());
    tab->clear();
    tab->addGame({{"TournamentGameInfo", game("B", "1/2")}});  // after clear: ignored
}

}  // namespace

// The five grid labels stay inside the header's width however narrow the tab is laid out.
TEST_F(TournamentDetailsTabTest, TheGridSwitchStaysInsideTheTabsWidth) {
    auto tab = open(Json{{"TournamentInfo", {{"TournamentId", 7}}}});
    // The switch must keep 40 units free at each width, so at 400 it may take at most 360. Going
    // from wide to narrow on one tab also shows that the scale is worked out anew on each resize.
    for (const double width : {1080.0, 700.0, 400.0}) {
        tab->resizeWidth(width);
        EXPECT_LE(tab->gridSwitch()->width(), width - 40) << width;
    }
    // With ample room the scale returns to exactly 1: the switch is shrunk to fit but never
    // enlarged, and the earlier shrinking leaves no trace.
    tab->resizeWidth(4000);
    EXPECT_DOUBLE_EQ(tab->gridSwitch()->scaleX(), 1);
}
