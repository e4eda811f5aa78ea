/*
 * Takes the lobby's single message box through its life: made once, given a message before it has
 * a parent, placed on top of the root, turned for the landscape stage, then closed once by its
 * button and once by a call. The box outlives the test, while clock, stage and root are local to
 * it.
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/view/MessageBox.h"
#include "kit/lobbyview/MessageBoxButton.h"
#include "kit/lobbyview/MessageWindow.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

namespace {

// The box lives for the process, so it is made with the module's own store.
kit::LobbyKitSettings moduleSettings() {
    kit::LobbyKitSettings settings;
    settings.texts = kit::LobbyTexts::of(link::GameResourcesManager::instance(link::ModuleId::DominoLobby));
    return settings;
}

TEST(DominoLobbyMessageBox, OneTurnedBoxShownAboveTheLobbyUntilOkOrAHide) {
    testing_support::ManualClock clock;
    auto stage = std::make_shared<platform::Stage>(1280, 720);
    auto root = std::make_shared<platform::Sprite>();
    stage->addChild(root);
    // Gives the root a child before the box arrives, so the check for the last position shows that
    // the box really goes on top.
    root->addChild(std::make_shared<platform::Sprite>());
    domlobby::MessageBox& box = domlobby::MessageBox::instance(moduleSettings());
    EXPECT_EQ(&box, &domlobby::MessageBox::instance(moduleSettings()));
    EXPECT_EQ(domlobby::MessageBox::existing(), &box);
    // A message shown before the box is attached shows once it is.
    box.showMessage(QStringLiteral("msg.offline"), true);
    box.setChildOf(root.get());
    box.resize(1280, 1280, 720);
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), &box);
    EXPECT_TRUE(box.window()->isShown());
    EXPECT_TRUE(box.isVertical());
    EXPECT_DOUBLE_EQ(box.window()->viewBox()->rotation(), -90);
    EXPECT_NEAR(box.window()->viewBox()->height(), 480, 0.5);
    EXPECT_EQ(box.window()->label()->text(), QStringLiteral("msg.offline"));
    // Lets the opening run its course before the button's position is read and tapped.
    clock.advance(500);
    const QPointF ok = box.window()->okButton()->getBounds(stage.get()).center();
    stage->pointerDown(ok);
    stage->pointerUp(ok);
    clock.advance(500);
    EXPECT_FALSE(box.window()->isShown());

    // With false there is no OK button, so the player cannot close this message and hideMessage()
    // has to.
    box.showMessage(QStringLiteral("msg.wait"), false);
    EXPECT_FALSE(box.window()->okButton()->visible());
    box.hideMessage();
    clock.advance(500);
    EXPECT_FALSE(box.window()->isShown());
    // The root ends with this test and the box does not, so the box is taken out first.
    root->removeChild(&box);
}

}  // namespace
