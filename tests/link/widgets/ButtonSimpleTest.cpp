// The text button's own behaviour: the click notification and the hover looks, on the manual
// clock and through pointer events on the stage.
#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "link/resources/GameResourcesManager.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/bus/Facade.h"
#include "platform/bus/Mediator.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace {

// Stands in for the application's receiver: it subscribes to buttonClicked alone and keeps the
// name of each notification delivered, so the number of names is the number of posts.
class Heard : public platform::Mediator {
public:
    Heard() : platform::Mediator(QStringLiteral("heard")) {}
    QStringList listNotificationInterests() const override { return {QStringLiteral("buttonClicked")}; }
    void handleNotification(const platform::Notification& n) override { names << n.name(); }
    QStringList names;
};

// Puts a 100 x 40 button at (50, 50) on a 300 x 200 stage, with a mediator listening on the bus.
// The face is kept as a member so that tests can read the alpha and tint the button gives it.
class ButtonSimpleTest : public ::testing::Test {
protected:
    ButtonSimpleTest() : store(link::ResourceSettings::forModule(link::ModuleId::DominoGame)) {
        // The facade is shared by the whole process, so it is emptied before registering and again
        // in the destructor; a mediator left from another test would otherwise stay on the bus.
        platform::Facade::getInstance().reset();
        platform::Facade::getInstance().registerMediator(heard);
        face->graphics().beginFill(0x808080, 1);
        face->graphics().drawRect(0, 0, 100, 40);
        face->graphics().endFill();
        button = std::make_shared<link::ButtonSimple>(face, store);
        button->setPosition(50, 50);
        stage.addChild(button);
    }
    ~ButtonSimpleTest() override { platform::Facade::getInstance().reset(); }

    void click() {
        // Stage point (100, 70) is (50, 20) inside the button, the middle of its face. Press and
        // release at the same point make one click.
        stage.pointerDown({100, 70});
        stage.pointerUp({100, 70});
    }

    testing_support::ManualClock clock;
    // Declared before the button, which is built with it, so the store is destroyed after the
    // button.
    link::GameResourcesManager store;
    platform::Stage stage{300, 200};
    std::shared_ptr<platform::Sprite> face = std::make_shared<platform::Sprite>();
    std::shared_ptr<link::ButtonSimple> button;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(ButtonSimpleTest, AClickPostsTheNotificationOnlyWithClicksOnAndAName) {
    struct Case {
        const char* what;
        bool useClick;
        QString name;
        int posts;
    };
    // Both conditions are needed: each of the first two cases lacks one of them and must post
    // nothing. The same button serves all three, so each case sets both properties anew.
    for (const Case& c : {Case{"clicks off", false, QStringLiteral("buttonClicked"), 0},
                          Case{"no name", true, QString(), 0},
                          Case{"clicks on with a name", true, QStringLiteral("buttonClicked"), 1}}) {
        SCOPED_TRACE(c.what);
        // The mediator collects across cases, so the earlier names are dropped before counting.
        heard->names.clear();
        button->setUseClick(c.useClick);
        button->setNotificationToSend(c.name);
        click();
        EXPECT_EQ(heard->names.size(), c.posts);
    }
}

TEST_F(ButtonSimpleTest, HoverWithoutColoursFadesTheFaceBetweenRestAndFull) {
    button->setUseHover(true);
    // Turning hover on drops the face to its rest alpha at once, before any pointer event or clock
    // step.
    EXPECT_DOUBLE_EQ(face->alpha(), 0.8);
    stage.pointerMove({100, 70});
    // The looks change over time; 400 ms is enough for the fade to reach its end value.
    clock.advance(400);
    EXPECT_DOUBLE_EQ(face->alpha(), 1.0);
    // Outside the button, which covers x 50 to 150 and y 50 to 90.
    stage.pointerMove({290, 190});
    clock.advance(400);
    EXPECT_DOUBLE_EQ(face->alpha(), 0.8);
}

TEST_F(ButtonSimpleTest, HoverColoursTintTheFaceAndKeepItsAlpha) {
    button->setUseHover(true);
    // The first colour is the rest tint, the second the one under the pointer. Giving colours also
    // takes back the 0.8 alpha that setUseHover() had just set, so tint and fade are not combined.
    button->hoverColor(0x112233, 0xFFCC00);
    EXPECT_DOUBLE_EQ(face->alpha(), 1.0);
    stage.pointerMove({100, 70});
    clock.advance(400);
    EXPECT_EQ(face->colorTransform(), platform::ColorTransform::tint(0xFFCC00));
    stage.pointerMove({290, 190});
    clock.advance(400);
    EXPECT_EQ(face->colorTransform(), platform::ColorTransform::tint(0x112233));
    EXPECT_DOUBLE_EQ(face->alpha(), 1.0);
}

}  // namespace
