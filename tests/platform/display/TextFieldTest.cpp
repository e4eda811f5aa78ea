/*
 * Drives text fields through the stage, as a user would with pointer and keys, and checks focus,
 * editing, input filters and text measurement. The input tests share a fixture that places an
 * input field inside a holder sprite, beside a second sprite that can take the focus away.
 * Listeners on the holder write a log, so a test can compare the order of events and the field's
 * text at the moment of each key. Measurement is tested on a lone field without a stage.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/display/EventTypes.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

namespace platform {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        field->setType(TextField::Type::Input);
        field->setName("field");
        field->setWidth(200);
        field->setHeight(30);
        field->setPosition(10, 10);
        holder->setName("holder");
        holder->addChild(field);
        stage.addChild(holder);
        other->setName("other");
        // The filled square covers (300, 300) to (350, 350) and gives a press at (310, 310)
        // something to land on outside the field.
        other->graphics().beginFill(0);
        other->graphics().drawRect(0, 0, 50, 50);
        other->setPosition(300, 300);
        stage.addChild(other);
        // The listeners sit on the parent, so the log fills only if the field's events travel up
        // to it. The key and change entries read the field's text at that moment, which makes the
        // log show whether an edit had already happened.
        for (const QString& type :
             {eventTypes::focusIn, eventTypes::focusOut, eventTypes::change, eventTypes::keyDown})
            holder->addEventListener(type, this, [this, type](Event& e) {
                QString line = type;
                if (type == eventTypes::keyDown)
                    line += QStringLiteral("(%1, \"%2\")")
                                .arg(static_cast<KeyboardEvent&>(e).keyCode())
                                .arg(field->text());
                if (type == eventTypes::change) line += QStringLiteral("(\"%1\")").arg(field->text());
                log << line;
            });
    }

    void type(const QString& text) {
        // Digits get their own key code, so '1' is sent as Qt::Key_0 + 1 = 49. Other characters
        // all go out as Key_A, and the string argument carries what is really typed.
        for (QChar c : text) stage.keyDown(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    }

    testing_support::ManualClock clock;
    Stage stage{400, 400};
    std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
    std::shared_ptr<Sprite> other = std::make_shared<Sprite>();
    QStringList log;
};

TEST_F(InputFieldTest, PointerGivesAndTakesTheFocus) {
    // The field covers x 10 to 210 and y 10 to 40, so this point is inside it.
    stage.pointerDown({20, 20});
    stage.pointerUp({20, 20});
    EXPECT_EQ(stage.focus(), field.get());
    stage.pointerDown({310, 310});
    EXPECT_EQ(stage.focus(), nullptr);
    EXPECT_EQ(log, QStringList({"focusIn", "focusOut"}));
}

TEST_F(InputFieldTest, KeysReachListenersBeforeTheyEditAndEditsRaiseChange) {
    stage.setFocus(field.get());
    // Drops the focusIn entry so that the log starts with the first key.
    log.clear();
    type("12");
    stage.keyDown(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "1");
    // Each keyDown shows the text before the edit and each change the text after it. Backspace is
    // reported to listeners as 8, not as Qt's own key value.
    EXPECT_EQ(log, QStringList({"keyDown(49, \"\")", "change(\"1\")", "keyDown(50, \"1\")", "change(\"12\")",
                                "keyDown(8, \"12\")", "change(\"1\")"}));
    log.clear();
    // Text set from code raises no change event; only the user's edits do.
    field->setText("set by code");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(InputFieldTest, EditingKeys) {
    stage.setFocus(field.get());
    type("abcd");
    EXPECT_EQ(field->caretIndex(), 4);
    stage.keyDown(Qt::Key_Left);
    stage.keyDown(Qt::Key_Left);
    // Two steps left move the caret from 4 to 2, between b and c, and Delete removes the character
    // after it.
    stage.keyDown(Qt::Key_Delete);
    EXPECT_EQ(field->text(), "abd");
    stage.keyDown(Qt::Key_Home);
    type("x");
    EXPECT_EQ(field->text(), "xabd");
    // Control+A selects the whole text instead of typing an a, so the next character replaces
    // everything.
    stage.keyDown(Qt::Key_A, "a", Qt::ControlModifier);
    type("z");
    EXPECT_EQ(field->text(), "z");
    stage.keyDown(Qt::Key_Return, "\r");
    EXPECT_EQ(field->text(), "z");  // single-line
    field->setMultiline(true);
    stage.keyDown(Qt::Key_Return, "\r");
    // The carriage return that comes with the key is stored as a line feed.
    EXPECT_EQ(field->text(), "z\n");
}

TEST_F(InputFieldTest, RestrictAndMaxCharsFilterTheUsersInput) {
    struct Case {
        const char* restrict;
        int maxChars;
        const char* typed;
        const char* expected;
    };
    // A leading ^ accepts everything but what follows it, and a ^ after a range takes characters
    // back out: a-z^n turns banana into baaa. A maxChars of 0 sets no limit.
    const Case cases[] = {
        {"0-9", 0, "1a2.3", "123"},     {"0-9.", 0, "1a2.3", "12.3"}, {"^a", 0, "banana", "bnn"},
        {"a-z^n", 0, "banana", "baaa"}, {"", 3, "abcdef", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restrict);
        field->setText("");
        field->setRestrict(c.restrict);
        field->setMaxChars(c.maxChars);
        stage.setFocus(field.get());
        for (const char* p = c.typed; *p; ++p) stage.keyDown(Qt::Key_A, QString(QChar(*p)));
        EXPECT_EQ(field->text(), c.expected);
    }
}

TEST_F(InputFieldTest, KeysWithoutFocusGoToTheStageAndDynamicFieldsDoNotEdit) {
    QStringList stageKeys;
    stage.addEventListener(eventTypes::keyDown, this, [&](Event& e) {
        stageKeys << QString::number(static_cast<KeyboardEvent&>(e).keyCode());
    });
    stage.keyDown(Qt::Key_Period, ".", Qt::KeypadModifier);
    stage.keyDown(Qt::Key_Delete);
    // Listeners get 110 for the keypad's period and 46 for Delete, which differ from Qt's key
    // values, so the keypad modifier has to reach the translation.
    EXPECT_EQ(stageKeys, QStringList({"110", "46"}));
    field->setType(TextField::Type::Dynamic);
    stage.setFocus(field.get());
    type("a");
    EXPECT_EQ(field->text(), "");
}

TEST(TextFieldTest, MeasuresLinesAndWrapsAtTheBox) {
    TextField field;
    field.setDefaultTextFormat({.size = 20});
    field.setText("one\ntwo\r\nthree");
    // The \r\n pair counts as one line break; counted as two it would give four lines.
    EXPECT_EQ(field.numLines(), 3);
    const double threeLines = field.textHeight();
    field.setText("one");
    EXPECT_NEAR(field.textHeight() * 3, threeLines, 2);

    field.setWidth(80);
    field.setWordWrap(true);
    field.setText("a longer sentence that cannot fit on one line");
    EXPECT_GT(field.numLines(), 3);
    // Wrapped text keeps 4 units of the box's width free; the 0.5 allows for rounding.
    EXPECT_LE(field.textWidth(), 80 - 4 + 0.5);
    field.setDefaultTextFormat({.leading = 10});
    // Leading is added between lines and not after the last, hence the count less one. One line's
    // height still comes from size 20, so a format that sets only the leading must leave the size
    // alone.
    EXPECT_NEAR(field.textHeight(), threeLines / 3 * field.numLines() + 10 * (field.numLines() - 1), 3);
}

}  // namespace
}  // namespace platform
