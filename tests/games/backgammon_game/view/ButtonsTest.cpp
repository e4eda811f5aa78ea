/*
 * Clicks the buttons of the right field and checks which notifications follow, in which order, and
 * which buttons are disabled afterwards. Buttons are first enabled by notification, as the game
 * would do it, and a recorder on the same bus notes the outcome.
 */
#include "TableFixture.h"
#include "games/backgammon_game/controller/ControllerOfGame.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/support/RecordingMediator.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "kit/ControlButton.h"
#include "platform/bus/Facade.h"

namespace notes = bg::notes;

namespace {

class ButtonsTest : public bgtest::TableFixture {
protected:
    // The recorder's member initialiser has already run when this body registers it.
    ButtonsTest() { platform::Facade::getInstance().registerMediator(recorder); }

    // Exact comparisons of names() cover these names only; anything else sent by a click goes
    // unnoticed.
    std::shared_ptr<bgtest::RecordingMediator> recorder = std::make_shared<bgtest::RecordingMediator>(
        QStringLiteral("recorder"),
        QStringList{notes::DISABLE_ACCEPT, notes::DISABLE_UNDO, notes::DISABLE_ROLL, notes::DISABLE_DOUBLE,
                    notes::POPUP_WAITING, notes::UNDO_A_MOVE, bg::ControllerOfGame::ACCEPT});
};

}  // namespace

TEST_F(ButtonsTest, AcceptEndsTheTurnThenDisablesAcceptAndUndo) {
    send(notes::ENABLE_ACCEPT);
    send(notes::ENABLE_UNDO);
    click(*rightField().acceptButton());
    // The command first (it disables what it ends itself), then the two buttons.
    const QStringList names = recorder->names();
    // The command may send disabling notifications of its own in between, so only the first name
    // and the last two are fixed. Stopping here on a short list also keeps the start index of
    // mid() from going negative.
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names.front(), bg::ControllerOfGame::ACCEPT);
    EXPECT_EQ(names.mid(names.size() - 2), (QStringList{notes::DISABLE_ACCEPT, notes::DISABLE_UNDO}));
    EXPECT_FALSE(rightField().acceptButton()->enabled());
    EXPECT_FALSE(rightField().undoButton()->enabled());
    // The command removed its own registration after it ran.
    EXPECT_FALSE(platform::Facade::getInstance().hasCommand(bg::ControllerOfGame::ACCEPT));
}

TEST_F(ButtonsTest, AcceptWithZeroMovesPassesTheFlagOn) {
    send(notes::BUTTONS_ACCEPT_CLICKED, true);
    ASSERT_FALSE(recorder->received.empty());
    // The click notification itself is not among the recorded names, so the first entry is already
    // something sent in response to it.
    EXPECT_TRUE(std::any_cast<bool>(recorder->received.front().second));
}

TEST_F(ButtonsTest, EachUndoClickSendsOneUndoAndTheCommandStaysRegistered) {
    send(notes::ENABLE_UNDO);
    click(*rightField().undoButton());
    click(*rightField().undoButton());
    // Two clicks give two notifications because Undo, unlike Double, does not disable itself on a
    // click.
    EXPECT_EQ(recorder->names(), (QStringList{notes::UNDO_A_MOVE, notes::UNDO_A_MOVE}));
    EXPECT_TRUE(platform::Facade::getInstance().hasCommand(notes::UNDO_A_MOVE));
}

TEST_F(ButtonsTest, DoubleDisablesItselfAtOnceSoASecondClickSendsNothing) {
    send(notes::ENABLE_DOUBLE);
    click(*rightField().doubleButton());
    click(*rightField().doubleButton());
    // The second click finds the button disabled, so each name appears just once.
    EXPECT_EQ(recorder->names(), (QStringList{notes::DISABLE_DOUBLE, notes::POPUP_WAITING}));
    EXPECT_TRUE(game().isPopupOpened());
}

TEST_F(ButtonsTest, RollDisablesRollAndDouble) {
    send(notes::ENABLE_ROLL);
    send(notes::ENABLE_DOUBLE);
    click(*rightField().rollButton());
    const QStringList names = recorder->names();
    ASSERT_GE(names.size(), 2);
    // Only the tail is compared; what the roll sends before it is left open.
    EXPECT_EQ(names.mid(names.size() - 2), (QStringList{notes::DISABLE_ROLL, notes::DISABLE_DOUBLE}));
    EXPECT_FALSE(rightField().rollButton()->enabled());
    EXPECT_FALSE(rightField().doubleButton()->enabled());
}

TEST_F(ButtonsTest, ADisabledButtonSendsNothing) {
    // No enabling notification was sent, so the buttons are still in their initial disabled state.
    for (kit::ControlButton* button : {rightField().rollButton(), rightField().acceptButton(),
                                       rightField().undoButton(), rightField().doubleButton()}) {
        click(*button);
    }
    EXPECT_TRUE(recorder->received.empty());
}
