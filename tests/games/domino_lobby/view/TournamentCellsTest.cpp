/*
 * Feeds hand-made grid cells straight into the tournament card and the player-name cell, then
 * reads back their texts, colours and sizes. Most tests need no grid: cell() wraps a value in a
 * kit::CellData and setData() draws it at the given width and height. The last test goes the whole
 * way instead: rows enter through the sit-and-go tab, become cards in its grid, and pointer events
 * on the stage end as a post recorded by the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "games/domino_lobby/view/LobbyViewFixture.h"
#include "games/domino_lobby/view/SitAndGos.h"
#include "games/domino_lobby/view/SkinOfTournaments.h"
#include "games/domino_lobby/view/SkinOfUserTournaments.h"
#include "games/domino_lobby/view/TournamentsGrid.h"
#include "games/domino_lobby/view/TournamentsGridItem.h"
#include "platform/display/TextField.h"

namespace {

using domlobby::SkinOfTournaments;
using domlobby::SkinOfUserTournaments;

// The default size of 1000 by 240 is what the edge checks below count from. initCellWidth equals
// cellWidth, so the cell stands for a column that has not been resized.
kit::CellData cell(link::Json data, double w = 1000, double h = 240) {
    kit::CellData c;
    c.cellWidth = w;
    c.cellHeight = h;
    c.initCellWidth = w;
    c.percentage = 100;
    c.id = 2;
    c.data = std::move(data);
    return c;
}

// Each column is an object holding its value and the row's tableId, while the outer id is a bare
// number. An empty start is passed on as an empty text, not left out.
link::Json tournamentRow(int id, const char* status, const char* start = "2026-12-30 20:00") {
    auto v = [id](link::Json value) { return link::Json{{"value", std::move(value)}, {"tableId", id}}; };
    return link::Json{{"TournamentId", v(id)}, {"Name", v("Friday cup")}, {"StartDate", v(start)},
                      {"BuyInFee", v(5)},      {"Prize", v(200)},        {"Type", v("SitAndGo")},
                      {"UserCount", v("3/8")}, {"Status", v(status)},    {"id", id}};
}

class TournamentCellsTest : public domlobby_view_test::LobbyViewFixture {};

TEST_F(TournamentCellsTest, ACardShowsItsFactsAndTheStateInItsColour) {
    SkinOfTournaments card(context);
    card.setData(cell(tournamentRow(7, "RegistrationOpened")));
    EXPECT_EQ(card.tournamentId(), 7);
    EXPECT_EQ(card.label(SkinOfTournaments::Name)->text(), QStringLiteral("Friday cup"));
    EXPECT_EQ(card.label(SkinOfTournaments::Players)->text(), QStringLiteral("3/8"));
    EXPECT_EQ(card.label(SkinOfTournaments::BuyIn)->text(), QStringLiteral("5"));
    EXPECT_EQ(card.label(SkinOfTournaments::State)->text(), QStringLiteral("Registration"));
    EXPECT_EQ(qBlue(card.label(SkinOfTournaments::State)->textColor()), 255) << "still the registration's blue";
    // A caption the bundle lacks stays empty; the start date's right edge is 70 from the cell's.
    EXPECT_EQ(card.label(SkinOfTournaments::TypeCaption)->text(), QString());
    const auto* start = card.label(SkinOfTournaments::StartDate);
    EXPECT_NEAR(start->x() + start->width(), 930, 0.5);
    const auto* state = card.label(SkinOfTournaments::State);
    // The state's bottom edge is 70 above the cell's: 240 - 70 = 170.
    EXPECT_NEAR(state->y() + state->height(), 170, 0.5);
}

// Every state reads on the card's grey (#34373b) at 4.5 to 1 or more, in its own hue.
TEST_F(TournamentCellsTest, EveryStateReadsOnTheCard) {
    // Contrast compares light, not colour codes, so each channel is made linear before the three
    // are weighted and added. Green weighs most and blue least, which is why a pure blue text
    // would come out dark.
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    // The grey gives about 0.038, so a state's colour needs a luminance of about 0.345 or more:
    // (0.345 + 0.05) / (0.038 + 0.05) is close to 4.5.
    const double card = luminance(0x34373B);
    for (const char* state : {"Announced", "RegistrationOpened", "RegistrationFinished", "Active", "Finished",
                              "Canceled", "Failed", "Unknown"}) {
        SCOPED_TRACE(state);
        SkinOfTournaments skin(context);
        skin.setData(cell(tournamentRow(7, state)));
        const double shown = luminance(skin.label(SkinOfTournaments::State)->textColor());
        // The lighter of the two goes on top, so the ratio is 1 or more whichever colour is the
        // brighter.
        EXPECT_GE((std::max(shown, card) + 0.05) / (std::min(shown, card) + 0.05), 4.5);
    }
}

TEST_F(TournamentCellsTest, EmptyStartAndUnknownStateHaveTheirFallbacks) {
    SkinOfTournaments card(context);
    card.setData(cell(tournamentRow(8, "Paused", "")));
    EXPECT_EQ(card.label(SkinOfTournaments::StartDate)->text(), QStringLiteral("----"));
    // A state outside the known ones gives an empty text in near-white; the raw word "Paused" must
    // not reach the player.
    EXPECT_EQ(card.label(SkinOfTournaments::State)->text(), QString());
    EXPECT_EQ(card.label(SkinOfTournaments::State)->textColor(), 0xFDFDFDu);
    // A cell record without a row keeps the last one.
    card.setData(cell(nullptr));
    EXPECT_EQ(card.tournamentId(), 8);
    card.clear();
    EXPECT_EQ(card.numChildren(), 0);
}

TEST_F(TournamentCellsTest, TheOwnNameIsHighlightedWhateverItsCase) {
    // The own name matches without regard to case and turns black on the visible highlight;
    // another name stays grey with the highlight hidden.
    const std::tuple<const char*, bool, QRgb> cases[] = {
        {"player1", true, 0x000000}, {"PLAYER1", true, 0x000000}, {"player2", false, 0x999999}};
    for (const auto& [name, own, colour] : cases) {
        SkinOfUserTournaments skin(context);
        skin.setData(cell(name, 500, 60));
        EXPECT_EQ(skin.highlight()->visible(), own) << name;
        EXPECT_EQ(skin.label()->textColor(), colour) << name;
    }
    SkinOfUserTournaments nobody(context);
    nobody.setData(cell(nullptr, 500, 60));
    // Null data on a fresh skin builds no label at all, so users of label() have to check for
    // null.
    EXPECT_EQ(nobody.label(), nullptr);
}

TEST_F(TournamentCellsTest, ALongNameShrinksToFitButStopsAtTheSmallestSize) {
    struct Case {
        const char* name;
        double width;
        bool fits;
    };
    // The three widths cover no shrinking, shrinking that succeeds, and a name that overflows
    // because the size stops at its lower bound.
    const Case cases[] = {{"ann", 500, true}, {"a_very_long_player_name_indeed", 300, true},
                          {"an_absurdly_long_player_name_that_no_column_can_hold_at_any_readable_size", 60, false}};
    for (const Case& c : cases) {
        SkinOfUserTournaments skin(context);
        skin.setData(cell(c.name, c.width, 60));
        const platform::TextField& label = *skin.label();
        const double size = label.defaultTextFormat().size.value_or(0);
        EXPECT_GE(size, SkinOfUserTournaments::kMinSize) << c.name;
        EXPECT_LE(size, SkinOfUserTournaments::kStartSize) << c.name;
        // Compared as a boolean so that the third case must really overflow. The extra 1 asks for
        // a pixel of room beyond the text's own width.
        EXPECT_EQ(label.width() >= label.textWidth() + 1, c.fits) << c.name;
        if (std::string(c.name) == "ann") {
            EXPECT_EQ(size, SkinOfUserTournaments::kStartSize);
        }
    }
}

TEST_F(TournamentCellsTest, TheSitAndGoTabListsCardsAndADoubleTapPostsTheCardsId) {
    auto tab = std::make_shared<domlobby::SitAndGos>(context);
    stage->addChild(tab);
    tab->resize(100, 1080, 1700);
    // The steps leave the ids 1, 3, 4: row 2 goes, the repeated 3 is not listed twice, 4 joins at
    // the end, and the last call redraws card 4 in its new state.
    tab->newSaGTables({tournamentRow(1, "Announced"), tournamentRow(2, "Active"), tournamentRow(3, "Finished")});
    tab->removeSaGRow(2);
    tab->addSaGRows({tournamentRow(3, "Finished"), tournamentRow(4, "Announced")});
    tab->invalidateSaGRow(tournamentRow(4, "RegistrationOpened"));
    const auto& items = tab->grid()->gridItems();
    ASSERT_EQ(items.size(), 3u);
    auto& last = static_cast<domlobby::TournamentsGridItem&>(*items[2]);
    EXPECT_EQ(last.tableID(), 4);
    EXPECT_EQ(last.cell()->label(SkinOfTournaments::State)->text(), QStringLiteral("Registration"));
    // Cards stack without overlapping.
    EXPECT_GE(items[1]->getBounds(stage.get()).top(), items[0]->view()->getBounds(stage.get()).bottom());
    // The point is taken in stage coordinates because the pointer events are given to the stage.
    // The clock stands still between the two presses, so they count as one double tap.
    const QPointF at = last.view()->getBounds(stage.get()).center();
    stage->pointerDown(at);
    stage->pointerUp(at);
    stage->pointerDown(at);
    stage->pointerUp(at);
    // Exactly one post for two taps: a single tap on a card posts nothing here. The post carries
    // the tournament's id, 4, and not the card's position, 2.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].first, QStringLiteral("DOM LobbyActionTournamentRowDoubleClicked"));
    EXPECT_EQ(posts[0].second, 4);
}

}  // namespace
