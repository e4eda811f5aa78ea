/*
 * Clicks a control button on a small stage and looks at which named parts of its artwork are
 * visible. A click that is accepted leaves as a notification on the shared Facade, where the
 * Clicks mediator counts it. The button is built as the undo kind and starts disabled, so tests
 * that need clicks or the enabled look call setEnabled(true) first.
 */
#include <gtest/gtest.h>

#include "kit/ControlButton.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

namespace {

// Counts the notifications named "Clicked"; hadBody tells only about the latest one.
class Clicks : public platform::Mediator {
public:
    Clicks() : platform::Mediator(QStringLiteral("clicks")) {}
    QStringList listNotificationInterests() const override { return {QStringLiteral("Clicked")}; }
    void handleNotification(const platform::Notification& n) override {
        ++count;
        hadBody = n.hasBody();
    }
    int count = 0;
    bool hadBody = false;
};

class ControlButtonTest : public ::testing::Test {
protected:
    ControlButtonTest() {
        // The Facade is shared by the whole process. Resetting it before and after each test keeps
        // one test's mediators from hearing another's clicks.
        platform::Facade::getInstance().reset();
        platform::Facade::getInstance().registerMediator(clicks);
        stage->addChild(button);
    }
    ~ControlButtonTest() override { platform::Facade::getInstance().reset(); }

    // A part the artwork lacks reads as not shown, the same as a hidden one.
    bool shown(const QString& part) const {
        platform::DisplayObject* object = button->artwork()->getChildByName(part);
        return object && object->visible();
    }
    void click() {
        // The centre is worked out in stage coordinates at each click, so it follows the button's
        // current bounds.
        const QRectF bounds = button->getBounds(stage.get());
        stage->pointerDown(bounds.center());
        stage->pointerUp(bounds.center());
    }

    // Members are built in this order and destroyed in reverse, so the clock is there before the
    // stage and the button and outlives them.
    testing_support::ManualClock clock;
    link::GameResourcesManager& texts = link::GameResourcesManager::instance(link::ModuleId::BackgammonGame);
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 600);
    std::shared_ptr<Clicks> clicks = std::make_shared<Clicks>();
    std::shared_ptr<kit::ControlButton> button = std::make_shared<kit::ControlButton>(
        texts, QStringLiteral("words.noSuchKey"), kit::ControlButton::UNDO, QStringLiteral("Clicked"));
};

}  // namespace

TEST_F(ControlButtonTest, ANewButtonIgnoresClicksUntilEnabled) {
    click();
    EXPECT_EQ(clicks->count, 0);
    button->setEnabled(true);
    click();
    EXPECT_EQ(clicks->count, 1);
    EXPECT_FALSE(clicks->hadBody);
    button->setEnabled(false);
    click();
    // The count stays at 1: disabling again stops clicks just as the initial state does.
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(ControlButtonTest, EnabledShowsItsOwnBackAndSignDisabledKeepsOnlyTheSignOverTheCover) {
    // Each state is set twice in a row, since repeating a call must neither toggle a part nor
    // leave a second one visible.
    for (int twice = 0; twice < 2; ++twice) {
        button->setEnabled(true);
        EXPECT_TRUE(shown("undoBack"));
        EXPECT_TRUE(shown("undoSign"));
        EXPECT_FALSE(shown("disabled"));
        EXPECT_FALSE(shown("rollBack"));
        EXPECT_FALSE(shown("rollSign"));
    }
    for (int twice = 0; twice < 2; ++twice) {
        button->setEnabled(false);
        EXPECT_TRUE(shown("disabled"));
        EXPECT_TRUE(shown("undoSign"));
        // All five backs must be hidden, the button's own included, while its sign stays visible
        // on the cover.
        for (const char* back : {"rollBack", "acceptBack", "undoBack", "doubleBack", "surrenderBack"})
            EXPECT_FALSE(shown(back)) << back;
    }
}

TEST_F(ControlButtonTest, ResetSymbolShowsAnotherKindButEnablingShowsItsOwn) {
    // The other symbol lasts only until the button is enabled; the kind given at construction is
    // kept and shown again.
    button->resetSymbol(kit::ControlButton::ROLL);
    EXPECT_TRUE(shown("rollSign"));
    EXPECT_FALSE(shown("undoSign"));
    button->setEnabled(true);
    EXPECT_TRUE(shown("undoBack"));
    EXPECT_FALSE(shown("rollBack"));
}

TEST_F(ControlButtonTest, AMissingCaptionShowsTheKey) {
    ASSERT_NE(button->caption(), nullptr);
    // A text the bundle does not have falls back to its key, so the caption is never blank for
    // want of a translation.
    EXPECT_EQ(button->caption()->text(), "words.noSuchKey");
}
