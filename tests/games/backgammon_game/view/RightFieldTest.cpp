/*
 * Checks the column of user boxes, trays, buttons, clocks and info rows beside the board. Most
 * tests send a notification over the bus and read the result back from the view that rightField()
 * returns; the money test calls the view's setters directly. Clock bars change over time, so
 * widths and warning colours are read only after the manual clock has moved on. The fixture builds
 * a new table for each test, so the tests may rely on the start state, such as disabled buttons or
 * a hidden terms row.
 */
#include <QStringList>

#include "TableFixture.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/connection/TableBodies.h"
#include "games/backgammon_game/controller/PipsBody.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/InfoViewItem.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "games/backgammon_game/view/ViewOfUserBox.h"
#include "games/backgammon_game/view/ViewOfUserTime.h"
#include "kit/ControlButton.h"
#include "kit/ViewOfTimeBox.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace notes = bg::notes;

namespace {

class RightFieldTest : public bgtest::TableFixture {
protected:
    // The part is looked up by name and used without a null check, so the name has to be one the
    // box really has.
    QString text(bg::ViewOfUserBox* box, const char* part) const {
        return box->part(QString::fromLatin1(part))->text();
    }
};

}  // namespace

TEST_F(RightFieldTest, EveryButtonFollowsItsOnAndOffNotifications) {
    // Pairs two notification names with a pointer to the getter of the button they drive, so one
    // loop can cover the five buttons and also look at the other four.
    struct Case {
        const QString& on;
        const QString& off;
        kit::ControlButton* (bg::ViewOfRightField::*button)() const;
    };
    const Case cases[] = {
        {notes::ENABLE_ROLL, notes::DISABLE_ROLL, &bg::ViewOfRightField::rollButton},
        {notes::ENABLE_ACCEPT, notes::DISABLE_ACCEPT, &bg::ViewOfRightField::acceptButton},
        {notes::ENABLE_UNDO, notes::DISABLE_UNDO, &bg::ViewOfRightField::undoButton},
        {notes::ENABLE_DOUBLE, notes::DISABLE_DOUBLE, &bg::ViewOfRightField::doubleButton},
        {notes::ENABLE_SURRENDER, notes::DISABLE_SURRENDER, &bg::ViewOfRightField::surrenderButton},
    };
    // A round starts and ends with the five buttons disabled; the inner loop depends on that when
    // it expects the other four to be off.
    for (const Case& c : cases) {
        kit::ControlButton* button = (rightField().*c.button)();
        EXPECT_FALSE(button->enabled()) << c.on.toStdString();
        send(c.on);
        EXPECT_TRUE(button->enabled()) << c.on.toStdString();
        // Only the named button changes.
        for (const Case& other : cases) {
            if (&other == &c) continue;
            EXPECT_FALSE((rightField().*other.button)()->enabled()) << other.on.toStdString();
        }
        // Besides checking the off notification, this restores the state the next round starts
        // from.
        send(c.off);
        EXPECT_FALSE(button->enabled()) << c.off.toStdString();
    }
}

TEST_F(RightFieldTest, ClocksGoToTheBoxAndBarTheBodyNames) {
    // The first flag picks the own or the opponent's box, the second the action clock or the time
    // bank. Then come the filled part of the bar and the seconds: 65 reads 1:05, and 754 is 12 *
    // 60 + 34, so 12:34.
    send(notes::UPDATE_TIME, bg::TimeBody{true, true, 0.5, 65, false});
    send(notes::UPDATE_TIME, bg::TimeBody{false, false, 0.25, 754, false});
    // The bars are measured after 1100 ms on the manual clock, when they have reached the sent
    // parts: half the full width for 0.5, a quarter for 0.25.
    clock.advance(1100);
    kit::ViewOfTimeBox* ownAction = rightField().ownBox()->userTime()->actionTime();
    kit::ViewOfTimeBox* opponentBank = rightField().opponentBox()->userTime()->timeBank();
    EXPECT_EQ(ownAction->label()->text(), "1:05");
    EXPECT_NEAR(ownAction->masker()->width(), ownAction->fullWidth() / 2, 0.01);
    EXPECT_EQ(opponentBank->label()->text(), "12:34");
    EXPECT_NEAR(opponentBank->masker()->width(), opponentBank->fullWidth() / 4, 0.01);
    // No update named this clock, so it still shows its start text; the bank's update did not
    // spill over to it.
    EXPECT_EQ(rightField().opponentBox()->userTime()->actionTime()->label()->text(), "0:00");

    // The module reset's four clock updates fill every bar again.
    for (const auto& [current, actionTime] :
         {std::pair{true, true}, {false, true}, {true, false}, {false, false}}) {
        // The part is 1 while the seconds are 0: the bar follows the part it is sent, not the time
        // left.
        send(notes::UPDATE_TIME, bg::TimeBody{current, actionTime, 1, 0, true});
    }
    clock.advance(1100);
    EXPECT_NEAR(ownAction->masker()->width(), ownAction->fullWidth(), 0.01);
    EXPECT_NEAR(opponentBank->masker()->width(), opponentBank->fullWidth(), 0.01);
}

// A bar turns orange at half and red at a quarter, a second later; a full bar at the next turn
// is green and warns again in that turn.
TEST_F(RightFieldTest, TheClocksWarningsComeBackInEveryTurn) {
    kit::ViewOfTimeBox* own = rightField().ownBox()->userTime()->actionTime();
    // The second round begins with the bar red from the first, which is what shows that a full bar
    // clears the warning.
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        // Green is expected at once, with no clock step, whereas orange and red are read only
        // after 1100 ms.
        send(notes::UPDATE_TIME, bg::TimeBody{true, true, 1, 60, true});
        EXPECT_EQ(own->colorIndex(), kit::ViewOfTimeBox::GREEN);
        send(notes::UPDATE_TIME, bg::TimeBody{true, true, 0.5, 30, false});
        clock.advance(1100);
        EXPECT_EQ(own->colorIndex(), kit::ViewOfTimeBox::ORANGE);
        send(notes::UPDATE_TIME, bg::TimeBody{true, true, 0.25, 15, false});
        clock.advance(1100);
        EXPECT_EQ(own->colorIndex(), kit::ViewOfTimeBox::RED);
    }
}

TEST_F(RightFieldTest, BoxesShowNamesRanksPipsAndScores) {
    bg::ViewOfUserBox* own = rightField().ownBox();
    bg::ViewOfUserBox* opponent = rightField().opponentBox();
    // These are the start texts, read before any notification: the name is empty and the score is
    // already 0.
    EXPECT_EQ(text(own, "labelName"), "");
    EXPECT_TRUE(text(own, "labelRank").endsWith(":"));
    EXPECT_EQ(text(own, "labelPips"), "PIPS:");
    EXPECT_EQ(text(own, "labelScore"), "0");

    // The leading flag says whose box is meant, false being the opponent's. The name, rank and
    // pips bodies share this convention.
    send(notes::UPDATE_USER_NAME, bg::UserNameBody{false, QStringLiteral("rival")});
    send(notes::UPDATE_RANK, bg::RankBody{true, 12, QStringLiteral("red")});
    send(notes::UPDATE_PIPS, bg::PipsBody{true, 167});
    send(notes::UPDATE_PIPS, bg::PipsBody{false, 140});
    // One body carries both scores, the own one first, so a single notification changes both
    // boxes.
    send(notes::UPDATE_SCORE, bg::ScoreBody{3, 5});
    EXPECT_EQ(text(opponent, "labelName"), "rival");
    EXPECT_EQ(text(own, "labelRankValue"), "12");
    EXPECT_EQ(text(own, "labelPipsValue"), "167");
    EXPECT_EQ(text(opponent, "labelPipsValue"), "140");
    EXPECT_EQ(text(own, "labelScore"), "3");
    EXPECT_EQ(text(opponent, "labelScore"), "5");
}

TEST_F(RightFieldTest, MoneyAndSeriesFacts) {
    bg::ViewOfRightField& field = rightField();
    // Money is shown with two decimals, zero included: 12.5 becomes 12.50 and 0 becomes 0.00, not
    // an empty text.
    field.setBalance(12.5);
    EXPECT_EQ(field.balanceItem()->value()->text(), "12.50");
    field.setBalance(0);
    EXPECT_EQ(field.balanceItem()->value()->text(), "0.00");
    // With 1 as the second argument the limit is an amount of money, 10.00; with 3, below, it is a
    // plain whole number, 3.
    field.setLimit(10, 1);
    EXPECT_EQ(field.limitItem()->value()->text(), "10.00");
    EXPECT_TRUE(field.limitItem()->caption()->text().endsWith(":"));
    field.setLimit(3, 3);
    EXPECT_EQ(field.limitItem()->value()->text(), "3");
    EXPECT_TRUE(field.limitItem()->caption()->text().endsWith(":"));

    // This call comes first so that the caption it leaves can be recorded; setStake() must then
    // change the value and keep that caption.
    field.updateLevelPoint(QStringLiteral("2"), QStringLiteral("40"));
    const QString levelCaption = field.stakeItem()->caption()->text();
    field.setStake(4);
    EXPECT_EQ(field.stakeItem()->value()->text(), "4.00");
    EXPECT_EQ(field.stakeItem()->caption()->text(), levelCaption);
}

TEST_F(RightFieldTest, UpdateInfoWithoutTournamentLevelShowsStakeAndLimit) {
    // The values go into the model first because the notification brings only an empty list, so
    // the view can take them from nowhere else. A stake of 0 must still be drawn, as 0.00.
    game().setStake(0);
    game().setLimit(20);
    game().setScore(1);
    game().currentUser()->setUserName(QStringLiteral("me"));
    send(notes::UPDATE_INFO, QStringList());
    EXPECT_EQ(rightField().stakeItem()->value()->text(), "0.00");
    EXPECT_EQ(rightField().limitItem()->value()->text(), "20.00");
    EXPECT_EQ(rightField().ownBox()->part("labelName")->text(), "me");
}

TEST_F(RightFieldTest, TermsRowIsHiddenUntilTheFirstTermsAndHoldsOneItem) {
    bg::ViewOfRightField& field = rightField();
    EXPECT_FALSE(field.termsRow()->visible());
    struct Case {
        // Rule codes, each closed by a bar, then the score and the expected state of the chips
        // from left to right; the length of the list is also the expected number of chips.
        const char* rules;
        int score;
        std::vector<bool> lit;
    };
    // At score 1 a non-empty text gives three chips and at score 5 two. C lights nothing at score
    // 1, although it lights the second chip at 5. An empty text at score 1 draws no chips but
    // still shows the row.
    for (const Case& c : {Case{"D|B|", 1, {true, true, false}}, Case{"D|C|", 5, {true, true}},
                          Case{"C|", 1, {false, false, false}}, Case{"", 1, {}}}) {
        send(notes::UPDATE_DOUBLING_RULES, bg::DoublingRulesBody{QString::fromLatin1(c.rules), c.score});
        ASSERT_TRUE(field.termsRow()->visible());
        // The row is filled again in each round, so a count of one shows that the new item
        // replaces the old one instead of joining it.
        ASSERT_EQ(field.termsRow()->numChildren(), 1) << c.rules;
        auto* item = dynamic_cast<bg::InfoViewItem*>(field.termsRow()->getChildAt(0));
        // The pointer is used right below, so a wrong item type has to stop the test here.
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->chips().size(), c.lit.size()) << c.rules;
        for (size_t i = 0; i < c.lit.size(); ++i) {
            // A chip has no lit flag to read: it counts as lit when its child named disabled is
            // hidden.
            EXPECT_EQ(!item->chips()[i]->getChildByName("disabled")->visible(), c.lit[i])
                << c.rules << " chip " << i;
        }
    }
}

TEST_F(RightFieldTest, TrayGlowsOnceAndGoes) {
    send(notes::HIGHLIGHT_BEAR_PLACE);
    // Repeated on purpose: a second highlight must not stack another filter, and a second
    // unhighlight must cope with a tray that has none.
    send(notes::HIGHLIGHT_BEAR_PLACE);
    EXPECT_EQ(rightField().ownTray()->filters().size(), 1u);
    send(notes::UNHIGHLIGHT_BEAR_PLACE);
    send(notes::UNHIGHLIGHT_BEAR_PLACE);
    EXPECT_TRUE(rightField().ownTray()->filters().empty());
}

TEST_F(RightFieldTest, TheSixGapsAreEqual) {
    bg::ViewOfRightField& field = rightField();
    const double opponentBottom = field.opponentBox()->y() + field.opponentBox()->height();
    // Listed from top to bottom, since the loop measures each item against the bottom of the one
    // before it; the opponent's box above them is the starting edge.
    std::vector<platform::DisplayObject*> column{field.opponentTray(), field.infoRow(), field.buttonBlock(),
                                                 field.termsRow(),     field.ownTray(), field.ownBox()};
    double previousBottom = opponentBottom;
    // The first gap is the measure for the rest, so the test holds for whatever spacing the layout
    // picks, as long as it is the same throughout.
    const double gap = column.front()->y() - opponentBottom;
    for (platform::DisplayObject* item : column) {
        EXPECT_NEAR(item->y() - previousBottom, gap, 0.01);
        previousBottom = item->y() + item->height();
    }
}

TEST_F(RightFieldTest, LobbyLeavesTheTableAtEveryClick) {
    // Clicked twice because the button must not go dead after its first event; the fixture's stage
    // listener collects both names in order.
    click(*rightField().lobbyButton());
    click(*rightField().lobbyButton());
    EXPECT_EQ(moduleEvents, (QStringList{"backToLobby", "backToLobby"}));
}
