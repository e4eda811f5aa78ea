/*
 * Builds the right panel on a stage with a small text bundle and checks it as a player meets it:
 * where the rows lie, what the values and captions read, what the buttons set off and how the
 * clocks of the two boxes run. Values go in through the panel's setters and are read back from the
 * text fields. Clicks go in through the stage's pointer calls and come out in two separate places,
 * a mediator on the bus for the double button and a callback for the lobby button. The bus and the
 * texts are shared by the whole process, so the fixture sets them up for each test.
 */
#include <gtest/gtest.h>

#include <QString>

#include <memory>

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/view/InfoViewItem.h"
#include "games/domino_game/view/TableTexts.h"
#include "games/domino_game/view/ViewOfRightField.h"
#include "games/domino_game/view/ViewOfUserBox.h"
#include "games/domino_game/view/ViewOfUserTime.h"
#include "kit/ControlButton.h"
#include "kit/ViewOfTimeBox.h"
#include "platform/bus/Facade.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

// The right panel: its layout over the design height, the values as text, the captions' colons,
// the double button's one notification, the lobby button and the clocks of each box.
namespace {

// Stands in for the rest of the game on the bus: it asks for the double button's notification
// alone, so its count is the number of times the button posted.
class Doubles : public platform::Mediator {
public:
    Doubles() : platform::Mediator(QStringLiteral("doubles")) {}
    QStringList listNotificationInterests() const override {
        return {dom::ApplicationFacade::DOUBLE_CLICKED};
    }
    void handleNotification(const platform::Notification&) override { ++count; }
    int count = 0;
};

class RightFieldTest : public ::testing::Test {
protected:
    RightFieldTest() {
        // The facade is a single shared object, so anything left registered by an earlier test is
        // dropped before this test's counter goes in.
        platform::Facade::getInstance().reset();
        platform::Facade::getInstance().registerMediator(doubles);
        link::GameResourcesManager& texts = dom::tableTexts();
        texts.addResource(dom::kResources);
        texts.setLanguages({QStringLiteral("en_US")});
        // The bundle has no text for the stake caption on purpose: the captions test relies on
        // that gap to see a colon standing alone.
        texts.loadResourcesLocally(QStringLiteral(
            "<locales><en_US>words.yes=Yes\r\nwords.no=No\r\nwords.balance=Balance\r\nwords.point=Points\r\n"
            "words.lobby=Lobby\r\n</en_US></locales>"));
        texts.setLocale(QStringLiteral("en_US"));
        // Built once the texts are loaded and the locale is set. The callback only counts, which
        // keeps leaving apart from the notifications on the bus.
        panel = std::make_shared<dom::ViewOfRightField>(1080, [this] { ++leaves; });
        stage->addChild(panel);
    }
    // Leaves the shared facade empty, so that this test's counter does not stay registered for
    // whatever runs next.
    ~RightFieldTest() override { platform::Facade::getInstance().reset(); }

    void click(platform::DisplayObject& target) {
        // The centre is taken in stage coordinates, since the pointer calls are made on the stage
        // and not on the button; the target therefore has to be on the stage and have a size.
        const QPointF at = target.getBounds(stage.get()).center();
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // Reads what the item shows, not the number it was given, so the formatting is part of what is
    // tested.
    static QString value(dom::InfoViewItem* item) { return item->value()->text(); }

    testing_support::ManualClock clock;
    std::shared_ptr<Doubles> doubles = std::make_shared<Doubles>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
    std::shared_ptr<dom::ViewOfRightField> panel;
    int leaves = 0;
};

TEST_F(RightFieldTest, TheRowsSpreadWithEqualGapsBetweenTheBoxes) {
    const double h = 1080;
    dom::ViewOfUserBox* opponent = panel->box(false);
    dom::ViewOfUserBox* own = panel->box(true);
    EXPECT_DOUBLE_EQ(opponent->y(), 30);
    EXPECT_DOUBLE_EQ(own->y() + own->height(), h - 30);
    // Five blocks stand one above the other between margins of 30, the two boxes and three rows,
    // which leaves four gaps. With the first above zero and the others equal to it, no two blocks
    // touch or overlap.
    const double g1 = panel->upperRow()->y() - (opponent->y() + opponent->height());
    const double g2 = panel->buttonRow()->y() - (panel->upperRow()->y() + panel->upperRow()->height());
    const double g3 = panel->lowerRow()->y() - (panel->buttonRow()->y() + panel->buttonRow()->height());
    const double g4 = own->y() - (panel->lowerRow()->y() + panel->lowerRow()->height());
    EXPECT_GT(g1, 0);
    EXPECT_NEAR(g2, g1, 1e-9);
    EXPECT_NEAR(g3, g1, 1e-9);
    EXPECT_NEAR(g4, g1, 1e-9);

    const double w = own->width();
    EXPECT_DOUBLE_EQ(panel->balanceItem()->x(), 0);
    EXPECT_NEAR(panel->gameIdItem()->x() + dom::InfoViewItem::kWidth, w, 1e-9)
        << "the last ends at the box's width";
    EXPECT_NEAR(panel->dryItem()->x() + dom::InfoViewItem::kWidth, w, 1e-9);
    // The middle item has the same distance to its left and right neighbours, so the three columns
    // are evenly spread.
    EXPECT_NEAR(panel->gameItem()->x() - panel->scoreItem()->x(),
                panel->doubleItem()->x() - panel->gameItem()->x(), 1e-9);
    const QRectF content = panel->content()->getBounds(panel.get());
    EXPECT_NEAR(content.center().x(), panel->background()->getBounds(panel.get()).center().x(), 1e-9)
        << "the content is centred on the background";

    // The own box's clocks stand above its art, the opponent's below.
    EXPECT_LT(own->clocks()->y(), own->art()->y());
    EXPECT_GT(opponent->clocks()->y(), opponent->art()->y());
    // The own box's art starts 10 below the end of its clocks, so a change in the clocks' height
    // moves the art with it.
    EXPECT_DOUBLE_EQ(own->art()->y(), own->clocks()->height() + 10);
}

TEST_F(RightFieldTest, ValuesShowAsTextAndMinusOneClearsThem) {
    // Pairs a setter with the item it must change, through member pointers, so one loop can cover
    // them all.
    struct Case {
        void (dom::ViewOfRightField::*set)(double);
        dom::InfoViewItem* (dom::ViewOfRightField::*item)() const;
        double given;
        const char* shown;
    };
    // Money has two decimals, so 12.5 reads 12.50, while a game count has only the digits it needs
    // and is written out in full even at 1e21. Zero is a real value and shows as 0.00; -1 means
    // nothing to show. The -1 rows come after rows that left text in the same item, so an empty
    // result proves that it was cleared.
    for (const Case& c :
         {Case{&dom::ViewOfRightField::setBalance, &dom::ViewOfRightField::balanceItem, 12.5, "12.50"},
          Case{&dom::ViewOfRightField::setBalance, &dom::ViewOfRightField::balanceItem, 0, "0.00"},
          Case{&dom::ViewOfRightField::setBalance, &dom::ViewOfRightField::balanceItem, -1, ""},
          Case{&dom::ViewOfRightField::setStake, &dom::ViewOfRightField::stakeItem, 0.1, "0.10"},
          Case{&dom::ViewOfRightField::setGameCount, &dom::ViewOfRightField::gameItem, 2.5, "2.5"},
          Case{&dom::ViewOfRightField::setGameCount, &dom::ViewOfRightField::gameItem, 0.1, "0.1"},
          Case{&dom::ViewOfRightField::setGameCount, &dom::ViewOfRightField::gameItem, 1e21,
               "1000000000000000000000"},
          Case{&dom::ViewOfRightField::setGameCount, &dom::ViewOfRightField::gameItem, -1, ""}}) {
        ((*panel).*c.set)(c.given);
        EXPECT_EQ(value(((*panel).*c.item)()), QString::fromLatin1(c.shown)) << c.given;
    }
    // Zero is a valid match id and must not be taken for the empty state, which is -1.
    panel->setMatchId(0);
    EXPECT_EQ(value(panel->gameIdItem()), "0");
    panel->setMatchId(-1);
    EXPECT_EQ(value(panel->gameIdItem()), "");
    panel->setScore(7);
    EXPECT_EQ(value(panel->scoreItem()), "7");

    panel->setDouble(true);
    EXPECT_EQ(value(panel->doubleItem()), "Yes") << "a key of the bundle shows translated";
    panel->setDry(false);
    EXPECT_EQ(value(panel->dryItem()), "No");
    // Yes and No are both answers, so the items need a third state, empty, which only this reset
    // gives here.
    panel->resetDoubleDry();
    EXPECT_EQ(value(panel->doubleItem()), "");
    EXPECT_EQ(value(panel->dryItem()), "");
}

TEST_F(RightFieldTest, CaptionsKeepTheirColonAfterEveryUpdate) {
    panel->setBalance(3);
    panel->setDouble(true);
    // Setting the locale again gives the captions another chance to be rewritten. The exact
    // comparison below would catch a colon that is lost as well as one that is added twice.
    dom::tableTexts().setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(panel->balanceItem()->caption()->text(), "Balance:");
    EXPECT_EQ(panel->stakeItem()->caption()->text(), ":") << "a key without text shows the colon alone";
    EXPECT_EQ(panel->box(true)->labelHandScore()->text(), "Points:");
    for (dom::InfoViewItem* item :
         {panel->scoreItem(), panel->gameItem(), panel->doubleItem(), panel->dryItem()})
        EXPECT_TRUE(item->caption()->text().endsWith(':'));
}

TEST_F(RightFieldTest, TheDoubleButtonPostsOnlyWhileEnabledAndTheLobbyButtonAlwaysLeaves) {
    EXPECT_FALSE(panel->doubleButton()->enabled()) << "disabled once built";
    click(*panel->doubleButton());
    EXPECT_EQ(doubles->count, 0);
    panel->setDoubleEnabled(true);
    click(*panel->doubleButton());
    EXPECT_EQ(doubles->count, 1);
    // Disabling has to work after the button has been in use too: the count stays at the 1 reached
    // while it was enabled.
    panel->setDoubleEnabled(false);
    click(*panel->doubleButton());
    EXPECT_EQ(doubles->count, 1);

    // The lobby button was never enabled by this test, yet it must answer its first click.
    click(*panel->lobbyButton());
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(doubles->count, 1) << "leaving posts no notification";
    EXPECT_EQ(panel->lobbyButton()->getChildByName<platform::TextField>("label")->text(), "Lobby");
}

TEST_F(RightFieldTest, EachBoxRunsItsOwnClocks) {
    panel->updateUserName(true, QStringLiteral("me"));
    panel->updateUserName(false, QStringLiteral("them"));
    panel->updatePoint(true, 12);
    panel->updateScore(false, 3);
    EXPECT_EQ(panel->box(true)->labelName()->text(), "me");
    EXPECT_EQ(panel->box(false)->labelName()->text(), "them");
    EXPECT_EQ(panel->box(true)->labelHandScoreValue()->text(), "12");
    EXPECT_EQ(panel->box(false)->labelScore()->text(), "3");
    EXPECT_EQ(panel->box(true)->labelScore()->text(), "0");

    // The first argument picks the box, true for the own one. Two seconds on, the move clock reads
    // 24 - 2 = 22 and the other box's bank 74 - 2 = 72, or 1:12, so neither start stops the other.
    panel->startActionTime(true, 25, 25);
    panel->startTimeBank(false, 75, 120);
    clock.advance(2000);
    EXPECT_EQ(panel->box(true)->clocks()->actionBar()->label()->text(), "0:22");
    EXPECT_EQ(panel->box(false)->clocks()->bankBar()->label()->text(), "1:12");
    panel->stopActionTime(true);
    panel->stopTimeBank(false);
    clock.advance(3000);
    EXPECT_EQ(panel->box(true)->clocks()->actionBar()->label()->text(), "0:22");
    EXPECT_EQ(panel->box(false)->clocks()->bankBar()->label()->text(), "1:12");

    panel->updateUserTime(false, true, 2.0, 40, false);
    EXPECT_EQ(panel->box(false)->clocks()->actionBar()->label()->text(), "0:40");
    // Gives the bar time to finish its glide before its width is measured.
    clock.advance(1100);
    kit::ViewOfTimeBox* bar = panel->box(false)->clocks()->actionBar();
    EXPECT_NEAR(bar->masker()->width(), bar->fullWidth(), 0.01) << "a ratio above 1 fills the bar, no more";
}

}  // namespace
