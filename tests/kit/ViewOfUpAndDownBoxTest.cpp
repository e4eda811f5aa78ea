/*
 * Exercises a number spinner with a money mode and an integer mode, through its two buttons, typed
 * keys and changes of focus. Two values have to be kept apart: the text on show, which steps and
 * typing change, and the committed text, which a refused entry can bring back. The tests set the
 * restrictions first and the initial value second, because setting restrictions clamps the value
 * while setting an initial value does not.
 */
#include <gtest/gtest.h>

#include <QString>

#include "kit/ViewOfUpAndDownBox.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

// The spinner on a stage, driven by the pointer and the keys as a player drives it.
class ViewOfUpAndDownBoxTest : public ::testing::Test {
protected:
    ViewOfUpAndDownBoxTest() {
        stage->addChild(box);
        box->setPosition(100, 100);
    }
    void press(const platform::DisplayObject& object) {
        const QPointF at = object.getBounds(stage.get()).center();
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    void up() { press(*box->upButton()); }
    void down() { press(*box->downButton()); }
    // Focuses the field and types at its end.
    void type(const QString& keys) {
        // A press on the field is heard by the owners as a click, so it is left out when the field
        // already has the focus.
        if (stage->focus() != box->label()) press(*box->label());
        // The press lands in the middle of the field, so the caret is moved behind the last
        // character before typing.
        stage->keyDown(Qt::Key_End);
        for (const QChar c : keys) {
            // In the key strings "<" stands for Backspace; other characters travel in the text
            // argument, and letters and digits share one key code.
            if (c == QLatin1Char('<')) {
                stage->keyDown(Qt::Key_Backspace);
            } else {
                stage->keyDown(c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key_A, QString(c));
            }
        }
    }
    // Taps the stage away from the spinner: the field loses the focus.
    void tapElsewhere() {
        stage->pointerMove({1500, 900});
        stage->pointerDown({1500, 900});
        stage->pointerUp({1500, 900});
    }
    QString shown() const { return box->text(); }

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
    std::shared_ptr<kit::ViewOfUpAndDownBox> box = std::make_shared<kit::ViewOfUpAndDownBox>();
};

}  // namespace

TEST_F(ViewOfUpAndDownBoxTest, MoneyStepsByHalvesWithinTheBoundsAndNeverCommits) {
    // The arguments are the money mode, the minimum and the maximum.
    box->setRestrictions(true, 1, 100);
    box->setInitialValue(1);
    EXPECT_EQ(shown(), "1.00");
    down();
    EXPECT_EQ(shown(), "1.00");
    up();
    EXPECT_EQ(shown(), "1.50");
    // The initial value was committed as 1.00, and the step to 1.50 changes only the text on show.
    EXPECT_EQ(box->committedText(), "1.00");
    box->setInitialValue(100);
    up();
    EXPECT_EQ(shown(), "100.00");
    down();
    EXPECT_DOUBLE_EQ(box->value(), 99.5);
}

TEST_F(ViewOfUpAndDownBoxTest, IntegerStepsByOnesFromTheWholePart) {
    box->setRestrictions(false, 2, 5);
    box->setInitialValue(4);
    up();
    EXPECT_EQ(shown(), "5");
    up();
    EXPECT_EQ(shown(), "5");
    // 5 - 3 lands exactly on the minimum of 2; one more step down would give 1 and is held at 2.
    box->increase(-3);
    EXPECT_EQ(shown(), "2");
    box->increase(-1);
    EXPECT_EQ(shown(), "2");
}

TEST_F(ViewOfUpAndDownBoxTest, TypedMoneyKeepsDigitsOneDotAndTwoDecimals) {
    struct Case {
        const char* name;
        double initial;
        int stepsUp;
        const char* keys;
        const char* expected;
    };
    // In the fourth case two steps show 2.00, yet the second dot brings back 1.00, the committed
    // text. In the fifth, two deletions leave "1.", so the 5 fits as the first decimal. In the
    // last, four deletions empty the field and 7.2 is typed afresh.
    const Case cases[] = {
        {"a third decimal is dropped", 2.34, 0, "5", "2.34"},
        {"letters vanish", 3, 0, "x", "3.00"},
        {"a second dot brings back the committed text", 1, 0, ".", "1.00"},
        {"steps do not commit", 1, 2, ".", "1.00"},
        {"digits after the decimals are refused, before them taken", 1, 0, "<<5", "1.5"},
        {"after deleting the dot a new one is taken", 1, 0, "<<<<7.2", "7.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the editing of the previous case first; otherwise the field would still have the
        // focus while the new value is set.
        tapElsewhere();
        box->setRestrictions(true, 1, 100);
        box->setInitialValue(c.initial);
        for (int i = 0; i < c.stepsUp; ++i) up();
        type(QString::fromLatin1(c.keys));
        EXPECT_EQ(shown(), QString::fromLatin1(c.expected));
    }
}

TEST_F(ViewOfUpAndDownBoxTest, LeavingTheFieldClampsAndCommitsInMoneyMode) {
    box->setRestrictions(true, 1, 100);
    box->setInitialValue(5);
    type("00");
    EXPECT_EQ(shown(), "5.00");
    // Five deletions for four characters: the spare one does nothing. 250 is over the maximum of
    // 100 but stays while the field has the focus, since typing does not clamp.
    type("<<<<<250");
    EXPECT_EQ(shown(), "250");
    tapElsewhere();
    EXPECT_EQ(shown(), "100.00");
    EXPECT_EQ(box->committedText(), "100.00");
    // A lone dot reads as no number: the committed value stays.
    type("<<<<<<.");
    EXPECT_EQ(shown(), ".");
    tapElsewhere();
    EXPECT_EQ(shown(), "100.00");
}

TEST_F(ViewOfUpAndDownBoxTest, IntegerModeTakesDigitsOnlyAndClampsWithoutCommitting) {
    box->setRestrictions(false, 2, 3);
    box->setInitialValue(2);
    type("<7");
    EXPECT_EQ(shown(), "7");
    // Leaving clamps 7 to the maximum of 3, but unlike in money mode the committed text stays at
    // 2.
    tapElsewhere();
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(box->committedText(), "2");
    // The 1 replaces the 3 and the x is refused; leaving then raises 1 to the minimum of 2.
    type("<1x");
    EXPECT_EQ(shown(), "1");
    tapElsewhere();
    EXPECT_EQ(shown(), "2");
}

TEST_F(ViewOfUpAndDownBoxTest, RestrictionsClampAtOnceAnInitialValueDoesNot) {
    box->setRestrictions(false, 1, 3);
    box->setInitialValue(9);
    EXPECT_EQ(shown(), "9");
    // Repeating the same bounds is enough to clamp the 9 that the initial value let in.
    box->setRestrictions(false, 1, 3);
    EXPECT_EQ(shown(), "3");
    // The switch to money raises 3 to the new minimum of 5 and writes it with two decimals.
    box->setRestrictions(true, 5, 10);
    EXPECT_EQ(shown(), "5.00");
}

TEST_F(ViewOfUpAndDownBoxTest, OwnersHearTheClickAfterTheStepAndTheFocusLeaving) {
    box->setRestrictions(false, 1, 10);
    box->setInitialValue(3);
    // Values are read inside the listeners, so the list shows what an owner would find at the
    // moment of the event.
    std::vector<double> heard;
    int focusOuts = 0;
    box->addEventListener(platform::eventTypes::click, this, [&](platform::Event&) { heard.push_back(box->value()); });
    box->addEventListener(platform::eventTypes::focusOut, this, [&](platform::Event&) {
        ++focusOuts;
        heard.push_back(box->value());
    });
    // The step, the press that focuses the field, then the focus leaving after the clamp.
    up();
    type("<0");
    tapElsewhere();
    // 3 steps up to 4, the press on the field finds 4 again, and the typed 0 is already clamped to
    // 1 when focusOut is heard. The tap elsewhere adds no click.
    EXPECT_EQ(heard, (std::vector<double>{4, 4, 1}));
    EXPECT_EQ(focusOuts, 1);
}

TEST_F(ViewOfUpAndDownBoxTest, ALockedOrClearedSpinnerNoLongerSteps) {
    box->setRestrictions(false, 1, 10);
    box->setInitialValue(3);
    box->setLocked(true);
    up();
    EXPECT_EQ(shown(), "3");
    box->setLocked(false);
    box->clear();
    // The lock is off again, so it is clear() that stops the step; the typed x then stays because
    // the key filter is gone too.
    up();
    EXPECT_EQ(shown(), "3");
    type("x");
    EXPECT_EQ(shown(), "3x");
}

TEST_F(ViewOfUpAndDownBoxTest, ResizingStretchesTheBackAndPutsTheButtonsAtTheRightEdge) {
    box->resizeWidth(400);
    // A button's x is at its middle, so half a width further is its right edge. The label ends one
    // button width before 400 and does not run under the buttons.
    EXPECT_NEAR(box->upButton()->x() + box->upButton()->width() / 2, 400, 0.5);
    EXPECT_NEAR(box->downButton()->x() + box->downButton()->width() / 2, 400, 0.5);
    EXPECT_NEAR(box->label()->x() + box->label()->width(), 400 - box->upButton()->width(), 0.5);
}
