/*
 * Builds the bura table screen on an offscreen Stage and drives it through TableView, its buttons,
 * its panel and its card area, while ManualClock supplies the time. A test calls the view or sends
 * pointer events, advances the clock, then reads widgets, recorded notifications or rendered
 * pixels. The resource store and the Facade are process-wide singletons, so the fixture loads
 * texts before it adds the view and takes its recorder off the Facade when it ends, and tests that
 * switch the language put en_US back. The order of calls matters: a view is resized before its
 * positions are read, and the clock must pass a fade or lock before its end is checked.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <memory>
#include <optional>

#include "games/bura/game/Events/BuraEvent.h"
#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/game/notify.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/CardDeck.h"
#include "games/bura/view/CardsTable.h"
#include "games/bura/view/PanelButton.h"
#include "games/bura/view/PanelButtons.h"
#include "games/bura/view/PlayerCards.h"
#include "games/bura/view/ScoreCards.h"
#include "games/bura/view/ScreenBuilder.h"
#include "games/bura/view/Table.h"
#include "games/bura/view/TablePanel.h"
#include "games/bura/view/TableView.h"
#include "games/bura/view/TimerObject.h"
#include "games/bura/view/UserBar.h"
#include "link/resources/ResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"

// The card table screen on the offscreen platform: the action buttons' grid, enabling and clicks,
// the countdown bars on the manual clock, the panel's texts, the hand-end display, and the layout
// at two window sizes, checked by positions, hit tests and pixel probes.
namespace {

using bura::BuraEvent;
using bura::Card;
using bura::CardEnums;
using bura::PanelButton;
using bura::PanelButtons;
using bura::TableView;
using bura::TimerObject;

// The instance is shared by the whole process, so a locale or text set in one test is still there
// when the next one starts.
link::ResourcesManager& texts() {
    return link::ResourcesManager::instance();
}

// The card game's store with a few English texts; "gameSetting.turn" is left without one.
void loadTexts() {
    // Runs for each fixture while the store lives on, so the resource is registered only if it is
    // not there yet. The texts and the locale are set again each time.
    link::ResourcesManager& store = texts();
    if (!store.resources().contains(QStringLiteral("resources")))
        store.addResource(QStringLiteral("resources"));
    store.setLanguages({QStringLiteral("ka_GE"), QStringLiteral("en_US"), QStringLiteral("ru_RU")});
    // One tag per locale, with key=value lines ended by \r\n. The gaps are part of the data:
    // "buttons.davi", "buttons.continue" and "mBox.bet" have no text in any language, and ka_GE
    // has nothing but a title. Tests below expect the bare key, or the kept older text, in these
    // places, so adding a text here breaks them.
    store.loadResourcesLocally(QStringLiteral(
        "<locales><en_US>table.totalScore=| points\r\ntable.ballance=Balance\r\nbuttons.move=Move\r\n"
        "buttons.pass=Pass\r\ngameSetting.noTurn=On\r\n</en_US>"
        "<ru_RU>table.totalScore=| очков\r\ntable.ballance=Баланс\r\nbuttons.move=Ход\r\n</ru_RU>"
        "<ka_GE>title=ბურა\r\n</ka_GE></locales>"));
    store.setLocale(QStringLiteral("en_US"));
}

QString text(const platform::TextField* field) {
    return field ? field->text() : QStringLiteral("<none>");
}

// A stage with the table screen on it, as the mediator lays it out.
class TableScreenFixture : public ::testing::Test {
protected:
    // The members are built before this body runs, so the view already exists when the texts are
    // loaded. The texts still come before addChild and resize, so the captions are in the store
    // when the screen is laid out.
    explicit TableScreenFixture(double width = 1280, double height = 720)
        : stage(std::make_shared<platform::Stage>(width, height)) {
        loadTexts();
        stage->addChild(view);
        view->resize(width, height, 0);
    }
    // The Facade outlives the test. Without this the recorder would stay registered there after
    // its fixture is gone.
    ~TableScreenFixture() override { platform::Facade::getInstance().removeMediator(recorder->name()); }

    PanelButtons& buttons() const { return *view->buttons(); }
    // Half of a PanelButton's size in the object's own coordinates, mapped to the stage. It is the
    // middle only for objects of that size, and the mapping takes the current scale into account.
    QPointF centre(const platform::DisplayObject& object) const {
        return object.localToGlobal(QPointF(PanelButton::buttonWidth / 2, PanelButton::buttonHeight / 2));
    }
    // Press and release at one point, with no clock step between them, so two calls in a row fall
    // at the same moment.
    void click(const platform::DisplayObject& object) {
        const QPointF at = centre(object);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // The laid-out grid: "code@cell" for each shown action button, in slot order.
    QStringList grid() const {
        QStringList out;
        for (int i = 0; i < PanelButtons::cellCount; ++i) {
            PanelButton* b = buttons().button(i);
            if (!b->visible()) continue;
            // Works the cell back from the position: x gives the column, y gives the row, and a
            // row holds two cells. A button at x = columnStep, y = rowStep is 1 + 2 * 1 = cell 3.
            // The slot index alone would not prove that the button was really moved there.
            const int cell =
                static_cast<int>(b->x() / PanelButtons::columnStep + 2 * (b->y() / PanelButtons::rowStep));
            out << QStringLiteral("%1@%2").arg(b->type()).arg(cell);
        }
        return out;
    }
    // Finds a button by its code among the visible ones and returns null otherwise. Most callers
    // dereference the result directly, so use it for codes that the test has put on screen. A code
    // that hides itself has to be reached through button(i).
    PanelButton* shown(int code) const {
        for (int i = 0; i < PanelButtons::cellCount; ++i)
            if (buttons().button(i)->visible() && buttons().button(i)->type() == code)
                return buttons().button(i);
        return nullptr;
    }
    QRgb pixel(QPointF at) const {
        if (!image) image = stage->renderToImage();
        return image->pixel(at.toPoint());
    }

    // Declared first, so it is built before the stage and the view and destroyed after them.
    // Moving it down would let the view be created without the manual clock in place.
    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<TableView> view = std::make_shared<TableView>();
    // Six notification names are listened for, so the counts in the click tests cover these and
    // say nothing about other traffic on the Facade.
    std::shared_ptr<testing_support::NotificationRecorder> recorder =
        testing_support::NotificationRecorder::listen(
            {bura::notify::MOVE, bura::notify::PASS, bura::notify::DOUBLE, bura::notify::YES,
             bura::notify::NO, bura::notify::BURA},
            QStringLiteral("TableScreenTest"));
    mutable std::optional<QImage> image;
};

using PanelButtonsTest = TableScreenFixture;

// One list of codes sent to the panel, the grid expected from it, and whether the lobby button is
// on view. The lobby button shows as long as cell 3 is not taken by an action button.
struct LayoutCase {
    const char* name;
    QList<int> codes;
    QStringList grid;
    bool lobbyShown;
};

TEST_F(PanelButtonsTest, ListsLayOutUsableCodesInGridOrderWithTheLobbyButtonInAFreeLastCell) {
    // Dropped codes take no cell: in {0, 9, -1, 10} the 9 lands in cell 0 and the 10 in cell 1. An
    // unknown code does take one: in {9, 14, 10} cell 1 stays blank and 10 goes to cell 2. In the
    // last case 16, 17, 11 and 13 are the four usable codes, so 12 has no place left.
    const LayoutCase cases[] = {
        {"move and pass", {9, 10}, {"9@0", "10@1"}, true},
        {"four codes fill the grid", {2, 7, 9, 10}, {"2@0", "7@1", "9@2", "10@3"}, false},
        {"absent, zero and negative codes are dropped", {0, 9, -1, 10}, {"9@0", "10@1"}, true},
        {"an unknown code keeps its cell but hides", {9, 14, 10}, {"9@0", "10@2"}, true},
        {"codes after the fourth usable one are ignored",
         {16, 0, 17, 11, 13, 12},
         {"16@0", "17@1", "11@2", "13@3"},
         false},
    };
    for (const LayoutCase& c : cases) {
        // An empty list first, so a button left over from the case before cannot pass for a result
        // of this one.
        buttons().showButtons({});
        buttons().showButtons(c.codes);
        EXPECT_EQ(grid(), c.grid) << c.name;
        EXPECT_EQ(buttons().lobbyButton()->visible(), c.lobbyShown) << c.name;
    }
}

TEST_F(PanelButtonsTest, MoveAndPassWaitForTheEnablingRuleWhichAlsoSetsTheDoublesAndBarsHighCodes) {
    // Codes 9 and 10 come up disabled and stay so until the enabling rule is called. Code 3 is
    // enabled from the start.
    buttons().showButtons({9, 10, 3, 19});
    EXPECT_FALSE(shown(9)->isActive());
    EXPECT_FALSE(shown(10)->isActive());
    EXPECT_TRUE(shown(3)->isActive());
    // Read by slot, because a button that hides itself is not found by shown().
    EXPECT_TRUE(buttons().button(3)->isActive()) << "code 19 hides itself but starts enabled";

    // The last flag is false, and it is what turns off both the double (3) and the code 19, while
    // 9 and 10 come on.
    buttons().updateButtonsByCases(true, true, false);
    // Half a second goes by before the alphas are read, so they have reached their end values: 1.0
    // when enabled and disabledAlpha when not.
    clock.advance(500);
    EXPECT_TRUE(shown(9)->isActive());
    EXPECT_TRUE(shown(10)->isActive());
    EXPECT_FALSE(shown(3)->isActive());
    EXPECT_DOUBLE_EQ(shown(3)->alpha(), PanelButton::disabledAlpha);
    EXPECT_DOUBLE_EQ(shown(9)->alpha(), 1.0);
    EXPECT_FALSE(buttons().button(3)->isActive());

    // The player's own action: everything off but move and pass; the doubles follow the server.
    buttons().showButtons({16, 2, 9});
    // The first flag rules ordinary actions such as 16 and the last one rules the doubles such as
    // 2. The middle two are true in both calls of this test, so 9 stays enabled in both. The two
    // calls swap the first and last flags, which shows that 16 and 2 are switched independently.
    buttons().setButtonsActive(false, true, true, true);
    EXPECT_FALSE(shown(16)->isActive());
    EXPECT_TRUE(shown(2)->isActive());
    EXPECT_TRUE(shown(9)->isActive());

    // The rival's return: the kept list again, all enabled but the doubles the server bars.
    buttons().hideButtons();
    // Brings back the list of the last showButtons call, so hideButtons must not empty that list.
    // The enabling call comes after it, since it acts on the buttons now shown.
    buttons().showCachedButtons();
    buttons().setButtonsActive(true, true, true, false);
    EXPECT_TRUE(shown(16)->isActive());
    EXPECT_FALSE(shown(2)->isActive());
    EXPECT_TRUE(shown(9)->isActive());
}

TEST_F(PanelButtonsTest, HidingKeepsTheListAndTheLobbyButtonUntilTheListIsShownAgain) {
    // Four codes fill the grid, so the lobby button is already gone before anything is hidden.
    // That makes it possible to tell "left as it was" from "shown again" after hideButtons.
    buttons().showButtons({2, 7, 9, 10});
    buttons().hideButtons();
    EXPECT_TRUE(grid().isEmpty());
    EXPECT_FALSE(buttons().lobbyButton()->visible()) << "hiding leaves the lobby button as it was";
    buttons().showCachedButtons();
    EXPECT_EQ(grid(), (QStringList{"2@0", "7@1", "9@2", "10@3"}));
    // One code leaves cell 3 free, so the lobby button returns. The reset that follows has to
    // leave it there, as it is not one of the actions.
    buttons().showButtons({11});
    EXPECT_TRUE(buttons().lobbyButton()->visible());
    // A screen reset hides the actions only.
    view->resetView();
    EXPECT_TRUE(grid().isEmpty());
    EXPECT_TRUE(buttons().lobbyButton()->visible());
}

TEST_F(PanelButtonsTest, CaptionsAndMarksFollowTheCodeAndAKeyWithoutTextShowsTheKey) {
    buttons().showButtons({9, 4, 13});
    EXPECT_EQ(text(shown(9)->caption()), "Move");
    EXPECT_EQ(text(shown(4)->caption()), "buttons.davi");
    // The mark sits two levels down, in a text field inside the "Icon" sprite. The lookup gives
    // null if the name or the type does not match, and the assertion stops the test before the
    // next line would use it.
    auto* icon = shown(4)->artwork()->getChildByName<platform::Sprite>(QStringLiteral("Icon"));
    ASSERT_NE(icon, nullptr);
    auto* mark = icon->getChildByName<platform::TextField>(QStringLiteral("icon_Double"));
    EXPECT_EQ(text(mark), "X4");
    EXPECT_EQ(text(shown(13)->caption()), "buttons.continue");
    // The buttons are not shown again after the switch: a caption that is already on screen has to
    // change its language by itself.
    texts().setLocale(QStringLiteral("ru_RU"));
    EXPECT_EQ(text(shown(9)->caption()), QString::fromUtf8("Ход"));
    texts().setLocale(QStringLiteral("en_US"));
}

TEST_F(PanelButtonsTest, AClickRaisesItsNotificationAndTheLockAbsorbsRepeatsForASecond) {
    buttons().showButtons({9, 10, 2, 16});
    // Needed before the first click, because move and pass start disabled and a disabled button
    // sends nothing.
    buttons().updateButtonsByCases(true, true, true);
    click(*shown(9));
    click(*shown(9));
    EXPECT_EQ(recorder->names(), QStringList{bura::notify::MOVE}) << "the second click falls in the lock";
    // A full second passes and the lock is gone, so the click on 16 gets through. Its notification
    // is the second one recorded, which is why its body is read at index 1, and that body is true
    // for "yes".
    clock.advance(1000);
    click(*shown(16));
    ASSERT_EQ(recorder->names().size(), 2);
    EXPECT_EQ(recorder->names()[1], bura::notify::YES);
    EXPECT_TRUE(recorder->body<bool>(1));
    // The enabling rule frees the lock at once.
    buttons().updateButtonsByCases(true, true, true);
    click(*shown(2));
    ASSERT_EQ(recorder->names().size(), 3);
    EXPECT_EQ(recorder->names()[2], bura::notify::DOUBLE);
    EXPECT_EQ(recorder->body<int>(2), 2);
}

TEST_F(PanelButtonsTest, ADisabledButtonIgnoresClicksWithoutTakingTheLockAndCloseRaisesNothing) {
    buttons().showButtons({2, 10, 1});
    buttons().updateButtonsByCases(true, true, false);
    click(*shown(2));
    // The enabled state has to be looked at before the lock is taken. If the dead click on 2 took
    // the lock, the click on 10 right after it would be swallowed and PASS would be missing.
    EXPECT_FALSE(buttons().locked());
    click(*shown(10));
    EXPECT_EQ(recorder->names(), QStringList{bura::notify::PASS});
    // Waits out the lock taken by the pass, so that a locked state after the next click can come
    // only from the close button.
    clock.advance(1000);
    click(*shown(1));
    EXPECT_EQ(recorder->names().size(), 1);
    EXPECT_TRUE(buttons().locked()) << "a close click is handled: it holds the lock";
}

// A countdown bar alone, with the end event counted.
class TimerObjectTest : public ::testing::Test {
protected:
    TimerObjectTest() {
        stage->addChild(timer);
        // Counts the end events, so a test can tell no end, one end and a repeated end apart.
        timer->addEventListener(BuraEvent::TIMER_COMPLETE, this, [this](platform::Event&) { ++ends; });
    }
    double barWidth() const { return timer->slider()->width(); }
    QString label() const { return timer->label()->text(); }

    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(600, 100);
    std::shared_ptr<TimerObject> timer = std::make_shared<TimerObject>();
    int ends = 0;
};

TEST_F(TimerObjectTest, TheBarStartsAtItsShareOfTheWholeTime) {
    struct Case {
        double length, whole, width;
    };
    // The width is 489 times length / whole, never above 489: 10 of 30 gives 163, and 20 of 15
    // stays at 489. A whole time of 0 gives the full bar in place of a division by zero, and a
    // length of 0 gives an empty one. The width is read right after the start, with no time
    // passed.
    const Case cases[] = {{15, 15, 489}, {10, 30, 163}, {20, 15, 489}, {12, 0, 489}, {0, 10, 0}};
    for (const Case& c : cases) {
        timer->startTimer(c.length, c.whole);
        EXPECT_NEAR(barWidth(), c.width, 1e-9) << c.length << " of " << c.whole;
    }
}

TEST_F(TimerObjectTest, ACountdownShrinksTheBarCountsDownAndEndsAfterItsLength) {
    timer->startTimer(15, 15);
    // The first half second belongs to the fade-in and is taken off the countdown, so a 15 s timer
    // starts its label at 14.50, still transparent.
    EXPECT_EQ(label(), "14.50");
    EXPECT_DOUBLE_EQ(timer->label()->alpha(), 0.0);
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(timer->label()->alpha(), 1.0);
    // In all 5.5 s have passed, of which 5 s are shrinking, so 14.5 - 5 = 9.5 s remain and the bar
    // is about 489 * 9.5 / 14.5 = 320 units wide. The tolerance of 2 leaves room for the bar's
    // whole-unit steps.
    clock.advance(4500);  // 5 s into the shrinking
    EXPECT_NEAR(label().toDouble(), 9.5, 0.05);
    EXPECT_NEAR(barWidth(), 489 * 9.5 / 14.5, 2);
    // This brings the total to 14.9 s, just short of the end, and the next 200 ms carry it to 15.1
    // s. The two checks pin the event to the full 15 s, fade-in included.
    clock.advance(9400);
    EXPECT_EQ(ends, 0);
    clock.advance(200);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(label(), "0.00");
    EXPECT_DOUBLE_EQ(barWidth(), 0.0);
    clock.advance(600);
    EXPECT_DOUBLE_EQ(timer->slider()->alpha(), 0.0);
}

// A bar a fraction of a unit shorter looks the same and would cost a repaint of all of it at every
// frame: it shrinks in steps of a whole unit while the label counts every frame.
TEST_F(TimerObjectTest, TheBarShrinksInWholeUnitsWhileTheLabelCountsEveryFrame) {
    timer->startTimer(15, 15);
    // Skips the fade-in, so the loop below sees nothing but shrinking.
    clock.advance(1000);
    double width = barWidth();
    QString text = label();
    int steps = 0, counts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Integer division makes a frame 16 ms, so 60 frames cover 0.96 s. At about 34 units a
        // second that is some 32 steps, inside the bounds of 25 and 35, while the label's
        // hundredths move on from frame to frame.
        clock.advance(1000 / 60);
        if (barWidth() != width) {
            EXPECT_GE(width - barWidth(), 1.0) << "frame " << frame;
            ++steps;
        }
        if (label() != text) ++counts;
        width = barWidth();
        text = label();
    }
    // 489 units over 14.5 s: about 34 a second.
    EXPECT_GE(steps, 25);
    EXPECT_LE(steps, 35);
    EXPECT_GE(counts, 50);
}

TEST_F(TimerObjectTest, AStopOrANewStartEndsACountdownWithoutItsEvent) {
    timer->startTimer(15, 15);
    clock.advance(5000);
    timer->stopTimer();
    // Longer than the whole countdown, so a timer that had survived the stop would have raised its
    // event by now.
    clock.advance(20'000);
    EXPECT_EQ(ends, 0);
    EXPECT_DOUBLE_EQ(timer->slider()->alpha(), 0.0);
    const QString kept = label();
    EXPECT_FALSE(kept.isEmpty()) << "the label keeps its last text while transparent";

    timer->startTimer(4, 8);
    clock.advance(2000);
    // Starts over 2 s into a 4 s countdown. After 2 s more the old one would have ended, yet the
    // count is still 0. The new one ends within the next 1.1 s, 3 s after its own start, and
    // brings the count to 1.
    timer->startTimer(3, 3);
    clock.advance(2000);
    EXPECT_EQ(ends, 0);
    clock.advance(1100);
    EXPECT_EQ(ends, 1) << "only the newest countdown ends, once";
    // A countdown of half a second or less ends right after the fade-in.
    timer->startTimer(0.4, 10);
    clock.advance(600);
    EXPECT_EQ(ends, 2);
}

using TablePanelTest = TableScreenFixture;

TEST_F(TablePanelTest, TheScreensPanelCallsWriteTheFieldsAndTheResetClearsThem) {
    bura::TablePanel& panel = *view->panel();
    view->setBalance(QStringLiteral("12.34"));
    view->setBet(QStringLiteral("1.00"));
    view->setScoreCount(QStringLiteral("31"));
    view->setTableId(QStringLiteral("201"));
    view->setNames(QStringLiteral("player1"), QStringLiteral("rival"));
    view->setScores(7, 12);
    // Takes a text key and not the text itself, so the field can follow the language later on.
    view->setRulesKey(QStringLiteral("gameSetting.noTurn"));
    EXPECT_EQ(text(panel.field(QStringLiteral("balanceValue"))), "12.34");
    EXPECT_EQ(text(panel.field(QStringLiteral("betValue"))), "1.00");
    EXPECT_EQ(text(panel.field(QStringLiteral("gameValue"))), "31");
    EXPECT_EQ(text(panel.field(QStringLiteral("gameIdValue"))), "201");
    EXPECT_EQ(text(panel.field(QStringLiteral("maliutkaValue"))), "On");
    EXPECT_EQ(text(panel.playerBar()->userName()), "player1");
    EXPECT_EQ(text(panel.rivalBar()->userName()), "rival");
    EXPECT_EQ(text(panel.playerBar()->score()), "7");
    EXPECT_EQ(text(panel.rivalBar()->score()), "12");
    EXPECT_EQ(text(panel.field(QStringLiteral("balanceLabel"))), "Balance");
    EXPECT_EQ(text(panel.field(QStringLiteral("betLabel"))), "mBox.bet");

    view->setRulesKey(QStringLiteral("gameSetting.turn"));
    EXPECT_EQ(text(panel.field(QStringLiteral("maliutkaValue"))), "gameSetting.turn")
        << "a key without a text shows the key";
    // A balance that is not a number reads "0.00", whether it arrives as a NaN or as text that
    // cannot be parsed.
    panel.updateBallance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(text(panel.field(QStringLiteral("balanceValue"))), "0.00");
    view->setBalance(QStringLiteral("not a number"));
    EXPECT_EQ(text(panel.field(QStringLiteral("balanceValue"))), "0.00");

    // Starts the player's timer so that the reset has a running countdown to stop. The value
    // fields and names become empty, whereas a score goes back to "0".
    view->startTimer(true, 10, 10);
    view->resetView();
    for (const char* field : {"balanceValue", "betValue", "gameValue", "gameIdValue", "maliutkaValue"})
        EXPECT_EQ(text(panel.field(QString::fromLatin1(field))), "") << field;
    EXPECT_EQ(text(panel.playerBar()->userName()), "");
    EXPECT_EQ(text(panel.rivalBar()->score()), "0");
    EXPECT_FALSE(panel.playerBar()->timer()->running());
    EXPECT_EQ(text(panel.field(QStringLiteral("balanceLabel"))), "Balance") << "captions stay registered";
    // Switching the language after the reset shows what is still bound to a key. The label is
    // translated again, but the rule field stays empty: if the reset had blanked only its text and
    // kept the key, the text would come back here.
    texts().setLocale(QStringLiteral("ru_RU"));
    EXPECT_EQ(text(panel.field(QStringLiteral("balanceLabel"))), QString::fromUtf8("Баланс"));
    EXPECT_EQ(text(panel.field(QStringLiteral("maliutkaValue"))), "") << "a cleared rule stays cleared";
    texts().setLocale(QStringLiteral("en_US"));
}

TEST_F(TablePanelTest, LeavingTheDisplayResetsTheScreenAndActivatingPutsItBack) {
    view->setNames(QStringLiteral("player1"), QStringLiteral("rival"));
    view->showButtons({9, 10});
    // Taking the view off the stage is enough to clear the names and the buttons, with no call to
    // resetView. A caller that activates it again has to fill the screen anew.
    view->setActive(false, false);
    EXPECT_EQ(view->stage(), nullptr);
    EXPECT_EQ(text(view->panel()->playerBar()->userName()), "");
    EXPECT_TRUE(grid().isEmpty());
    // No parent is passed in, yet the view returns to the stage it was on before.
    view->setActive(true, false);
    EXPECT_EQ(view->stage(), stage.get());
    EXPECT_TRUE(view->viewActive());
}

TEST_F(TablePanelTest, EachPlayersCountdownRunsInItsOwnBarAndTheTimerResetStopsBoth) {
    bura::TablePanel& panel = *view->panel();
    view->startTimer(false, 7, 15);
    EXPECT_TRUE(panel.rivalBar()->timer()->running());
    EXPECT_FALSE(panel.playerBar()->timer()->running());
    // The bar starts at the share of the whole time that is left: 489 * 7 / 15, about 228 units.
    EXPECT_NEAR(panel.rivalBar()->timer()->slider()->width(), 489.0 * 7 / 15, 1e-9);
    // Both countdowns are now running, so the reset below has to stop the two of them.
    view->startTimer(true, 15, 15);
    view->resetTimers();
    EXPECT_FALSE(panel.rivalBar()->timer()->running());
    EXPECT_FALSE(panel.playerBar()->timer()->running());
    // The rival's bar counts below its name, the player's above.
    EXPECT_GT(panel.rivalBar()->timer()->y(), 0);
    EXPECT_LT(panel.playerBar()->timer()->y(), 0);
}

using ScoreCardsTest = TableScreenFixture;

TEST_F(ScoreCardsTest, TheHandEndShowsItsCardsAndTotalForThreeSeconds) {
    bura::ScoreCards& flop = *view->table()->scoreCards();
    view->addFlopCards({"H09", "S10", "D0Q", "C06", "H0A", "S0K"}, 31);
    // Replaces a flop of six cards with one of three entries, the middle one empty. The cards of
    // the first flop must be hidden again, which leaves two visible, and the third entry keeps its
    // place at 2 * cardStep and does not close the gap.
    view->addFlopCards({"C0A", "", "D10"}, 57);
    int shown = 0;
    for (int i = 0; i < bura::ScoreCards::maxCards; ++i) shown += flop.card(i)->visible() ? 1 : 0;
    EXPECT_EQ(shown, 2) << "a later flop of three shows its cards only, the empty entry as a gap";
    EXPECT_TRUE(flop.card(2)->visible());
    EXPECT_DOUBLE_EQ(flop.card(2)->x(), 2 * bura::ScoreCards::cardStep);
    EXPECT_TRUE(flop.card(0)->faceShown());
    EXPECT_EQ(text(flop.line()), "57 points");
    EXPECT_TRUE(flop.visible());
    // Still on view at exactly 3 s and gone at 3.7 s. The extra time covers the way out after the
    // hold.
    clock.advance(3000);
    EXPECT_TRUE(flop.visible());
    clock.advance(700);
    EXPECT_FALSE(flop.visible());

    view->addFlopCards({"C0A"}, 0);
    EXPECT_FALSE(flop.visible()) << "a total of 0 shows nothing";
    view->addFlopCards({}, 20);
    EXPECT_FALSE(flop.visible()) << "an empty flop shows nothing";
}

TEST_F(ScoreCardsTest, TheScoreLineKeepsTheWordAfterTheSeparatorInEveryForm) {
    bura::ScoreCards& flop = *view->table()->scoreCards();
    struct Case {
        const char* locale;
        int score;
        const char* line;
    };
    // ka_GE has no text for the key: the line is rewritten from what it shows.
    const Case cases[] = {{"en_US", 42, "42 points"}, {"ru_RU", 42, "42 очков"}, {"ka_GE", 9, "9 очков"}};
    for (const Case& c : cases) {
        texts().setLocale(QString::fromLatin1(c.locale));
        flop.showCards({"C0A", "D10"}, c.score);
        EXPECT_EQ(text(flop.line()), QString::fromUtf8(c.line)) << c.locale;
    }
    texts().setLocale(QStringLiteral("en_US"));
    // The display fits the cards area: at most 150 units high, inside width / 1.2.
    const QRectF box = flop.getBounds(view->table());
    const double areaW = view->table()->cardsTable()->scaleX() * bura::CardsTable::designWidth;
    EXPECT_LE(box.height(), 150 + 1);
    EXPECT_LE(box.width(), areaW / 1.2 + 1);
}

// A window size. The layout test runs once for each, and both must meet the same rules.
struct FitCase {
    int width, height;
};

class TableLayoutTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TableLayoutTest, ThePanelTakesTheFullHeightAtTheRightAndTheCardsAreaFitsTheRest) {
    const FitCase c = GetParam();
    testing_support::ManualClock clock;
    loadTexts();
    auto stage = std::make_shared<platform::Stage>(c.width, c.height);
    auto view = std::make_shared<TableView>();
    stage->addChild(view);
    view->resize(c.width, c.height, 0);

    // Bounds are taken in stage coordinates, so they compare directly with the window's size. The
    // panel's left edge is also where the table area ends.
    const QRectF panel = view->panel()->getBounds(stage.get());
    EXPECT_NEAR(panel.height(), c.height, 2);
    EXPECT_NEAR(panel.right(), c.width, 2);
    EXPECT_NEAR(view->tableWidth(), panel.left(), 1);
    bura::CardsTable& cards = *view->cardsTable();
    // The design rectangle's two corners mapped to the stage give the area as it really lies on
    // screen, scale and offset included.
    const QRectF area(cards.localToGlobal({0, 0}),
                      cards.localToGlobal({bura::CardsTable::designWidth, bura::CardsTable::designHeight}));
    EXPECT_GE(area.left(), -0.5);
    EXPECT_GE(area.top(), -0.5);
    EXPECT_LE(area.right(), view->tableWidth() + 0.5);
    EXPECT_LE(area.bottom(), c.height + 0.5);
    // The area keeps its proportions, so it fills the table area in one direction only and is
    // centred in the other. Which side touches depends on the window, so either one is accepted.
    EXPECT_TRUE(std::abs(area.width() - view->tableWidth()) < 1 || std::abs(area.height() - c.height) < 1)
        << "one side of the cards area touches the table area";
    EXPECT_NEAR(area.center().x(), view->tableWidth() / 2, 1);
    EXPECT_NEAR(area.center().y(), c.height / 2.0, 1);

    // A dealt hand card is hit where it is drawn, and a tap chooses it.
    cards.cardsArea().addTrumpCard(CardEnums::getCardID("D0A"));
    cards.trumpShown();
    cards.cardsArea().newHand(CardEnums::getCardIDs({"H09", "S10", "C06"}), 20);
    cards.cardsDealt();
    cards.setHandEnabled(true);
    clock.advance(1500);
    view->showButtons({9, 10});
    view->updateButtonsByCases(true, true, false);
    clock.advance(500);
    Card* card = cards.playerPool()->getCards(Card::Hand).front();
    // The middle of the card's hit area, which starts at hitX and not at the card's own left edge.
    const QPointF at = card->localToGlobal(QPointF(Card::hitX + Card::hitWidth / 2, Card::hitHeight / 2));
    stage->pointerDown(at);
    stage->pointerUp(at);
    EXPECT_EQ(cards.cardsArea().playerChosenCards(), QStringList{card->cardValue()});

    // Pixel probes: felt at the table area's left edge, the dark panel between its fields, the
    // orange lobby button, the green accept mark of the move button, a card's white face.
    const QImage image = stage->renderToImage();
    // With this variable set, the rendered screen is also saved for looking at. Its value is the
    // start of the path, so "out" gives "out-1280x720.png" and the two sizes do not overwrite each
    // other.
    if (qEnvironmentVariableIsSet("BURA_TABLE_SCREEN_PNG"))
        image.save(qEnvironmentVariable("BURA_TABLE_SCREEN_PNG") +
                   QStringLiteral("-%1x%2.png").arg(c.width).arg(c.height));
    // Stage coordinates are used as pixel coordinates, rounded to the nearest pixel. The checks
    // compare channels with a margin and do not ask for exact colours, so small changes of shade
    // pass.
    const auto probe = [&](QPointF p) { return QColor(image.pixel(p.toPoint())); };
    const QColor felt = probe({view->tableWidth() * 0.03, c.height * 0.5});
    EXPECT_GT(felt.green(), felt.red() + 20);
    EXPECT_GT(felt.green(), felt.blue() + 10);
    const QColor panelDark = probe(view->panel()->localToGlobal({12, 540}));
    EXPECT_LT(panelDark.lightness(), 60);
    bura::PanelButton& lobby = *view->buttons()->lobbyButton();
    const QColor orange = probe(lobby.localToGlobal({30, 30}));
    EXPECT_GT(orange.red(), 180);
    EXPECT_LT(orange.blue(), 80);
    // Slot 0 holds the move button, as 9 came first in the list shown above.
    PanelButton& move = *view->buttons()->button(0);
    const QColor mark = probe(move.localToGlobal({120 - 30, 66}));
    EXPECT_GT(mark.green(), mark.red() + 40) << "the move button's green disc";
    const QColor face = probe(card->localToGlobal({Card::hitX + 40, 120}));
    EXPECT_GT(face.lightness(), 200);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, TableLayoutTest, ::testing::Values(FitCase{1280, 720}, FitCase{844, 390}),
    [](const auto& info) {
        // Gives names such as "w1280x720". Test names may hold only letters, digits and
        // underscores, so the size is written with an "x".
        return QStringLiteral("w%1x%2").arg(info.param.width).arg(info.param.height).toStdString();
    });

}  // namespace

namespace {

TEST(ScreenBuilderTest, ScreensShareALayerSoThatShowingOneKeepsWhatStandsAboveIt) {
    testing_support::ManualClock clock;
    auto stage = std::make_shared<platform::Stage>(1280, 720);
    auto root = std::make_shared<platform::Sprite>();
    stage->addChild(root);
    const bura::ViewSet views = bura::ScreenBuilder::build(root.get());
    ASSERT_NE(views.tableView, nullptr);
    auto* table = dynamic_cast<TableView*>(views.tableView.get());
    ASSERT_NE(table, nullptr);
    auto box = std::make_shared<platform::Sprite>();  // where a message box stands
    root->addChild(box);
    // The view leaves and comes back while the box stands beside its layer. If activating a screen
    // emptied the root, the box would have lost its parent here. The last check shows the reason
    // it does not: the table hangs from a layer of its own.
    table->setActive(false, false);
    table->setActive(true, true);
    EXPECT_EQ(table->stage(), stage.get());
    EXPECT_EQ(box->parent(), root.get()) << "a screen switch clears only the screens' layer";
    EXPECT_NE(table->parent(), root.get());
}

// A waiting form blocks the screens, but the table panel's lobby button still takes its tap:
// without it an owner nobody joins could leave only through the launcher.
TEST(ScreenBuilderTest, TheTablesLobbyButtonTakesItsTapAboveTheMessageBoxsBlockingLayer) {
    testing_support::ManualClock clock;
    loadTexts();
    auto stage = std::make_shared<platform::Stage>(1280, 720);
    auto root = std::make_shared<platform::Sprite>();
    stage->addChild(root);
    const bura::ViewSet views = bura::ScreenBuilder::build(root.get());
    auto* table = dynamic_cast<TableView*>(views.tableView.get());
    ASSERT_NE(table, nullptr);
    table->setActive(true, true);
    table->resize(1280, 720, 0);
    // Reads the table's width, so it has to come after the table's own resize. The 600 ms that
    // follow let the waiting form come up before the taps.
    views.messageBox->resize(1280, table->tableWidth(), 720);
    views.messageBox->showWaiting();
    clock.advance(600);
    const auto tapAt = [&](QPointF at) {
        stage->pointerDown(at);
        stage->pointerUp(at);
    };
    PanelButton* lobby = table->buttons()->lobbyButton();
    ASSERT_TRUE(lobby->visible());
    tapAt(QPointF(table->tableWidth() / 2, 20));  // the blocking layer over the table
    EXPECT_FALSE(table->buttons()->locked());
    tapAt(lobby->localToGlobal(QPointF(PanelButton::buttonWidth / 2, PanelButton::buttonHeight / 2)));
    // The lobby button's notification is not recorded here. The lock serves as the sign that the
    // click was handled, since a handled click takes it and a blocked one does not.
    EXPECT_TRUE(table->buttons()->locked()) << "the lobby button took the tap";
    views.messageBox->hideMessage();
}

}  // namespace
