/*
 * Checks the tab strip, the lobby header and the large button by laying them out at set sizes,
 * tapping them and advancing a test clock through their fades. A tap on a tab comes back as an
 * event whose id and name the fixture collects, so a test can tell a choice made by tap from one
 * made in code. Geometry is compared through bounds taken in one common coordinate space, the
 * stage or the header, with small tolerances for rounding.
 */
#include <gtest/gtest.h>

#include <QVariantMap>

#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/LobbyKitFixture.h"
#include "kit/lobbyview/Tabs.h"
#include "platform/display/TextField.h"

namespace {

class TabsAndHeaderTest : public lobbykit_test::LobbyKitFixture {
protected:
    // Builds three tabs with the first one chosen and hooks up the recorder. The tabs must be on
    // the stage and sized before a test can tap them by position.
    std::shared_ptr<kit::Tabs> strip(bool dividers) {
        auto tabs = std::make_shared<kit::Tabs>(
            settings,
            QStringList{QStringLiteral("words.games2"), QStringLiteral("words.tournaments"),
                        QStringLiteral("words.sitAndGo")},
            0, dividers);
        stage->addChild(tabs);
        tabs->resize(100, 1080, 1000);
        // The event carries a map: "id" is the tab's index and "obj" its name. They are stored in
        // order of arrival, so a repeated tap shows up as a second entry.
        tabs->addEventListener(kit::Tabs::TAB_CHOOSED, this, [this](platform::Event& e) {
            const QVariantMap data = e.data().toMap();
            chosen.emplace_back(data.value(QStringLiteral("id")).toInt(),
                                data.value(QStringLiteral("obj")).toString());
        });
        return tabs;
    }
    std::vector<std::pair<int, QString>> chosen;
};

TEST_F(TabsAndHeaderTest, ATapChoosesTheTabWithAColourChangeAndRaisesItsIdAndName) {
    auto tabs = strip(true);
    EXPECT_EQ(tabs->chosenID(), 0);
    EXPECT_EQ(tabs->getTab(0)->text(), QStringLiteral("Games"));
    // This key has no text in the test settings, so the key itself is shown.
    EXPECT_EQ(tabs->getTab(1)->text(), QStringLiteral("words.tournaments"));
    tap(*tabs->getTab(2));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(2, QStringLiteral("words.sitAndGo")));
    EXPECT_EQ(tabs->chosenID(), 2);
    // The colour change is animated, so colours are read only after it has had time to finish. The
    // chosen id changes at once.
    clock.advance(500);
    EXPECT_EQ(tabs->getTab(2)->textColor(), kit::Tabs::kChosen);
    EXPECT_EQ(tabs->getTab(0)->textColor(), kit::Tabs::kOther);
    // The focus bar stands under the chosen tab.
    const QRectF bar = tabs->focusBar()->getBounds(stage.get());
    const QRectF tab = tabs->getTab(2)->getBounds(stage.get());
    EXPECT_NEAR(bar.left(), tab.left(), 1.5);
    EXPECT_NEAR(bar.width(), tab.width(), 1.5);
    // The chosen tab raises its event again.
    tap(*tabs->getTab(2));
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(TabsAndHeaderTest, TabsSpreadOverTheWidthAndADisabledTabTakesNoTaps) {
    auto tabs = strip(false);
    // The bar may be hidden by its own flag or by its parent's, and either one passes. The parent
    // is looked at only when the bar's own flag is set.
    EXPECT_FALSE(tabs->focusBar()->visible() && tabs->focusBar()->parent()->visible());
    const QRectF row = tabs->row()->getBounds(stage.get());
    EXPECT_NEAR(row.left(), 20, 1);
    // The row leaves 20 on each side: 1080 - 2 * 20 = 1040.
    EXPECT_NEAR(row.width(), 1040, 1);
    tabs->setActive(1, false);
    tap(*tabs->getTab(1));
    EXPECT_TRUE(chosen.empty());
    EXPECT_DOUBLE_EQ(tabs->getTab(1)->alpha(), 0.8);
    // Choosing from code works even on a disabled tab and raises no event; only taps are held back
    // by setActive.
    tabs->selectButton(1);
    EXPECT_EQ(tabs->chosenID(), 1);
    EXPECT_TRUE(chosen.empty());
    // The new text also replaces the tab's name, which is the value that a later event would
    // report.
    tabs->updateTab(1, QStringLiteral("12.50"));
    EXPECT_EQ(tabs->getTab(1)->text(), QStringLiteral("12.50"));
    EXPECT_EQ(tabs->getTab(1)->name(), QStringLiteral("12.50"));
}

TEST_F(TabsAndHeaderTest, TheBackButtonFadesAndTakesTapsOnlyWhenTheFadeEnds) {
    kit::LobbyHeader header(settings);
    header.resize(1080, 1920);
    header.showBack(false, false);
    EXPECT_FALSE(header.backButton()->visible());
    header.showBack(true, true);
    EXPECT_TRUE(header.backButton()->visible());
    // During the fade-in the button is visible but takes no taps yet. On the way out it is the
    // reverse concern: it must stay visible until the fade is over.
    EXPECT_FALSE(header.backButton()->mouseEnabled());
    clock.advance(500);
    EXPECT_TRUE(header.backButton()->mouseEnabled());
    EXPECT_DOUBLE_EQ(header.backButton()->alpha(), 1);
    header.showBack(false, true);
    clock.advance(250);
    EXPECT_TRUE(header.backButton()->visible());
    clock.advance(250);
    EXPECT_FALSE(header.backButton()->visible());

    header.showText(QStringLiteral("words.lobby"), true);
    // Half way through the animated change the new text is already in place; the position is
    // checked once the change has ended.
    clock.advance(250);
    EXPECT_EQ(header.title()->text(), QStringLiteral("Lobby"));
    clock.advance(250);
    EXPECT_NEAR(header.title()->getBounds(&header).center().x(), 540, 1);
    EXPECT_LE(header.barHeight(), 100);
}

TEST_F(TabsAndHeaderTest, TheTitleKeepsItsShareOfTheBarAndStaysBetweenTheBackButtonAndTheAvatar) {
    // Widths of a wide landscape bar, a turned 1280x720 and a turned 844x390 screen.
    for (const double width : {1080.0, 720.0, 390.0}) {
        SCOPED_TRACE(width);
        kit::LobbyHeader header(settings);
        // The text is set before the first resize here and changed after it below, so both orders
        // must end with a fitted title.
        header.showText(QStringLiteral("words.lobby"));
        header.resize(width, 1920);
        const double bar = header.barHeight();
        const QRectF title = header.title()->getBounds(&header);
        EXPECT_NEAR(title.height(), bar * 0.8, 1);
        EXPECT_NEAR(title.center().x(), width / 2, 1);
        EXPECT_NEAR(title.center().y(), bar / 2, 1);

        // A title too long for the bar shrinks into the room the back button and avatar leave.
        header.showText(QStringLiteral("a.title.key.without.a.text.that.runs.much.longer.than.any.bar"));
        const QRectF shrunk = header.title()->getBounds(&header);
        // Fitting the long title by width also lowers its height, so it drops below the usual 80%
        // of the bar.
        EXPECT_LT(shrunk.height(), bar * 0.8);
        EXPECT_GE(shrunk.left(), header.backButton()->getBounds(&header).right());
        EXPECT_LE(shrunk.right(), header.avatar()->getBounds(&header).left());
    }
}

TEST_F(TabsAndHeaderTest, TheBigButtonKeepsItsHeightBetween30And90) {
    // Both widths hit a limit: 1080 gives the upper height 90 and 200 the lower height 30.
    const std::tuple<double, double> cases[] = {{1080, 90}, {200, 30}};
    for (const auto& [width, height] : cases) {
        auto button = std::make_shared<kit::CreateTableButton>(settings, QStringLiteral("words.createTable"));
        stage->addChild(button);
        button->resize(20, width, 1000);
        EXPECT_NEAR(button->face()->height(), height, 0.5) << width;
        EXPECT_DOUBLE_EQ(button->x(), 10);
        // The hit test at the middle of the face must yield the button itself, not one of its
        // inner parts.
        EXPECT_EQ(stage->targetAt(button->face()->getBounds(stage.get()).center()), button.get());
        EXPECT_EQ(button->pointerCursor(), Qt::PointingHandCursor);
        // Taking the button off leaves the stage free of it for the next width.
        stage->removeChild(button.get());
    }
}

}  // namespace
