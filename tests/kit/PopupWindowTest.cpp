/*
 * Checks an overlay that holds one popup at a time: its fades, the replacement of its popup, its
 * scale and whether it covers what lies behind. Popups are plain filled rectangles, opened on a
 * root sprite that is already on the stage. The fades follow the manual clock, so a test advances
 * it to look at a state during a fade or after its end.
 */
#include <gtest/gtest.h>

#include "kit/PopupWindow.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace {

// The filled rectangle gives the sprite real bounds starting at 0,0, which the centring and hit
// checks depend on.
std::shared_ptr<platform::Sprite> popupOf(double w, double h) {
    auto popup = std::make_shared<platform::Sprite>();
    popup->graphics().beginFill(0x336699);
    popup->graphics().drawRect(0, 0, w, h);
    popup->graphics().endFill();
    return popup;
}

class PopupWindowTest : public ::testing::Test {
protected:
    PopupWindowTest() { stage->addChild(root); }

    // Declared first, so it exists before the stage and the overlay are built and is destroyed
    // after them.
    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<kit::PopupWindow> overlay =
        std::make_shared<kit::PopupWindow>(kit::PopupWindowSettings{});
};

}  // namespace

TEST_F(PopupWindowTest, OpeningFadesInOnTopAndASecondOpeningReplacesTheFirst) {
    // A sibling is already there, so being the last child really means being on top.
    root->addChild(std::make_shared<platform::Sprite>());
    auto first = popupOf(400, 300);
    auto second = popupOf(400, 300);
    overlay->openPopup(first, root.get());
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), overlay.get());
    EXPECT_DOUBLE_EQ(overlay->getContent()->alpha(), 0);
    clock.advance(600);
    EXPECT_DOUBLE_EQ(overlay->getContent()->alpha(), 1);
    EXPECT_DOUBLE_EQ(overlay->dimLayer()->alpha(), 0.5);

    overlay->openPopup(second, root.get());
    EXPECT_EQ(overlay->getContent()->numChildren(), 1);
    EXPECT_EQ(overlay->popup(), second.get());
    // The second opening starts its own fade from 0 instead of keeping the 0.5 already reached.
    EXPECT_DOUBLE_EQ(overlay->dimLayer()->alpha(), 0);
}

TEST_F(PopupWindowTest, CloseTakesTheOverlayOffAfterItsFade) {
    overlay->openPopup(popupOf(400, 300), root.get());
    clock.advance(600);
    overlay->closePopup();
    clock.advance(200);
    // The overlay is still attached 200 into the closing fade and gone by 400.
    EXPECT_TRUE(overlay->isShown());
    clock.advance(200);
    EXPECT_FALSE(overlay->isShown());
    // The popup stays in the holder until the next opening.
    EXPECT_NE(overlay->popup(), nullptr);
}

TEST_F(PopupWindowTest, AnOpeningDuringTheCloseKeepsTheOverlayWithTheNewPopup) {
    overlay->openPopup(popupOf(400, 300), root.get());
    clock.advance(600);
    overlay->closePopup();
    clock.advance(100);
    auto fresh = popupOf(200, 100);
    overlay->openPopup(fresh, root.get());
    // Runs well past the moment at which the interrupted close would have taken the overlay off.
    clock.advance(1000);
    EXPECT_TRUE(overlay->isShown());
    EXPECT_EQ(overlay->popup(), fresh.get());
    EXPECT_DOUBLE_EQ(overlay->dimLayer()->alpha(), 0.5);
}

TEST_F(PopupWindowTest, ACloseWhileNothingIsShownChangesNothing) {
    overlay->closePopup();
    clock.advance(1000);
    EXPECT_FALSE(overlay->isShown());
    EXPECT_EQ(root->numChildren(), 0);
}

TEST_F(PopupWindowTest, ThePopupTakesTheTablesScaleAndIsCentredAlsoAfterAResize) {
    auto popup = popupOf(450, 300);
    overlay->openPopup(popup, root.get());
    overlay->setSize(1280, 720);
    // Both ratios agree here, 1280 / 1920 = 720 / 1080 = 2/3, so the 450 by 300 popup appears as
    // 300 by 200 around 640,360.
    EXPECT_DOUBLE_EQ(overlay->getContent()->scaleX(), 1280.0 / 1920);
    QRectF shown = popup->getBounds(stage.get());
    EXPECT_NEAR(shown.center().x(), 640, 0.01);
    EXPECT_NEAR(shown.center().y(), 360, 0.01);
    EXPECT_NEAR(overlay->dimLayer()->width(), 1280, 0.01);

    // Only the stage is resized, and the overlay follows by itself. The smaller ratio decides: 390
    // / 1080 is about 0.36, against 844 / 1920 at about 0.44.
    stage->setSize(844, 390);
    EXPECT_DOUBLE_EQ(overlay->getContent()->scaleX(), 390.0 / 1080);
    shown = popup->getBounds(stage.get());
    EXPECT_NEAR(shown.center().x(), 422, 0.01);
    EXPECT_NEAR(shown.center().y(), 195, 0.01);
}

TEST_F(PopupWindowTest, WithoutDimTheTableBehindStaysTouchable) {
    auto table = popupOf(1280, 720);
    root->addChild(table);
    overlay->openPopup(popupOf(200, 100), root.get(), false);
    overlay->setSize(1280, 720);
    clock.advance(600);
    EXPECT_FALSE(overlay->dimLayer()->visible());
    // The scaled popup is about 133 by 67 around the centre, so the point 20,20 lies outside it
    // and meets the table unless the dim layer is in between.
    EXPECT_EQ(stage->targetAt({20, 20}), table.get());

    overlay->openPopup(popupOf(200, 100), root.get());
    overlay->setSize(1280, 720);
    EXPECT_TRUE(overlay->dimLayer()->visible());
    EXPECT_NE(stage->targetAt({20, 20}), table.get());
}
