/*
 * Checks a box that shows a number of seconds as text and a share of time as a bar. The bar's
 * length is read from the width of its mask: updateTime() sets the text and sends the mask towards
 * the given share of the full width, over one second of the manual clock. The fixture calls
 * initWidth() first, since the expected mask widths are shares of the width set there.
 */
#include <gtest/gtest.h>

#include "kit/ViewOfTimeBox.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

TEST(ViewOfTimeBoxTest, FormatsMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not padded and seconds are: 754 is 12 * 60 + 34, so "12:34". A negative time
    // reads as zero.
    for (const Case& c : {Case{0, "0:00"}, Case{5, "0:05"}, Case{65, "1:05"}, Case{600, "10:00"},
                          Case{754, "12:34"}, Case{-3, "0:00"}}) {
        EXPECT_EQ(kit::ViewOfTimeBox::formatTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
}

class ViewOfTimeBoxTween : public ::testing::Test {
protected:
    ViewOfTimeBoxTween() {
        stage->addChild(box);
        box->initWidth(250);
    }
    double mask() const { return box->masker()->width(); }

    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 600);
    std::shared_ptr<kit::ViewOfTimeBox> box = std::make_shared<kit::ViewOfTimeBox>();
};

TEST_F(ViewOfTimeBoxTween, InitWidthSetsTheFullWidthEightInsideTheFrame) {
    // The frame is 250 wide and the bar is 8 less, so a share of 0.5 ends at a mask of 121.
    EXPECT_DOUBLE_EQ(box->fullWidth(), 242);
    box->updateTime(0.5, 30);
    EXPECT_EQ(box->label()->text(), "0:30");
    clock.advance(1100);
    EXPECT_NEAR(mask(), 121, 0.01);
}

TEST_F(ViewOfTimeBoxTween, TheBarMovesLinearlyOverOneSecond) {
    box->updateTime(0, 0);
    clock.advance(500);
    EXPECT_NEAR(mask(), 121, 3);
    clock.advance(600);
    EXPECT_NEAR(mask(), 0, 0.01);
}

TEST_F(ViewOfTimeBoxTween, ASecondUpdateStartsFromWhereTheFirstGotTo) {
    box->updateTime(0, 10);
    clock.advance(500);
    const double halfway = mask();
    box->updateTime(1, 10);
    // Shortly after the second update the mask must neither have jumped to 242 nor dropped below
    // the point where the first was interrupted.
    clock.advance(17);
    EXPECT_LT(mask(), 242);
    EXPECT_GE(mask(), halfway - 0.5);
    clock.advance(1100);
    EXPECT_NEAR(mask(), 242, 0.01);
}

TEST_F(ViewOfTimeBoxTween, ResetFillsAtOnceAndRestoresTheColour) {
    box->swapColorTo(kit::ViewOfTimeBox::RED);
    // 7 is no colour index, so the call leaves the red in place.
    box->swapColorTo(7);
    EXPECT_EQ(box->colorIndex(), kit::ViewOfTimeBox::RED);
    box->updateTime(0, 0);
    clock.advance(300);
    box->reset();
    EXPECT_NEAR(mask(), 242, 0.01);
    EXPECT_EQ(box->colorIndex(), kit::ViewOfTimeBox::GREEN);
    // The interrupted movement was heading for 0; letting its second run out shows that reset()
    // ended it as well as refilling the bar.
    clock.advance(1000);
    EXPECT_NEAR(mask(), 242, 0.01);
}
