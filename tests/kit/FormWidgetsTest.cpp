/*
 * Puts radio groups and term toggles on a 1920 by 1080 stage and checks what they show, select and
 * dispatch. Most tests build a group through the fixture, read its items back as their concrete
 * skin type, and press them with simulated pointer events. Those events travel through the stage,
 * so an object has to be added to it before a tap can reach it. The group's state is then compared
 * with that of its items, since the selected index and the lit bar are separate readings.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/RadioController.h"
#include "kit/RadioSkin2.h"
#include "kit/RadioSkin1.h"
#include "kit/ViewOfTerms.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

link::GameResourcesManager& texts() {
    return link::GameResourcesManager::instance(link::ModuleId::BackgammonGame);
}

class FormWidgetsTest : public ::testing::Test {
protected:
    // Alignment and gap are set before the data, and the group joins the stage last so that tap()
    // can reach its items.
    std::shared_ptr<kit::RadioController> group(std::vector<kit::RadioRecord> records,
                                                const QString& alignment = kit::RadioAlignment::HORIZONTAL) {
        auto radio = std::make_shared<kit::RadioController>();
        radio->setAlignment(alignment);
        radio->setHorizontalGaph(1);
        radio->setData(records, [] { return std::make_shared<kit::RadioSkin1>(texts()); });
        stage->addChild(radio);
        return radio;
    }
    // Casting to a reference makes an item of another skin throw std::bad_cast instead of giving a
    // null pointer to check.
    kit::RadioSkin1& item(const kit::RadioController& radio, std::size_t i) const {
        return dynamic_cast<kit::RadioSkin1&>(*radio.items()[i]);
    }
    void tap(const platform::DisplayObject& object) {
        // The pointer methods take stage coordinates, so the bounds are asked for in the stage's
        // space; press and release share one point.
        const QPointF at = object.getBounds(stage.get()).center();
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
};

}  // namespace

TEST_F(FormWidgetsTest, TwoBarsPutTheirLabelsAtTheEdgesAndThreeWithALengthCentreTheMiddle) {
    auto kind = group({{"words.single", 0}, {"words.series", 1}});
    // Without a length in the records the first label starts 20 from the left edge and the last
    // ends 20 before the right edge of its bar.
    EXPECT_DOUBLE_EQ(item(*kind, 0).label()->x(), 20);
    const kit::RadioSkin1& second = item(*kind, 1);
    EXPECT_DOUBLE_EQ(second.label()->x() + second.label()->width(), kit::RadioSkin1::BAR_WIDTH - 20);

    // The third value of a record is the number of bars in the group; with it the middle label
    // spans its whole bar, from 0 to BAR_WIDTH.
    auto variant = group({{"words.georgian", 0, 3}, {"words.international", 1, 3}, {"words.long", 2, 3}});
    EXPECT_DOUBLE_EQ(item(*variant, 1).label()->x(), 0);
    EXPECT_DOUBLE_EQ(item(*variant, 1).label()->width(), kit::RadioSkin1::BAR_WIDTH);
    EXPECT_EQ(item(*variant, 0).label()->text(), "words.georgian");
}

TEST_F(FormWidgetsTest, ALabelWithoutTextDropsItsFirstCurrencyPrefix) {
    auto stakes = group({{"GEL 0,5 - 5,00", 0}});
    EXPECT_EQ(item(*stakes, 0).label()->text(), "0,5 - 5,00");
}

TEST_F(FormWidgetsTest, SelectionByCodeIsQuietAndAPickDispatchesChangeOnce) {
    auto radio = group({{"a", 0}, {"b", 1}, {"c", 2}});
    int changes = 0;
    radio->addEventListener(platform::eventTypes::change, this, [&](platform::Event&) { ++changes; });
    EXPECT_EQ(radio->selected(), 0);
    // The valid indices are 0 to 2, so 3 and -1 are ignored. The index reads 0 from the start
    // although no bar is lit yet, so selected() alone does not tell whether something was chosen.
    radio->setSelected(3);
    radio->setSelected(-1);
    EXPECT_EQ(radio->selected(), 0);
    EXPECT_FALSE(item(*radio, 0).active());
    radio->setSelected(1);
    EXPECT_TRUE(item(*radio, 1).active());
    EXPECT_EQ(item(*radio, 1).barColour(), kit::RadioSkin1::ACTIVE_COLOUR);
    EXPECT_EQ(changes, 0);
    // The pointer takes the same selection path a player uses; unlike the calls above it
    // dispatches change, and the previously lit bar goes dark.
    tap(*item(*radio, 2).hitArea());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(radio->selected(), 2);
    EXPECT_FALSE(item(*radio, 1).active());
    EXPECT_TRUE(item(*radio, 2).active());

    radio->setLocked(true);
    tap(*item(*radio, 0).hitArea());
    EXPECT_EQ(radio->selected(), 2);
}

TEST_F(FormWidgetsTest, SpreadingTilesTheWidthAndAnAlignmentOtherThanVerticalLaysARow) {
    auto radio = group({{"a", 0, 3}, {"b", 1, 3}, {"c", 2, 3}}, QStringLiteral("diagonal"));
    EXPECT_EQ(radio->alignment(), kit::RadioAlignment::DEFAULT);
    // With a gap of 1, three bars over 600 are 600 / 3 - 1 = 199 wide, and the last item still
    // ends exactly at 600.
    radio->resizeWidth(600);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(item(*radio, i).bar()->width(), 199, 0.01);
    EXPECT_NEAR(item(*radio, 2).x() + item(*radio, 2).width(), 600, 0.01);
    EXPECT_DOUBLE_EQ(item(*radio, 0).x(), 0);

    auto column = group({{"a", 0}, {"b", 1}}, kit::RadioAlignment::VERTICAL);
    EXPECT_DOUBLE_EQ(item(*column, 0).x(), item(*column, 1).x());
    EXPECT_GT(item(*column, 1).y(), item(*column, 0).y());
}

// Items of their own width are spread over a width that holds them with their gaps; a narrower
// one never squeezes the set gap, however little it lacks.
TEST_F(FormWidgetsTest, AGroupTooNarrowToSpreadKeepsItsGapBetweenTheItems) {
    // Built by hand because group() fixes the gap at 1 and the skin to RadioSkin1.
    auto radio = std::make_shared<kit::RadioController>();
    radio->setAlignment(kit::RadioAlignment::HORIZONTAL);
    radio->setHorizontalGaph(40);
    radio->setData({{"0.50 - 5.00", 0}, {"5.01 - 50.00", 1}, {"50.01+", 2}},
                   [] { return std::make_shared<kit::RadioSkin2>(texts()); });
    // Item widths depend on the labels, so the cases are stated relative to their sum instead of
    // as fixed numbers.
    double sum = 0;
    for (const auto& i : radio->items()) sum += i->width();
    const auto gapAfter = [&](std::size_t i) {
        return radio->items()[i + 1]->x() - radio->items()[i]->x() - radio->items()[i]->width();
    };
    // Three items have two gaps: 200 spare gives 100 each and 80 gives 40. A spare 30 would give
    // 15 and -50 would give -25, so there the set gap of 40 stays and the row overflows the width.
    const std::pair<double, double> cases[] = {
        {sum + 200, 100},  // room to spare: spread evenly
        {sum + 80, 40},    // just the gaps
        {sum + 30, 40},    // less than the gaps
        {sum - 50, 40},    // less than the items
    };
    // One group is resized from wide to narrow, so a gap left over from an earlier width would
    // show up here.
    for (const auto& [width, gap] : cases) {
        radio->resizeWidth(width);
        EXPECT_NEAR(gapAfter(0), gap, 1e-9) << width - sum;
        EXPECT_NEAR(gapAfter(1), gap, 1e-9) << width - sum;
        EXPECT_DOUBLE_EQ(radio->items()[0]->x(), 0);
    }
}

TEST_F(FormWidgetsTest, TermTogglesTakeEitherCaseFlipOnAClickAndRefuseOtherLetters) {
    auto toggle = std::make_shared<kit::ViewOfTerms>(QStringLiteral("D"), texts());
    stage->addChild(toggle);
    EXPECT_EQ(toggle->term(), "d");
    EXPECT_EQ(toggle->captionKey(), "words.double");
    EXPECT_TRUE(toggle->enabled());
    EXPECT_TRUE(toggle->art()->getChildByName("backDouble")->visible());
    EXPECT_FALSE(toggle->art()->getChildByName("backBeaver")->visible());
    EXPECT_FALSE(toggle->art()->getChildByName("disabled")->visible());
    EXPECT_EQ(toggle->art()->getChildByName<platform::TextField>("symbolLabel")->text(), "D");
    tap(*toggle);
    EXPECT_FALSE(toggle->enabled());
    EXPECT_TRUE(toggle->art()->getChildByName("disabled")->visible());
    EXPECT_FALSE(toggle->art()->getChildByName("backDouble")->visible());
    // The toggle is off at this point; if the lock let the tap through, it would be on again.
    toggle->setLocked(true);
    tap(*toggle);
    EXPECT_FALSE(toggle->enabled());

    EXPECT_DOUBLE_EQ(kit::ViewOfTerms(QStringLiteral("c"), texts()).captionExtraWidth(), 200);
    // A try block is used because the message is checked along with the type; an exception of
    // another type escapes and fails the test.
    try {
        kit::ViewOfTerms bad(QStringLiteral("x"), texts());
        FAIL() << "a term x was made";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid term is provided!!!");
    }
}
