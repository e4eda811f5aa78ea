/*
 * Plays replies and events into the tournament details screen, taps and drags it as a player
 * would, and checks its grids, its buttons and the requests it sends. open() comes first in each
 * test, since it sets the shown tournament against which later events are matched. Players then
 * arrive through addPlayers() and addOrRemoveUser(), facts through updateTournamentInfo().
 * Outgoing requests collect in the fixture's sent list: 106 asks for a page of players, 110 for
 * the info and 107 registers.
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/view/LobbyViewFixture.h"
#include "games/domino_lobby/view/SkinOfUserTournaments.h"
#include "games/domino_lobby/view/TournamentDetails.h"
#include "games/domino_lobby/view/TournamentDetailsTab.h"
#include "kit/RadioController.h"
#include "kit/RadioSkin2.h"
#include "kit/datagrid/Grid.h"
#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/GridHeader.h"
#include "kit/datagrid/OrangeButton.h"
#include "kit/datagrid/SkinOfLabel.h"
#include "kit/datagrid/SkinOfTournamentDetailsInfo.h"
#include "platform/display/TextField.h"

namespace {

using domlobby::TournamentDetailsTab;

// The count reads as taken/places, so the default "12/16" leaves room to register. Two prizes are
// always included, which is the row count the prize grid is checked for.
link::Json details(int id, bool registered = false, bool blocked = false, const char* state = "RegistrationOpened",
                   const char* count = "12/16") {
    return link::Json{{"tournamentDetails",
                       {{"Tournamentid", id},
                        {"State", state},
                        {"IsRegister", registered},
                        {"IsBlocked", blocked},
                        {"TournamentView", {{"UserCount", count}}},
                        {"PriceDetailViews", {{{"Place", 1}, {"WonAmount", 100}}, {{"Place", 2}, {"WonAmount", 50}}}}}}};
}

// A page uses the same key as the details reply but holds an array there instead of an object.
// Rounds are numbered from 1 in the order of the names.
link::Json playersPage(std::initializer_list<const char*> names) {
    link::Json list = link::Json::array();
    int round = 1;
    for (const char* name : names) list.push_back({{"Player", name}, {"Round", round++}});
    return link::Json{{"tournamentDetails", list}};
}

// With tournamentId 0 the field is left out, and such an event counts for the tournament on show.
// The flag is true for a player who joins and false for one who leaves.
link::Json playerEvent(const char* name, bool joined, int tournamentId = 0) {
    link::Json event{{"tournamentPlayerInfo", {{"Player", name}, {"Round", 0}}}, {"customBool", joined}};
    if (tournamentId) event["tournamentId"] = tournamentId;
    return event;
}

class TournamentDetailsTest : public domlobby_view_test::LobbyViewFixture {
protected:
    // The screen member is already built when this body runs. The size given here decides how many
    // player rows fit, and so how many players the first request asks for.
    TournamentDetailsTest() {
        stage->addChild(screen);
        screen->resize(100, 1080, 1700);
    }
    TournamentDetailsTab& tab() const { return *screen->tab(); }
    std::vector<Sent> sentOf(int op) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.op == op) out.push_back(s);
        return out;
    }
    // The skin of a row's column; null while the row is out of view.
    template <typename Skin>
    static Skin* skinOf(const kit::Grid& grid, int row, int column) {
        // A missing row, too few skins or a skin of another type all end in null, so a helper can
        // report an empty text where a direct cast would crash.
        kit::GridCell* cell = grid.row(row);
        if (!cell || static_cast<int>(cell->skins().size()) <= column) return nullptr;
        return dynamic_cast<Skin*>(cell->skins()[column].get());
    }
    // An empty result may mean an empty label or a row that is not built, so it is only useful for
    // rows in view.
    static QString labelText(const kit::Grid& grid, int row, int column) {
        auto* label = skinOf<kit::SkinOfLabel>(grid, row, column);
        return label && label->field() ? label->field()->text() : QString();
    }
    QString fact(int row) const {
        auto* info = skinOf<kit::SkinOfTournamentDetailsInfo>(*tab().factsGrid(), row, 0);
        if (!info) return QString();
        return info->caption()->text() + QLatin1Char(' ') + (info->value() ? info->value()->text() : QString());
    }
    // Reads the names from the drawn rows, whereas listedPlayers() reads the tab's own data. A row
    // out of view adds an empty text, so the list keeps one entry per offered row.
    QStringList shownPlayers() const {
        QStringList names;
        for (int i = 0; i < tab().playersGrid()->offerAmount(); ++i) {
            auto* user = skinOf<domlobby::SkinOfUserTournaments>(*tab().playersGrid(), i, 0);
            names << (user && user->label() ? user->label()->text() : QString());
        }
        return names;
    }
    // Taps the strip item's hit area, so the choice passes through the same input path as a
    // player's finger.
    void pickTab(int index) { tap(*static_cast<kit::RadioSkin2&>(*tab().strip()->items().at(index)).hitArea()); }
    QStringList listedPlayers() const {
        QStringList names;
        for (const link::Json& p : tab().players()) names << QString::fromStdString(p["Player"].get<std::string>());
        return names;
    }
    void open(const link::Json& reply) { screen->setData(reply); }

    std::shared_ptr<domlobby::TournamentDetails> screen = std::make_shared<domlobby::TournamentDetails>(context);
};

TEST_F(TournamentDetailsTest, AcceptedDetailsFillThePrizesAskForInfoAndTheFirstPlayersPage) {
    open(details(21));
    EXPECT_EQ(tab().shownTournamentId(), 21);
    ASSERT_EQ(tab().prizeGrid()->offerAmount(), 2);
    EXPECT_EQ(labelText(*tab().prizeGrid(), 0, 0), QStringLiteral(" 1"));
    EXPECT_EQ(labelText(*tab().prizeGrid(), 1, 1), QStringLiteral(" 50"));
    const int visible = tab().playersGrid()->unScrollableCellAmount();
    EXPECT_GT(visible, 0);
    // The first page starts at index 0 and asks for the rows that fit plus 15 more, so with 10
    // visible rows it would ask for 25.
    EXPECT_EQ(sentOf(106), (std::vector<Sent>{{106, 21, 0, visible + 15}}));
    EXPECT_EQ(sentOf(110), (std::vector<Sent>{{110, 21, -1, -1}}));
    EXPECT_TRUE(tab().registerButton()->visible());
    EXPECT_EQ(tab().registerButton()->text(), QStringLiteral("words.register"));
    // Refresh stays hidden while registration is open; a running tournament shows it.
    EXPECT_FALSE(tab().refreshButton()->visible());
}

TEST_F(TournamentDetailsTest, RepliesWithoutDataOrForAnotherTournamentChangeNothing) {
    open(details(21));
    const size_t before = sent.size();
    // Without the new-opened flag a reply for another tournament is dropped.
    tab().setData(details(22), true);
    EXPECT_EQ(tab().shownTournamentId(), 21);
    EXPECT_EQ(sent.size(), before);
    // The three bad replies are an empty value, an id of 0 and a text where an object belongs.
    for (const link::Json& bad : {link::Json{}, link::Json{{"tournamentDetails", {{"Tournamentid", 0}}}},
                                  link::Json{{"tournamentDetails", "text"}}}) {
        open(bad);
    }
    // One log line for each bad reply. The dropped reply for tournament 22 adds none, as it is
    // well formed and merely not for this view.
    EXPECT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs.front(), TournamentDetailsTab::NO_DATA);
    EXPECT_EQ(tab().shownTournamentId(), 21);
    EXPECT_EQ(tab().prizeGrid()->offerAmount(), 2);
    EXPECT_EQ(sent.size(), before);
}

TEST_F(TournamentDetailsTest, ButtonsFollowRegisteredAndBlocked) {
    struct Case {
        bool registered;
        bool blocked;
        bool reg;
        bool unreg;
    };
    // Being blocked hides both buttons whatever the registration. One screen serves all four
    // cases, so each reply also has to undo what the one before it left showing.
    const Case cases[] = {{false, false, true, false}, {true, false, false, true}, {true, true, false, false},
                          {false, true, false, false}};
    for (const Case& c : cases) {
        open(details(30, c.registered, c.blocked));
        EXPECT_EQ(tab().registerButton()->visible(), c.reg) << c.registered << c.blocked;
        EXPECT_EQ(tab().unregisterButton()->visible(), c.unreg) << c.registered << c.blocked;
    }
}

TEST_F(TournamentDetailsTest, AFullTournamentTakesNoRegistration) {
    const std::tuple<const char*, bool> cases[] = {{"16/16", false}, {"15/16", true}};
    for (const auto& [count, sends] : cases) {
        // Opening sends requests of its own, and the earlier case may have left some, so the list
        // is emptied before each round.
        sent.clear();
        open(details(40, false, false, "RegistrationOpened", count));
        tap(*tab().registerButton());
        EXPECT_EQ(sentOf(107).size(), sends ? 1u : 0u) << count;
        // A registration that was sent disables both buttons, which keeps a second tap from
        // sending another. At 16/16 nothing is sent and both stay enabled.
        EXPECT_EQ(TournamentDetailsTab::enabled(*tab().registerButton()), !sends) << count;
        EXPECT_EQ(TournamentDetailsTab::enabled(*tab().unregisterButton()), !sends) << count;
    }
}

TEST_F(TournamentDetailsTest, TheOwnPlayerEventInOtherCaseSwapsTheButtons) {
    open(details(50));
    tab().addPlayers(playersPage({"anna"}));
    // The join event itself swaps the buttons, without a new details reply, and adds the player at
    // the end of the list.
    tab().addOrRemoveUser(playerEvent("player1", true));
    EXPECT_TRUE(tab().unregisterButton()->visible());
    EXPECT_TRUE(TournamentDetailsTab::enabled(*tab().unregisterButton()));
    EXPECT_FALSE(tab().registerButton()->visible());
    EXPECT_EQ(listedPlayers(), (QStringList{QStringLiteral("anna"), QStringLiteral("player1")}));
    tab().strip()->setSelected(2);
    pickTab(2);
    // Row 0 is anna, so the own player stands in row 1.
    auto* own = skinOf<domlobby::SkinOfUserTournaments>(*tab().playersGrid(), 1, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->highlight()->visible());
    // Events for another tournament, or without customBool, change nothing.
    tab().addOrRemoveUser(playerEvent("bob", true, 51));
    link::Json noFlag = playerEvent("carl", true);
    noFlag.erase("customBool");
    tab().addOrRemoveUser(noFlag);
    EXPECT_EQ(listedPlayers().size(), 2);
}

TEST_F(TournamentDetailsTest, RemovingTheFirstAndTheLastLeavesTheMiddlePlayer) {
    open(details(60));
    tab().addPlayers(playersPage({"anna", "bob", "carl"}));
    // Removal ignores case: "ANNA" takes out "anna". The name that is not listed leaves the list
    // as it is.
    tab().addOrRemoveUser(playerEvent("ANNA", false));
    tab().addOrRemoveUser(playerEvent("carl", false));
    tab().addOrRemoveUser(playerEvent("nobody", false));
    pickTab(2);
    EXPECT_EQ(listedPlayers(), QStringList{QStringLiteral("bob")});
    EXPECT_EQ(shownPlayers(), QStringList{QStringLiteral("bob")});
    // Ids are renumbered after a removal. Bob came second in the page but has id 0 once anna is
    // gone.
    EXPECT_EQ(tab().players()[0]["id"], 0);
}

TEST_F(TournamentDetailsTest, PlayersArePagedUntilAShortPage) {
    open(details(70));
    // A page of exactly the requested length counts as full, so more players may follow; only a
    // shorter one ends the paging.
    const int first = sentOf(106).at(0).count;
    std::vector<const char*> names;
    // The pool owns the generated names, p0 to p79, so the first request must not ask for more
    // than 80.
    static const std::vector<std::string> pool = [] {
        std::vector<std::string> p;
        for (int i = 0; i < 80; ++i) p.push_back("p" + std::to_string(i));
        return p;
    }();
    // Built by hand because the page's length is known only at run time, while playersPage() takes
    // a fixed list of names.
    link::Json page = link::Json{{"tournamentDetails", link::Json::array()}};
    for (int i = 0; i < first; ++i) page["tournamentDetails"].push_back({{"Player", pool[i]}, {"Round", 1}});
    tab().addPlayers(page);
    EXPECT_FALSE(tab().allPlayersLoaded());
    pickTab(2);
    EXPECT_EQ(tab().strip()->selected(), 2);
    EXPECT_TRUE(tab().playersGrid()->visible());
    EXPECT_FALSE(tab().factsGrid()->visible());
    // Scrolling the players to their end asks for 15 more from the players loaded.
    const QPointF in = tab().playersGrid()->localToGlobal({500, 300});
    for (int i = 0; i < 8; ++i) {
        drag(in + QPointF(0, 300), -600);
        clock.advance(1000);
    }
    // Eight drags bring only one more request: while that page is awaited, further scrolling must
    // not ask for it again.
    ASSERT_EQ(sentOf(106).size(), 2u);
    EXPECT_EQ(sentOf(106)[1], (Sent{106, 70, first, 15}));
    // Two players against the 15 asked for make a short page, so the list is complete and the
    // drags below ask for nothing.
    tab().addPlayers(playersPage({"x", "y"}));
    EXPECT_TRUE(tab().allPlayersLoaded());
    for (int i = 0; i < 4; ++i) {
        drag(in + QPointF(0, 300), -600);
        clock.advance(1000);
    }
    EXPECT_EQ(sentOf(106).size(), 2u);
}

TEST_F(TournamentDetailsTest, FactsShowEveryLabelWithItsValueOrDashes) {
    open(details(80));
    tab().updateTournamentInfo(link::Json{
        {"tournamentInfo", {{"Name", "Cup"}, {"Status", "Active"}, {"RegisteredPlayers", 0}, {"EndDate", nullptr},
                            {"IsRegister", true}}}});
    // All 13 facts get a row although the message names only five fields.
    ASSERT_EQ(tab().factsGrid()->offerAmount(), 13);
    // Rows out of view are built when scrolled to; the first ones stand.
    EXPECT_EQ(fact(0), QStringLiteral("Name: Cup"));
    EXPECT_EQ(fact(1), QStringLiteral("words.state: Running"));
    // A null value shows as dashes, so the row stays and its caption still reads.
    EXPECT_EQ(fact(6), QStringLiteral("words.finish: ----------"));
    // A count of 0 is a value and not a gap: it reads "0" instead of dashes. The record is checked
    // because this row's skin may not be built while it is out of view.
    EXPECT_EQ(tab().factsGrid()->row(12)->record()["ALLDATA"]["text2"], "0");
    EXPECT_TRUE(tab().unregisterButton()->visible());
    // A message without tournamentInfo leaves the facts already shown in place.
    tab().updateTournamentInfo(link::Json{{"other", 1}});
    EXPECT_EQ(tab().factsGrid()->offerAmount(), 13);
}

TEST_F(TournamentDetailsTest, RefreshFollowsTheShownTournamentAndReloadsThePlayers) {
    open(details(90, false, false, "Active"));
    EXPECT_TRUE(tab().refreshButton()->visible());
    tab().addPlayers(playersPage({"anna"}));
    // The shown tournament is 90, so a change meant for 91 must not hide the button.
    tab().toggleRefreshButtonTo(91, false);
    EXPECT_TRUE(tab().refreshButton()->visible());
    // The register button is hidden here so that the refresh button beneath takes the tap.
    tab().toggleButtonTo(90, false);
    // Opening has already asked for players once; clearing leaves only the request made by the
    // tap.
    sent.clear();
    tap(*tab().refreshButton());
    EXPECT_EQ(sentOf(106).size(), 1u);
    EXPECT_EQ(sentOf(106)[0].index, 0);
    // The list is emptied on the tap, before the reply arrives, and the button stays disabled
    // until a page comes. Otherwise old and reloaded players could mix, or a second tap could ask
    // twice.
    EXPECT_TRUE(tab().players().empty());
    EXPECT_FALSE(TournamentDetailsTab::enabled(*tab().refreshButton()));
    tab().addPlayers(playersPage({"bob"}));
    EXPECT_TRUE(TournamentDetailsTab::enabled(*tab().refreshButton()));
    tab().toggleRefreshButtonTo(90, false);
    EXPECT_FALSE(tab().refreshButton()->visible());
}

TEST_F(TournamentDetailsTest, TheFactsStandWithoutHeaderAndThePrizeAndPlayerListsUnderTheirCaptions) {
    open(details(95));
    tab().updateTournamentInfo(link::Json{{"tournamentInfo", {{"Name", "Cup"}}}});
    EXPECT_EQ(tab().factsGrid()->headerHeight(), 0);
    EXPECT_GT(tab().prizeGrid()->headerHeight(), 0);
    auto captions = [](const kit::Grid& grid) {
        QStringList out;
        for (const auto& label : grid.header()->titles()) out << label->text();
        return out;
    };
    // The bundle's text where it has one, else the key.
    EXPECT_EQ(captions(*tab().prizeGrid()), (QStringList{QStringLiteral("Place"), QStringLiteral("words.prize")}));
    EXPECT_EQ(captions(*tab().playersGrid()), (QStringList{QStringLiteral("words.player"), QStringLiteral("Place")}));
    // The details rows take no chosen mark.
    tap(*tab().factsGrid()->row(0));
    EXPECT_EQ(tab().factsGrid()->chosenPosition(), -1);
    // The strip's three items stand side by side over the tab's width less its margins.
    const auto& items = tab().strip()->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_LT(items[0]->x(), items[1]->x());
    // One pixel of overlap is allowed for rounding. The last item should end at 1080 - 40 = 1040,
    // give or take 2.
    EXPECT_LT(items[1]->x() + items[1]->width(), items[2]->x() + 1);
    EXPECT_NEAR(items[2]->x() + items[2]->width(), 1080 - 40, 2);
}

}  // namespace
