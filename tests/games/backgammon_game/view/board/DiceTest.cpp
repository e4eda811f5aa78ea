/*
 * Rolls bg::Dice on a hand-driven clock and checks its clips at the start, partway and at the end
 * of a roll. The DiceTest fixture puts a bare Dice on a stage, so coordinates are local to the
 * dice group. The BoardDiceTest cases go through BoardScreen instead, where a notification or a
 * view call makes the board place the group and feed it the model's two dice. Nothing moves until
 * the clock is advanced, so start values have to be read before the first advance.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardScreen.h"
#include "games/backgammon_game/view/board/Dice.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tweens.h"

// The dice as frame clips: which clips a roll shows, where they land, their frames and fades,
// and where the board rolls them.
namespace {

using namespace bgtest;

// Filters are variants, so the blur is found by type alone: a blur of strength 0 still in the list
// would count.
bool hasBlur(const platform::DisplayObject& o) {
    for (const platform::Filter& f : o.filters())
        if (std::holds_alternative<platform::BlurFilter>(f)) return true;
    return false;
}

class DiceTest : public ::testing::Test {
protected:
    // One second outlasts the rolls used here, including the 0.1 s delay of a second die.
    void settle() { clock.advance(1000); }

    // Declared before stage and dice, so it is built first and destroyed last, after the clips
    // whose tweens it drives.
    testing_support::ManualClock clock;
    platform::Stage stage{1920, 1080};
    std::shared_ptr<bg::Dice> dice = std::make_shared<bg::Dice>();
    void SetUp() override { stage.addChild(dice); }
};

TEST_F(DiceTest, OneClipPerFaceIsMadeUpFrontAndADoubleAddsOneItKeeps) {
    ASSERT_EQ(dice->clips().size(), 6u);
    // clips() is in face order: index 3 holds the clip of face 4. One clip cannot stand in two
    // places, which is why a double needs a second one.
    for (int face = 1; face <= 6; ++face) EXPECT_EQ(dice->faceOf(dice->clips()[face - 1].get()), face);

    dice->DiceRoll({4, 4});
    ASSERT_EQ(dice->shownDice().size(), 2u);
    EXPECT_NE(dice->shownDice()[0], dice->shownDice()[1]);
    EXPECT_EQ(dice->faceOf(dice->shownDice()[1].get()), 4);
    EXPECT_EQ(dice->clips().size(), 7u);
    // A shared pointer keeps the clip alive, so the later comparison is about the same object and
    // not a reused address.
    const auto extra = dice->shownDice()[1];

    settle();
    dice->DiceRoll({4, 4});
    EXPECT_EQ(dice->clips().size(), 7u) << "the second double reuses the extra clip";
    EXPECT_EQ(dice->shownDice()[1], extra);
}

TEST_F(DiceTest, DiceLandAtTheirRestingPointsOneTenthApart) {
    // The second argument is the height the dice come to rest around: -400 gives a final y from
    // -450 to -350.
    dice->DiceRoll({6, 2}, -400, 0.5);
    const platform::MovieClip& first = *dice->shownDice()[0];
    const platform::MovieClip& second = *dice->shownDice()[1];
    EXPECT_DOUBLE_EQ(first.x(), -42) << "shifted by half its size: the group's origin is the centre";
    EXPECT_DOUBLE_EQ(first.alpha(), 0.5);
    EXPECT_TRUE(hasBlur(first));

    // At 50 ms the first die is under way and the second is still inside its 100 ms delay, which
    // tells the two start times apart.
    clock.advance(50);
    EXPECT_DOUBLE_EQ(second.x(), -42) << "the second die waits 0.1 s";
    EXPECT_GT(first.x(), -90);

    settle();
    EXPECT_DOUBLE_EQ(first.x(), -90);
    EXPECT_DOUBLE_EQ(second.x(), 90);
    for (const platform::MovieClip* die : {&first, &second}) {
        EXPECT_GE(die->y(), -450);
        EXPECT_LE(die->y(), -350);
        EXPECT_DOUBLE_EQ(die->alpha(), 1);
        EXPECT_FALSE(hasBlur(*die)) << "the blur goes once it reaches 0";
    }
}

TEST_F(DiceTest, EachClipTumblesThroughItsFramesAndStopsOnItsFace) {
    dice->DiceRoll({3});
    const platform::MovieClip& die = *dice->shownDice()[0];
    // With a single frame, the first and the last would be the same and the frame checks could not
    // tell a tumble from a still clip.
    ASSERT_GT(die.totalFrames(), 1);
    EXPECT_EQ(die.currentFrame(), 1);
    EXPECT_TRUE(die.isPlaying());
    settle();
    EXPECT_EQ(die.currentFrame(), die.totalFrames());
    EXPECT_FALSE(die.isPlaying());
    EXPECT_DOUBLE_EQ(die.x(), -90) << "a single value rests at x -90";
}

TEST_F(DiceTest, RollingAgainStartsFromTheOriginAndTheRestDiffersFromRollToRoll) {
    std::set<std::pair<int, int>> rests;
    for (int roll = 0; roll < 6; ++roll) {
        dice->DiceRoll({5, 1});
        EXPECT_DOUBLE_EQ(dice->shownDice()[0]->x(), -42);
        EXPECT_DOUBLE_EQ(dice->shownDice()[0]->rotation(), 0);
        settle();
        // Rotation and y are cut to whole numbers, so tiny differences do not count as a new rest.
        // Two distinct pairs out of six rolls are enough, since a rest may repeat by chance.
        rests.insert({static_cast<int>(dice->shownDice()[0]->rotation()),
                      static_cast<int>(dice->shownDice()[0]->y())});
    }
    EXPECT_GT(rests.size(), 1u);
}

TEST_F(DiceTest, HidingFadesEveryClipWhereItStands) {
    dice->DiceRoll({2, 5});
    settle();
    const double x = dice->shownDice()[1]->x();
    dice->HideDices(0.5);
    // The fade lasts 0.5 s: 250 ms falls inside it, and 550 ms is past its end.
    clock.advance(250);
    EXPECT_GT(dice->shownDice()[1]->alpha(), 0);
    EXPECT_LT(dice->shownDice()[1]->alpha(), 1);
    clock.advance(300);
    // The loop runs over clips(), so faces that were not part of this roll must be at alpha 0 too.
    for (const auto& clip : dice->clips()) EXPECT_DOUBLE_EQ(clip->alpha(), 0);
    EXPECT_DOUBLE_EQ(dice->shownDice()[1]->x(), x);
}

TEST_F(DiceTest, FacesOutsideOneToSixAreSkipped) {
    // 0 and 7 take no slot: the 3 becomes the first shown die, not the third.
    dice->DiceRoll({0, 7, 3});
    ASSERT_EQ(dice->shownDice().size(), 1u);
    EXPECT_EQ(dice->faceOf(dice->shownDice()[0].get()), 3);
}

TEST_F(DiceTest, DiceTakeNoPointerInput) {
    dice->setPosition(300, 300);
    dice->DiceRoll({6});
    settle();
    const QPointF over = dice->localToGlobal(QPointF(-90 + 20, -600 + 20));
    EXPECT_EQ(stage.targetAt(over), &stage);
}

TEST(BoardDiceTest, TheUsersRollRisesFromTheLowerEdgeAndTheOpponentsFallsFromTheTop) {
    BoardScreen screen;
    screen.board->setDice1(6);
    screen.board->setDice2(3);
    screen.bus().sendNotification(bg::notes::DROW_DICES, true);
    bg::Dice& main = screen.view->mainDice();
    // The group sits at (748.5, 800), so a die resting at local y -450 to -350 lies between 350
    // and 450 on the board. The opponent's group at y 0, with rests of 350 to 450, ends in the
    // same band.
    EXPECT_EQ(QPointF(main.x(), main.y()), QPointF(998 * 0.75, 800));
    ASSERT_EQ(main.shownDice().size(), 2u);
    EXPECT_EQ(main.faceOf(main.shownDice()[0].get()), 6);
    EXPECT_EQ(main.faceOf(main.shownDice()[1].get()), 3);
    EXPECT_EQ(screen.view->getChildIndex(&main), screen.view->numChildren() - 1) << "above the checkers";
    EXPECT_EQ(screen.sounds.played(), QStringList{"DiceSound"});
    screen.settle();
    EXPECT_LE(main.shownDice()[0]->y(), -400 + 50);
    EXPECT_GE(main.shownDice()[0]->y(), -400 - 50);

    screen.bus().sendNotification(bg::notes::DROW_DICES);  // no body: the opponent's roll
    EXPECT_EQ(QPointF(main.x(), main.y()), QPointF(998 * 0.25, 0));
    screen.settle();
    EXPECT_GE(main.shownDice()[0]->y(), 400 - 50);
    EXPECT_LE(main.shownDice()[0]->y(), 400 + 50);
}

TEST(BoardDiceTest, TheOpeningRollShowsEachPlayersDieOnTheirSide) {
    BoardScreen screen;
    screen.board->setDice1(5);
    screen.board->setDice2(2);
    screen.view->removeDices();
    EXPECT_FALSE(screen.view->firstRollDiceShown());
    screen.bus().sendNotification(bg::notes::DRAW_DICES_FIRST_ROLL, false);
    bg::Dice& main = screen.view->mainDice();
    bg::Dice& opening = screen.view->firstRollDice();
    ASSERT_TRUE(screen.view->firstRollDiceShown());
    // The extra offsets put the main group at x 818.5 and the opening one at x 299.5.
    EXPECT_EQ(QPointF(main.x(), main.y()), QPointF(998 * 0.75 + 70, 800));
    EXPECT_EQ(QPointF(opening.x(), opening.y()), QPointF(998 * 0.25 + 50, 0));
    ASSERT_EQ(main.shownDice().size(), 1u);
    EXPECT_EQ(main.faceOf(main.shownDice()[0].get()), 5) << "dice1 is the user's die, whatever the flag";
    EXPECT_EQ(opening.faceOf(opening.shownDice()[0].get()), 2);
    EXPECT_EQ(screen.view->getChildIndex(&opening), screen.view->numChildren() - 1);
    EXPECT_EQ(screen.view->getChildIndex(&main), screen.view->numChildren() - 2);
}

TEST(BoardDiceTest, ClearingTakesTheOpeningDieOffAtOnceAndFadesTheRest) {
    BoardScreen screen;
    screen.board->setDice1(4);
    screen.board->setDice2(1);
    screen.view->drawDicesFirstRoll(true);
    screen.settle();
    screen.bus().sendNotification(bg::notes::REMOVE_DICES);
    // No time has passed since the notification, so the opening die cannot be waiting for a fade.
    // The main die stays in shownDice() while it fades, so it can still be read below.
    EXPECT_FALSE(screen.view->firstRollDiceShown());
    const platform::MovieClip& die = *screen.view->mainDice().shownDice()[0];
    screen.clock.advance(250);
    EXPECT_GT(die.alpha(), 0);
    screen.clock.advance(300);
    EXPECT_DOUBLE_EQ(die.alpha(), 0);
}

}  // namespace
