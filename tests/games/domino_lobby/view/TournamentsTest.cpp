/*
 * Fills the tournaments tab with batches of rows, taps its cards and checks their order, the
 * chosen mark and the notifications. Rows are changed by tournament id but tapped by position, and
 * since new rows go on top the two run in opposite directions. Posts to the lobby are seen in the
 * fixture's posts list, while row clicks are caught by a recorder registered on the shared Facade.
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/view/LobbyViewFixture.h"
#include "games/domino_lobby/view/SkinOfTournaments.h"
#include "games/domino_lobby/view/Tournaments.h"
#include "kit/datagrid/Grid.h"
#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/RowClick.h"
#include "platform/display/TextField.h"
#include "support/NotificationRecorder.h"

namespace {

using domlobby::Notifications;
using domlobby::SkinOfTournaments;

link::Json tournamentRow(int id, const char* name, const char* status = "RegistrationOpened") {
    auto v = [id](link::Json value) { return link::Json{{"value", std::move(value)}, {"tableId", id}}; };
    return link::Json{{"TournamentId", v(id)}, {"Name", v(name)}, {"StartDate", v("2026-12-30 20:00")},
                      {"BuyInFee", v(5)},      {"Prize", v(100)}, {"Type", v("Regular")},
                      {"UserCount", v("1/8")}, {"Status", v(status)}, {"id", id}};
}

class TournamentsTest : public domlobby_view_test::LobbyViewFixture {
protected:
    TournamentsTest() {
        stage->addChild(tab);
        tab->resize(100, 1080, 1700);
    }
    // The Facade outlives the test, so the recorder has to be taken off it; left there, it would
    // go on receiving in later tests.
    ~TournamentsTest() override { platform::Facade::getInstance().removeMediator(recorder->name()); }

    kit::Grid& grid() const { return *tab->grid(); }
    // Null when the row is not built, has no skins or holds another kind of skin.
    SkinOfTournaments* card(int position) const {
        kit::GridCell* row = grid().row(position);
        return row && !row->skins().empty() ? dynamic_cast<SkinOfTournaments*>(row->skins()[0].get()) : nullptr;
    }
    QStringList names() const {
        QStringList out;
        for (int i = 0; i < grid().offerAmount(); ++i)
            out << (card(i) ? card(i)->label(SkinOfTournaments::Name)->text() : QStringLiteral("?"));
        return out;
    }
    void tapRow(int position) { tap(*grid().row(position)->hitArea()); }

    std::shared_ptr<domlobby::Tournaments> tab = std::make_shared<domlobby::Tournaments>(context);
    std::shared_ptr<testing_support::NotificationRecorder> recorder = testing_support::NotificationRecorder::listen(
        {Notifications::ACTION_TOURNAMENT_ROW_CHOSEN, Notifications::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED},
        QStringLiteral("TournamentsTestRecorder"));
};

TEST_F(TournamentsTest, RowsGoOnTopSoTheListShowsThemInReverseAndChangesFindTheirCard) {
    tab->newTables({tournamentRow(1, "One"), tournamentRow(2, "Two"), tournamentRow(3, "Three")});
    EXPECT_EQ(names(), (QStringList{"Three", "Two", "One"}));
    // Every batch first asks the mediator to drop the chosen row.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].first, Notifications::RESET_TOURNAMENT_CHOSEN_ROW);
    // The list has no header: the first card sits at the grid's top.
    EXPECT_EQ(grid().headerHeight(), 0);
    EXPECT_EQ(grid().row(0)->tableId(), "3");

    // The list is now 4, 3, 2, 1, so tournament 1 has moved from position 2 to position 3.
    tab->addRows({tournamentRow(4, "Four")});
    EXPECT_EQ(names().front(), QStringLiteral("Four"));
    EXPECT_EQ(grid().row(3)->tableId(), "1");
    // Removal and update go by id: taking out 2 leaves 4, 3, 1, and card 3 is redrawn where it
    // stands, not moved to the top.
    tab->removeRow(2);
    tab->removeRow(99);  // not listed: nothing
    tab->invalidateRow(tournamentRow(3, "Three again", "Active"));
    clock.advance(1000);
    EXPECT_EQ(names(), (QStringList{"Four", "Three again", "One"}));
    // A batch replaces the list.
    tab->newTables({tournamentRow(7, "Seven")});
    EXPECT_EQ(names(), QStringList{"Seven"});
}

TEST_F(TournamentsTest, ATapMarksACardADoubleTapAsksForItsDetailsAndAResetUnmarks) {
    tab->newTables({tournamentRow(1, "One"), tournamentRow(2, "Two")});
    tapRow(1);
    EXPECT_TRUE(grid().row(1)->isChosen());
    // The pause keeps the two taps apart, so the next one is a single tap on another card.
    clock.advance(1000);
    tapRow(0);
    EXPECT_TRUE(grid().row(0)->isChosen());
    EXPECT_FALSE(grid().row(1)->isChosen());
    ASSERT_GE(recorder->received.size(), 2u);
    EXPECT_EQ(recorder->names().front(), Notifications::ACTION_TOURNAMENT_ROW_CHOSEN);
    // Position 1 holds tournament 1 because the list is reversed.
    EXPECT_EQ(recorder->body<kit::RowClick>(0).rowId, "1");

    recorder->received.clear();
    // No time has passed since the last tap on this row, so the pair makes a double tap.
    tapRow(0);
    ASSERT_EQ(recorder->names().back(), Notifications::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED);
    EXPECT_EQ(recorder->body<kit::RowClick>(recorder->received.size() - 1).rowId, "2");
    // The click carries both numbers: rowId is the tournament, "2", and id is the position, 0.
    EXPECT_EQ(recorder->body<kit::RowClick>(recorder->received.size() - 1).id, 0);

    model.selectedTournamentId = 2;
    // Resetting clears the model's selection to -1 as well as the mark on the card, so the two
    // cannot disagree.
    tab->resetTournamentChosenRow();
    EXPECT_EQ(model.selectedTournamentId, -1);
    EXPECT_FALSE(grid().row(0)->isChosen());
}

TEST_F(TournamentsTest, BelowTheDesignWidthTheListIsScaledAndKeepsItsLayout) {
    tab->resize(100, 540, 900);
    // 540 of the design's 1080 gives a scale of 0.5. The scale stops at 1, so the wider 1280 does
    // not enlarge the cards, and the grid's top is not scaled.
    EXPECT_DOUBLE_EQ(grid().scale(), 0.5);
    EXPECT_EQ(grid().y(), domlobby::Tournaments::kTop);
    tab->resize(100, 1280, 900);
    EXPECT_DOUBLE_EQ(grid().scale(), 1);
}

}  // namespace
