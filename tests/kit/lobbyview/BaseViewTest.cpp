/*
 * Checks how kit::BaseView keeps its position and size, paints its background, and leaves and
 * rejoins its parent when switched off and on. Views are added to the screens sprite on the
 * fixture's stage, and the tests read the display list, the container's x and single rendered
 * pixels.
 */
#include <gtest/gtest.h>

#include "kit/lobbyview/BaseView.h"
#include "kit/lobbyview/LobbyKitFixture.h"

namespace {

class BaseViewTest : public lobbykit_test::LobbyKitFixture {
protected:
    std::shared_ptr<platform::Sprite> screens = std::make_shared<platform::Sprite>();
    BaseViewTest() { stage->addChild(screens); }
};

TEST_F(BaseViewTest, ResizeKeepsAnUnsetPositionAndPaintsTheBackgroundOverTheGivenArea) {
    auto view = std::make_shared<kit::BaseView>(0x205080);
    screens->addChild(view);
    view->resize(300, 600, 500);
    // A y of 0 means unset, so the view stays at 300 while the size changes. The background then
    // covers x 0 to 800 and y 300 to 700, and the three pixels lie just inside, below and to the
    // right of it.
    view->resize(0, 800, 400);
    EXPECT_DOUBLE_EQ(view->y(), 300);
    EXPECT_EQ(pixel({790, 690}), QColor(0x205080));
    EXPECT_EQ(pixel({790, 710}), QColor(0xFFFFFF));
    EXPECT_EQ(pixel({810, 500}), QColor(0xFFFFFF));
    // Negative sizes keep the stored ones.
    view->resize(0, -1, -1);
    EXPECT_EQ(pixel({790, 690}), QColor(0x205080));
}

TEST_F(BaseViewTest, ActivationAttachesToTheRememberedParentAndCanClearTheOthers) {
    auto a = std::make_shared<kit::BaseView>();
    auto b = std::make_shared<kit::BaseView>();
    auto c = std::make_shared<kit::BaseView>();
    for (const auto& v : {a, b, c}) {
        screens->addChild(v);
        v->resize(0, 1080, 1000);
    }
    a->setActive(false);
    EXPECT_EQ(a->parent(), nullptr);
    // Content of an inactive view is parked one view width to the right.
    EXPECT_DOUBLE_EQ(a->container()->x(), 1080);
    a->setActive(true);
    // Rejoining puts the view last among the three, so it is drawn on top.
    EXPECT_EQ(screens->getChildAt(2), a.get());
    EXPECT_DOUBLE_EQ(a->container()->x(), 0);

    bool completed = false;
    b->setActive(true, true, true, [&completed] { completed = true; });
    // Checked without a clock step: the callback has run by the time setActive returns.
    EXPECT_TRUE(completed);
    ASSERT_EQ(screens->numChildren(), 1);
    EXPECT_EQ(screens->getChildAt(0), b.get());
}

TEST_F(BaseViewTest, AViewNeverAddedOnlyChangesItsFlagAndContent) {
    auto view = std::make_shared<kit::BaseView>();
    view->resize(0, 500, 500);
    view->setActive(false);
    EXPECT_FALSE(view->viewActive());
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_DOUBLE_EQ(view->container()->x(), 500);
    // Added later while inactive: it stays, its content out of sight until activated.
    screens->addChild(view);
    EXPECT_EQ(view->parent(), screens.get());
    EXPECT_EQ(pixel({250, 250}), QColor(0xFFFFFF));
    view->setActive(true);
    EXPECT_EQ(pixel({250, 250}), QColor(kit::BaseView::kDefaultBackground));
}

TEST_F(BaseViewTest, AParentThatIsGoneIsNotUsed) {
    auto view = std::make_shared<kit::BaseView>();
    {
        auto temporary = std::make_shared<platform::Sprite>();
        temporary->addChild(view);
        view->setActive(false);
    }
    // The block's end dropped the last owner of the parent, so the view must neither keep it alive
    // nor touch it. Only the flag changes.
    view->setActive(true);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_TRUE(view->viewActive());
}

}  // namespace
