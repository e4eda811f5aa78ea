/*
 * Drives the tournaments list through the scripted tournament link and the pointer, then reads the
 * result back from the cards' named text fields. Its fixture enters the lobby, switches to the
 * tournament mode and answers with two tournaments, so a test starts with two cards drawn. From
 * there the tests push a state update, tap a card against the harness clock, or replace the list
 * and switch languages. Time moves only when a test advances that clock, which makes the
 * double-tap limits exact.
 */
#include <gtest/gtest.h>

#include "games/bura/lobbyview/LobbyScreenFixture.h"
#include "games/bura/lobbyview/TournamentsGrid.h"
#include "games/bura/lobbyview/TournamentsGridItem.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

// The tournaments list on the lobby screen: cards drawn from the tournament filter reply and a
// double tap that opens the tournament's window.
namespace bura::testing {
namespace {

// The type picks the date: 1 takes the registration start cut to its day, 2 takes the start date
// with its time. Game type 2 reads as five cards and 1 as three. The buy-in is a number but the
// fee is text, and the card still joins them as "1.50 + 0.10".
Json tournament(int id, int state, int type, int gameType) {
    return Json{{"TournamentId", id},
                {"Name", "Winter cup"},
                {"State", state},
                {"Type", type},
                {"GameType", gameType},
                {"StartDate", "2027-02-01 10:00"},
                {"RegistrationStartDate", "2027-01-05 18:00"},
                {"BuyIn", 1.5},
                {"Fee", "0.1"},
                {"Price", "100"},
                {"CurrentPlayerCount", 3},
                {"MaxPlayerCount", 8}};
}

class TournamentsGridTest : public LobbyScreenFixture {
protected:
    // The lobby has to be joined before its tabs can be tapped. Choosing the tournament mode sends
    // no request, so the filter reply is pushed without one.
    TournamentsGridTest() {
        joinLobby(20, 0.5, 100);
        tap(*body().modeTabs()->getTab(2));
        h.reply(48, 0, Json{{"95", Json::array({tournament(11, 2, 1, 2), tournament(12, 5, 2, 1)})}},
                kTournamentLink);
    }
    TournamentsGrid& grid() const { return *body().tournamentsGrid(); }
    QString text(size_t row, const char* field) const {
        const platform::TextField* f = grid().row(row)->field(QString::fromLatin1(field));
        return f ? f->text() : QStringLiteral("<none>");
    }
    void tapRow(size_t row) { tap(*grid().row(row)->view()); }
};

TEST_F(TournamentsGridTest, ACardShowsItsTournament) {
    ASSERT_EQ(grid().gridItems().size(), 2u);
    EXPECT_EQ(text(0, "tName"), "Winter cup");
    EXPECT_EQ(text(0, "tDate"), "2027-01-05") << "type 1 shows the registration's date";
    EXPECT_EQ(text(1, "tDate"), "2027-02-01 10:00");
    EXPECT_EQ(text(0, "gameValue"), "5 cards");
    EXPECT_EQ(text(1, "gameValue"), "3 cards");
    EXPECT_EQ(text(0, "buyInLabel"), "Buy-in");
    EXPECT_EQ(text(0, "gameLabel"), "lobbyGrid.tGame") << "a key without a text shows the key";
    EXPECT_EQ(text(0, "buyInValue"), "1.50 + 0.10");
    EXPECT_EQ(text(0, "prizeValue"), "100");
    EXPECT_EQ(text(0, "players"), "3/8");
    EXPECT_EQ(text(0, "stats"), "Registration");
    EXPECT_EQ(grid().row(0)->field("stats")->textColor(), TournamentsGridItem::kRegOpen);
    EXPECT_EQ(text(1, "stats"), "Finished");
    EXPECT_EQ(grid().row(1)->field("stats")->textColor(), TournamentsGridItem::kOtherState);
    // Cards stand 10 px apart, the first at the list's top.
    const auto& first = *grid().row(0);
    EXPECT_DOUBLE_EQ(grid().row(1)->y() - first.y(), first.view()->height() + TournamentsGridItem::kGap);
    EXPECT_DOUBLE_EQ(grid().itemsContainer()->y(), 0);
    if (qEnvironmentVariableIsSet("BURA_TOURNAMENTS_PNG"))
        stage->renderToImage().save(qEnvironmentVariable("BURA_TOURNAMENTS_PNG"));

    // An update to a cancelled state takes the card out; the other keeps its row object.
    const auto* kept = grid().row(1);
    // The update carries one tournament object under "95", where the list reply carries an array.
    // Card 12 moves from index 1 to 0, and comparing pointers shows that it was not rebuilt.
    h.event(39, Json{{"95", tournament(11, 6, 1, 2)}}, kTournamentLink);
    ASSERT_EQ(grid().gridItems().size(), 1u);
    EXPECT_EQ(grid().row(0), kept);
}

TEST_F(TournamentsGridTest, TwoTapsWithinHalfASecondOpenTheTournamentOnce) {
    // Tap times count from the start of the case: {0, 100, 200} advances the clock by 0, 100 and
    // 100 ms.
    const struct {
        const char* name;
        std::vector<int> tapsAtMs;
        bool opens;
    } cases[] = {
        {"one tap", {0}, false},
        {"two taps too far apart", {0, 600}, false},
        {"two quick taps", {0, 300}, true},
        {"three quick taps", {0, 100, 200}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.session()->windowType = Config::LOBBY;
        // Clearing the id keeps a "12" left by an earlier case from satisfying the check below.
        h.session()->tableID.clear();
        int opened = 0;
        int at = 0;
        for (int tapAt : c.tapsAtMs) {
            h.clock.advance(tapAt - at);
            at = tapAt;
            tapRow(1);
        }
        // Each check the taps scheduled runs; whatever opens is counted and put back.
        for (int i = 0; i < 10; ++i) {
            // Ten steps make one second, past the half-second limit, so a case's last tap cannot
            // pair with the next case's first. Putting the window type back after each opening
            // lets a second one be counted, which would fail the three-tap case.
            h.clock.advance(100);
            if (h.session()->windowType == Config::TOURNAMENT_WINDOW) {
                ++opened;
                EXPECT_EQ(h.session()->tableID, "12");
                h.session()->windowType = Config::LOBBY;
            }
        }
        EXPECT_EQ(opened, c.opens ? 1 : 0);
    }
}

// Every text of a card stays inside its field in each language, whatever the state: a long
// translation ("Регистрация открыта") or name is drawn smaller, never cut at the field's edge.
TEST_F(TournamentsGridTest, EveryTextFitsItsFieldInEachLanguage) {
    // Stops here if a language file cannot be read, as the fixture's own few texts are English
    // only.
    ASSERT_TRUE(loadBundledTexts());
    Json rows = Json::array();
    // Even states get type and game type 1, odd ones 2, so the listed cards cover both dates and
    // both games.
    for (int state = 1; state <= 7; ++state) {
        Json row = tournament(20 + state, state, 1 + state % 2, 1 + state % 2);
        if (state == 2) row["Name"] = "Весенний гран-при по буре для всех игроков";
        if (state == 4) row["Price"] = "12345678.90";
        rows.push_back(row);
    }
    // Five cards, not seven, also shows that the reply replaces the constructor's two.
    h.reply(48, 0, Json{{"95", rows}}, kTournamentLink);
    ASSERT_EQ(grid().gridItems().size(), 5u) << "cancelled and failed ones are not listed";
    for (const char* language : {"ru_RU", "ka_GE", "en_US"}) {
        // The rows are already drawn, so they must refit their texts on the language change alone.
        // Starting with Russian and ending with English makes each pass a real change from the one
        // before.
        store.setLocale(QString::fromLatin1(language));
        for (size_t row = 0; row < grid().gridItems().size(); ++row) {
            const auto* art = dynamic_cast<const platform::DisplayObjectContainer*>(grid().row(row)->view());
            ASSERT_NE(art, nullptr);
            for (const auto& child : art->children()) {
                const auto* field = dynamic_cast<const platform::TextField*>(child.get());
                if (!field) continue;
                // The room for text is the field's width less a gutter on both sides.
                EXPECT_LE(field->textWidth(), field->width() - 2 * platform::TextField::kGutter)
                    << language << " row " << row << " " << field->name().toStdString() << " \""
                    << field->text().toStdString() << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace bura::testing
