// The table parts' closeMessage against the module's own popup overlay, without servers: the
// module may replace or close the message during the fade-in that closeMessage waits out, and
// the tap must then go to no popup that is gone or was never the one found.
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/view/popups/PopupOfMessageWithCloseButton.h"
#include "kit/PopupWindow.h"
#include "kit/ViewOfPopupButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/BackgammonTableParts.h"
#include "support/Held.h"

namespace {

// Runs closeMessage on a bare stage, with a popup mediator registered in the shared Facade for
// each test. The test opens a message, schedules a change to the overlay and calls closeMessage,
// whose wait lets that change happen. Taps go to a recording function and press nothing, so the
// test compares addresses and closes what is left itself.
class BackgammonTablePartsE2E : public ::testing::Test {
public:
    void SetUp() override {
        stage->addChild(root);
        platform::Facade::getInstance().registerMediator(std::make_shared<bg::MediatorOfPopup>(root.get()));
        ASSERT_NE(e2e::backgammon::popups(), nullptr);
    }
    // Runs before the fixture's members are destroyed, so the Facade is reset while root, given to
    // the mediator as a raw pointer, still exists.
    void TearDown() override { platform::Facade::getInstance().reset(); }

    kit::PopupWindow& overlay() { return e2e::backgammon::popups()->window(); }
    // The returned pointer owns nothing: the local share ends with this call, so the caller must
    // hold the popup if it may be closed.
    bg::PopupOfMessageWithCloseButton* open(const QString& text) {
        auto message = std::make_shared<bg::PopupOfMessageWithCloseButton>(text, QString());
        overlay().openPopup(message, root.get());
        return message.get();
    }

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
};

TEST_F(BackgammonTablePartsE2E, CloseMessageTapsOnlyTheMessageStillShownAfterItsFadeIn) {
    struct Case {
        const char* name;
        // What the module does during the fade-in.
        std::function<void(BackgammonTablePartsE2E&)> meanwhile;
        bool tapsTheFirst;
    };
    const Case cases[] = {
        {"left as it is", [](BackgammonTablePartsE2E&) {}, true},
        {"replaced by another message", [](BackgammonTablePartsE2E& t) { t.open(QStringLiteral("second")); },
         false},
        {"closed", [](BackgammonTablePartsE2E& t) { t.overlay().closePopup(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::Held<bg::PopupOfMessageWithCloseButton> first(open(QStringLiteral("first")));
        // Taken before the wait, because the overlay may no longer show the first message
        // afterwards.
        const platform::DisplayObject* firstClose = first.get()->closeButton();
        // The timer fires only while events are processed, which happens inside closeMessage. Its
        // 100 ms must stay shorter than the fade-in wait, or the change would come too late to
        // matter.
        QTimer::singleShot(100, [&] { c.meanwhile(*this); });
        std::vector<const platform::DisplayObject*> tapped;
        // True is expected in all three cases, also where no tap is made.
        EXPECT_TRUE(e2e::backgammon::closeMessage(
            [&](const platform::DisplayObject& object) { tapped.push_back(&object); }));
        if (c.tapsTheFirst) {
            EXPECT_EQ(tapped, std::vector<const platform::DisplayObject*>{firstClose});
        } else {
            EXPECT_TRUE(tapped.empty()) << "a tap on a message that went, or on one found after the wait";
        }
        // A recorded tap closes nothing, so the first two cases still have a message open here;
        // the next case must start without it.
        overlay().closePopup();
    }
}

}  // namespace
