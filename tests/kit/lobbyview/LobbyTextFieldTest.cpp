/*
 * Checks kit::LobbyTextField in its two forms: a number field, whose arrows step an amount within
 * a range, and a switch, whose arrows go round a list of values. Tests tap the real arrows on the
 * stage or set the value text and send the focus-out event, then read field(). Typed amounts are
 * corrected only after a delay on the manual clock, so those tests must advance it. The last tests
 * cover the arrows' place and a caption that shrinks to fit.
 */
#include <gtest/gtest.h>

#include "kit/lobbyview/LobbyTextField.h"
#include "kit/lobbyview/LobbyKitFixture.h"
#include "platform/display/EventTypes.h"
#include "platform/display/TextField.h"

namespace {

class LobbyTextFieldTest : public lobbykit_test::LobbyKitFixture {
protected:
    // Each field goes to the same place, so a later one lies over an earlier one and gets the
    // taps.
    std::shared_ptr<kit::LobbyTextField> make(const QString& type, std::function<void()> onClick = {}) {
        auto field = std::make_shared<kit::LobbyTextField>(settings, type, QStringLiteral("words.buyIn"),
                                                           std::move(onClick));
        field->setPosition(20, 200);
        field->resize(1000);
        stage->addChild(field);
        return field;
    }
    // The value as a player would type it, then the pass after the last key.
    void type(kit::LobbyTextField& field, const QString& text) {
        // Setting the text alone corrects nothing. The focus-out event stands for the end of
        // typing, and one second later the amount is brought into the range.
        field.valueField()->setText(text);
        platform::Event out(platform::eventTypes::focusOut, true);
        field.valueField()->dispatchEvent(out);
        clock.advance(1000);
    }
};

struct StepCase {
    double min;
    double max;
    const char* typed;
    bool up;
    const char* shown;
};

TEST_F(LobbyTextFieldTest, ArrowsStepFromTheLastWholeStepInExactHundredthsWithinTheRange) {
    // The minimum is also the step. 2.30 with step 0.50 is 230 / 50 = 4 whole steps, so up gives 5
    // steps, 2.50, and down gives 3 steps, 1.50. 999.99 holds 1999 steps and goes up to exactly
    // 1000.00. Down from 0.50 would reach 0 and is held at the minimum.
    const StepCase cases[] = {
        {0.5, 1000, "2.30", true, "2.50"},   {0.5, 1000, "2.30", false, "1.50"},
        {0.5, 1000, "1000.00", true, "1000.00"}, {0.5, 1000, "0.50", false, "0.50"},
        {0.5, 1000, "999.99", true, "1000.00"},  {0.5, 1000, "7", true, "7.50"},
        // 0.3 / 0.1 is 2.9999999999999996 in doubles: counting in hundredths keeps three steps.
        {0.1, 10, "0.3", true, "0.40"},      {0.1, 10, "0.7", false, "0.60"},
        {0.05, 10, "1.15", true, "1.20"},
        {0.5, 1000, "1..2", true, "1.00"},   // not a number: the minimum, then one step
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.up ? " up" : " down"));
        auto field = make(kit::LobbyTextField::NUMBERS);
        field->setNumberValues(c.min, c.max);
        field->valueField()->setText(QString::fromLatin1(c.typed));
        tap(c.up ? *field->arrowUp() : *field->arrowDown());
        EXPECT_EQ(field->field(), QString::fromLatin1(c.shown));
        // Takes the field away so that the next case's taps meet only its own arrows.
        stage->removeChild(field.get());
    }
}

TEST_F(LobbyTextFieldTest, TypedAmountsAreHeldWithinTheRangeOneSecondAfterTheLastKey) {
    auto field = make(kit::LobbyTextField::NUMBERS);
    field->setNumberValues(0.5, 1000);
    EXPECT_EQ(field->field(), QStringLiteral("0.50"));
    EXPECT_EQ(field->valueField()->maxChars(), 12);
    EXPECT_EQ(field->valueField()->restrict(), QStringLiteral("0123456789."));

    field->valueField()->setText(QStringLiteral("5000"));
    platform::Event out(platform::eventTypes::focusOut, true);
    field->valueField()->dispatchEvent(out);
    // 900 ms leave the typed text as it is, and the next 100 complete the second.
    clock.advance(900);
    EXPECT_EQ(field->field(), QStringLiteral("5000"));
    clock.advance(100);
    EXPECT_EQ(field->field(), QStringLiteral("1000.00"));

    type(*field, QStringLiteral("0.2"));
    EXPECT_EQ(field->field(), QStringLiteral("0.50"));
    // The allowed characters still permit two points, so a text that is no number can be typed; it
    // becomes the minimum.
    type(*field, QStringLiteral("1.2.3"));
    EXPECT_EQ(field->field(), QStringLiteral("0.50"));
    type(*field, QStringLiteral("2.3"));
    EXPECT_EQ(field->field(), QStringLiteral("2.30"));
}

TEST_F(LobbyTextFieldTest, SwitchArrowsWrapAndShowTheKeysTextInTheLanguage) {
    int clicks = 0;
    auto scores = make(kit::LobbyTextField::SWITCH, [&clicks] { ++clicks; });
    scores->setSwitchValues({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7")});
    EXPECT_EQ(scores->field(), QStringLiteral("1"));
    // Down from index 0 wraps to the last value, and up from there returns to the first. The
    // callback ran once for each tap.
    tap(*scores->arrowDown());
    EXPECT_EQ(scores->field(), QStringLiteral("7"));
    EXPECT_EQ(scores->index(), 3);
    tap(*scores->arrowUp());
    EXPECT_EQ(scores->field(), QStringLiteral("1"));
    EXPECT_EQ(clicks, 2);

    auto yesNo = make(kit::LobbyTextField::SWITCH);
    yesNo->setSwitchValues({QStringLiteral("words.no"), QStringLiteral("words.yes")});
    EXPECT_EQ(yesNo->field(), QStringLiteral("No"));
    tap(*yesNo->arrowUp());
    EXPECT_EQ(yesNo->field(), QStringLiteral("Yes"));
    // No call on the field follows: the change of locale alone renews the shown text.
    store.setLocale(QStringLiteral("ka_GE"));
    EXPECT_EQ(yesNo->field(), QStringLiteral("დიახ"));
    // Writing the index alone shows nothing new until the value is brought into range.
    yesNo->setIndex(5);
    EXPECT_EQ(yesNo->field(), QStringLiteral("დიახ"));
    // Index 5 is outside the two values and becomes 0, not the nearest valid index.
    yesNo->updateSwitchValue();
    EXPECT_EQ(yesNo->index(), 0);
    EXPECT_EQ(yesNo->field(), QStringLiteral("არა"));
}

TEST_F(LobbyTextFieldTest, ArrowsSitAtTheRightOfTheWidthAndTakeTaps) {
    auto field = make(kit::LobbyTextField::SWITCH);
    field->setSwitchValues({QStringLiteral("75"), QStringLiteral("175")});
    EXPECT_DOUBLE_EQ(field->arrowUp()->x(), 940);
    EXPECT_DOUBLE_EQ(field->arrowUp()->scaleX(), 2);
    // The value text takes no taps: a tap on it changes nothing.
    tap(*field->valueField());
    EXPECT_EQ(field->field(), QStringLiteral("75"));
    const QPointF up = field->arrowUp()->getBounds(stage.get()).center();
    // The arrow itself must be the hit target, with no other part of the field lying over it.
    EXPECT_EQ(stage->targetAt(up), field->arrowUp());
}

// A caption wider than its field is drawn smaller to fit inside it, at any width and in any
// language, and at its full size again where there is room.
TEST_F(LobbyTextFieldTest, ACaptionTooWideForItsFieldIsDrawnSmallerInsideIt) {
    auto field = std::make_shared<kit::LobbyTextField>(settings, kit::LobbyTextField::SWITCH, QStringLiteral("words.rule"));
    stage->addChild(field);
    platform::TextField& label = *field->labelField();
    // Read afresh on each call, because fitting the caption changes the text format.
    const auto size = [&label] { return *label.defaultTextFormat().size; };
    const auto fits = [&label](double width) { return label.x() + label.textWidth() <= width; };

    field->resize(400);
    EXPECT_EQ(size(), kit::LobbyTextField::kLabelSize) << "\"Rule\" has room";
    store.setLocale(QStringLiteral("ka_GE"));
    EXPECT_LT(size(), kit::LobbyTextField::kLabelSize);
    EXPECT_TRUE(fits(400)) << label.textWidth();
    field->resize(2000);
    EXPECT_EQ(size(), kit::LobbyTextField::kLabelSize) << "a wider field gives the size back";
    // Narrow again while the long Georgian text is shown, so the locale change on the next line
    // has to restore the full size without a resize.
    field->resize(400);
    store.setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(size(), kit::LobbyTextField::kLabelSize);
}

}  // namespace
