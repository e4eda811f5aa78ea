/*
 * Checks a message window on a test stage whose clock moves only when a test advances it: text,
 * blocking of taps, fades, box size and button faces. A full-size sprite under the window counts
 * the taps that get through, which tells a window that still blocks from one that has gone. The
 * fade tests stop the clock part way and again past the end, because the window counts as shown
 * until its fade-out is over.
 */
#include <gtest/gtest.h>

#include "kit/lobbyview/MessageBoxButton.h"
#include "kit/lobbyview/MessageWindow.h"
#include "kit/lobbyview/LobbyKitFixture.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace {

class MessageWindowTest : public lobbykit_test::LobbyKitFixture {
protected:
    MessageWindowTest() {
        stage->addChild(screen);
        screen->graphics().beginFill(0x00FF00);
        screen->graphics().drawRect(0, 0, 1080, 1920);
        screen->graphics().endFill();
        screen->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { ++screenTaps; });
        // The root joins the stage after the screen sprite, so the window lies above it and meets
        // a tap first.
        root->addChild(window);
        stage->addChild(root);
        window->resize(1080, 1080, 1920);
    }
    void show(const QString& key, bool ok) {
        window->showWindow(true, ok, true);
        window->setMessage(key);
    }

    std::shared_ptr<platform::Sprite> screen = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    int oks = 0;
    int screenTaps = 0;
    // The callback itself starts the fade-out after counting the tap. It reads the window member
    // only when OK is tapped, by which time that member has been set.
    std::shared_ptr<kit::MessageWindow> window =
        std::make_shared<kit::MessageWindow>(settings, [this] { ++oks; window->hideWindow(true); });
};

TEST_F(MessageWindowTest, AMessageBlocksTheScreenAndOkFadesItOut) {
    show(QStringLiteral("msg.offline"), true);
    EXPECT_EQ(window->label()->text(), QStringLiteral("You are offline"));
    clock.advance(500);
    EXPECT_DOUBLE_EQ(window->viewBox()->alpha(), 1);
    // The box is 360 wide around x = 540, so its left edge is at 360 and this tap lands outside
    // it. The area around the box must block too.
    tapAt({40, 40});
    EXPECT_EQ(screenTaps, 0);
    EXPECT_NEAR(window->viewBox()->width(), 360, 0.5);
    EXPECT_EQ(window->viewBox()->getBounds(stage.get()).center().toPoint(), QPoint(540, 960));

    tap(*window->okButton());
    EXPECT_EQ(oks, 1);
    // At 400 ms the fade is still running and the window counts as shown; by 500 ms it is gone.
    clock.advance(400);
    EXPECT_TRUE(window->isShown());
    clock.advance(100);
    EXPECT_FALSE(window->isShown());
    tapAt({40, 40});
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(MessageWindowTest, WithoutOkOnlyACallerFreesTheScreenAndAMissingKeyShowsAsItStands) {
    show(QStringLiteral("msg.noSuchKey"), false);
    EXPECT_EQ(window->label()->text(), QStringLiteral("msg.noSuchKey"));
    EXPECT_FALSE(window->okButton()->visible());
    clock.advance(5000);
    tapAt(window->viewBox()->getBounds(stage.get()).center());
    tapAt({1000, 1800});
    EXPECT_EQ(screenTaps, 0);
    EXPECT_TRUE(window->isShown());
}

TEST_F(MessageWindowTest, ANewMessageDuringAFadeOutIsNotClearedByTheOldFade) {
    show(QStringLiteral("msg.offline"), true);
    clock.advance(500);
    window->hideWindow(true);
    clock.advance(300);
    show(QStringLiteral("words.lobby"), false);
    // The first fade was 300 ms in when the new message came. This step runs well past its end, so
    // a leftover fade would have hidden the window by now.
    clock.advance(1000);
    EXPECT_TRUE(window->isShown());
    EXPECT_DOUBLE_EQ(window->viewBox()->alpha(), 1);
    EXPECT_EQ(window->label()->text(), QStringLiteral("Lobby"));
}

TEST_F(MessageWindowTest, TheBoxFitsItsAreaUprightOrTurned) {
    // Narrower than the absolute width: half the width.
    window->resize(1080, 900, 1920);
    EXPECT_NEAR(window->viewBox()->width(), 450, 0.5);
    window->viewBox()->setRotation(-90);
    window->resize(1080, 1080, 600);
    // Turned: its on-screen height is the height / 1.5.
    EXPECT_NEAR(window->viewBox()->height(), 400, 0.5);
    EXPECT_EQ(window->viewBox()->getBounds(root.get()).center().toPoint(), QPoint(540, 300));
}

TEST_F(MessageWindowTest, ButtonFacesFollowTheColour) {
    kit::MessageBoxButton& ok = *window->okButton();
    // Type 0 shows the orange face, 1 the grey one and 2 neither.
    const std::tuple<int, bool, bool> cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& [type, orange, grey] : cases) {
        ok.setButtonColor(type);
        EXPECT_EQ(ok.orange()->visible(), orange) << type;
        EXPECT_EQ(ok.grey()->visible(), grey) << type;
    }
}

}  // namespace
