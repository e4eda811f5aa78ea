/*
 * Drives the popup mediator with notifications and reads back which popup the overlay shows,
 * whether it is dimmed or closing, and when the module is told to go back to the lobby. Much of it
 * concerns the countdown popup, whose timer can outlive its place on the screen: once replaced it
 * must not close its successor, yet a countdown for the player's own lost link still leaves the
 * table. Tests move time by clock.advance(), so they can stop one millisecond before an event. A
 * module reset cancels both the countdown and the leave.
 */
#include "PopupFixture.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/popups/PopupOfMessageWithCloseButton.h"
#include "games/backgammon_game/view/popups/PopupOfMessages.h"
#include "games/backgammon_game/view/popups/PopupOfWaiting.h"
#include "games/backgammon_game/view/popups/PopupOfWaitingWithTime.h"
#include "games/backgammon_game/view/TableTexts.h"
#include "kit/PopupWindow.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfTimeBox.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/TextField.h"

namespace notes = bg::notes;

namespace {

class PopupMediatorTest : public bgtest::PopupFixture {
protected:
    // time is the number of seconds left and may be zero or negative. own marks the player's own
    // lost link, for which the table is left three seconds after zero.
    void countdown(int time, int full, bool own) {
        send(notes::POPUP_WAITING_WITH_TIME,
             bg::WaitingWithTimeBody{time, full, QStringLiteral("words.connectionOffline"), own});
    }
    // A popup that stands for an offer still to be answered.
    void showOffer() { send(notes::POPUP_ERROR_MESSAGE, QStringLiteral("an offer")); }
};

}  // namespace

TEST_F(PopupMediatorTest, MessagesOpenOverTheTableAndTheCloseNoticeTakesThemOff) {
    send(notes::POPUP_ERROR_MESSAGE, QStringLiteral("words.noSuchKey|two"));
    auto* message = shown<bg::PopupOfMessages>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->messageLabel()->text(), "words.noSuchKey|two");
    // The last child of a display container is drawn on top, so the overlay covers the table.
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), &overlay());
    send(notes::CLOSE_POPUP);
    clock.advance(400);
    EXPECT_FALSE(overlay().isShown());
}

TEST_F(PopupMediatorTest, TheSecondWaitingPopupHasNoDimAndTheNextPopupHasItAgain) {
    send(notes::POPUP_WAITING2);
    ASSERT_NE(shown<bg::PopupOfWaiting>(), nullptr);
    EXPECT_FALSE(overlay().dimLayer()->visible());
    // Sent without closing the first popup, so opening the next one has to bring the dim back by
    // itself.
    send(notes::POPUP_WAITING);
    EXPECT_TRUE(overlay().dimLayer()->visible());
}

// The waiting popup of an offer names the opponent's answer; the second one waits for a player.
TEST_F(PopupMediatorTest, EachWaitingPopupNamesWhatItWaitsFor) {
    link::GameResourcesManager& texts = bg::tableTexts();
    texts.addResource(QStringLiteral("resources"));
    texts.setLanguages({QStringLiteral("en_US")});
    texts.setLocale(QStringLiteral("en_US"));
    // words.waitingForOpponent1 gets a text of its own although neither case expects it, so a
    // popup that used it by mistake would fail the comparison.
    texts.loadResourcesLocally(QStringLiteral("<locales><en_US>words.doubleAnswer=the opponent's answer\r\n"
                                              "words.waitingForOpponent1=the owner's answer\r\n"
                                              "words.waitingForOpponent2=a player\r\n</en_US></locales>"));
    const std::pair<QString, QString> cases[] = {{notes::POPUP_WAITING, "the opponent's answer"},
                                                 {notes::POPUP_WAITING2, "a player"}};
    for (const auto& [notice, key] : cases) {
        send(notice);
        auto* waiting = shown<bg::PopupOfWaiting>();
        ASSERT_NE(waiting, nullptr) << notice.toStdString();
        EXPECT_EQ(waiting->label()->text(), key) << notice.toStdString();
    }
}

TEST_F(PopupMediatorTest, CloseNoticeKeepsTheWaitListFlagWhileTheOpponentIsAway) {
    game().setWaitListShown(true);
    game().setUserHasDisconnected(true);
    // This test opens no popup: the close notice changes the flag in the model even so, and the
    // opponent's absence alone decides whether it is kept.
    send(notes::CLOSE_POPUP);
    EXPECT_TRUE(game().waitListShown());
    game().setUserHasDisconnected(false);
    send(notes::CLOSE_POPUP);
    EXPECT_FALSE(game().waitListShown());
}

TEST_F(PopupMediatorTest, CloseWithPopupClosesOnlyThePopupAndWindowLeavesTheTable) {
    // The second value of the body decides what the close button does: with "POPUP" the overlay
    // goes and the module hears nothing, with "WINDOW" the module gets backToLobby.
    send(notes::POPUP_TABLE_CANCELED,
         bg::TableCanceledBody{QStringLiteral("words.rejoinedSuccessfully"), "POPUP"});
    auto* popup = shown<bg::PopupOfMessageWithCloseButton>();
    ASSERT_NE(popup, nullptr);
    clock.advance(600);
    click(*popup->closeButton());
    clock.advance(400);
    EXPECT_FALSE(overlay().isShown());
    EXPECT_TRUE(moduleEvents.isEmpty());

    send(notes::POPUP_TABLE_CANCELED, bg::TableCanceledBody{QStringLiteral("words.tableCanceled"), "WINDOW"});
    clock.advance(600);
    click(*shown<bg::PopupOfMessageWithCloseButton>()->closeButton());
    EXPECT_EQ(moduleEvents, QStringList{"backToLobby"});
}

TEST_F(PopupMediatorTest, TheCountdownShowsEverySecondAndClosesAtZero) {
    countdown(3, 10, false);
    auto* popup = shown<bg::PopupOfWaitingWithTime>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->timeBox()->label()->text(), "0:03");
    clock.advance(2000);
    EXPECT_EQ(popup->timeBox()->label()->text(), "0:01");
    // The third second brings 0:00 and the start of the fade in the same step; the overlay reports
    // nothing shown once the fade is over.
    clock.advance(1000);
    EXPECT_EQ(popup->timeBox()->label()->text(), "0:00");
    EXPECT_TRUE(overlay().isClosing());
    clock.advance(400);
    EXPECT_FALSE(overlay().isShown());
}

// A countdown replaced by an offer must not close the offer when it reaches zero.
TEST_F(PopupMediatorTest, AReplacedCountdownDoesNotCloseTheOfferShownAtZero) {
    // Zero falls at 2000 ms of the 5000 ms advanced below, when the offer has long taken the
    // countdown's place.
    countdown(2, 10, false);
    showOffer();
    clock.advance(5000);
    EXPECT_NE(shown<bg::PopupOfMessages>(), nullptr);
    EXPECT_FALSE(overlay().isClosing());
}

TEST_F(PopupMediatorTest, TheOwnLostLinkLeavesThreeSecondsAfterZeroEvenWhenReplaced) {
    countdown(10, 10, true);
    showOffer();
    // Ten seconds of countdown and three after zero make 13000 ms. At 12999 ms nothing has
    // happened yet, and the next millisecond brings the event.
    clock.advance(12999);
    EXPECT_TRUE(moduleEvents.isEmpty());
    clock.advance(1);
    EXPECT_EQ(moduleEvents, QStringList{"backToLobby"});
}

TEST_F(PopupMediatorTest, StopTimerKeepsTheTimeShownButAScheduledLeaveStillComes) {
    countdown(5, 5, false);
    clock.advance(2000);
    bg::ServerCommunication& session = bg::ServerCommunication::instance();
    // The session stops the countdown through this hook, so the test checks that it has been set
    // before calling it.
    ASSERT_TRUE(session.hooks().stopCountdown);
    session.hooks().stopCountdown();
    clock.advance(10000);
    // Two of the five seconds had passed at the stop, so 0:03 stays however far the clock moves
    // on.
    EXPECT_EQ(shown<bg::PopupOfWaitingWithTime>()->timeBox()->label()->text(), "0:03");

    // Starting at 0 with own set schedules the leave while the countdown is being made.
    // stopTimer() comes after that and ends the counting alone, so the event still arrives 3000 ms
    // later.
    countdown(0, 5, true);
    bg::PopupOfWaitingWithTime::instance()->stopTimer();
    clock.advance(3000);
    EXPECT_EQ(moduleEvents, QStringList{"backToLobby"});
}

// A countdown made at zero acts while it is made: it is shown at 0:00, stopped, and closes nothing.
TEST_F(PopupMediatorTest, ACountdownMadeAtOrBelowZeroStopsAtOnce) {
    // The negative start must be shown as 0:00 too, not as a time below zero.
    for (const int start : {0, -7}) {
        countdown(start, 0, false);
        auto* popup = shown<bg::PopupOfWaitingWithTime>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->isCounting());
        EXPECT_EQ(popup->timeBox()->label()->text(), "0:00");
        clock.advance(2000);
        EXPECT_TRUE(overlay().isShown());
        EXPECT_FALSE(overlay().isClosing());
        // The full time is 0 here as well, so a share of time by full would have no defined value;
        // the masker must still come out with no width.
        EXPECT_NEAR(popup->timeBox()->masker()->width(), 0, 0.01);
    }
}

// Nothing a popup scheduled may act on the next table once the module has left the display.
TEST_F(PopupMediatorTest, TheModuleResetCancelsTheCountdownAndItsLeave) {
    countdown(1, 10, true);
    // This second takes the countdown to zero, so the leave is already pending when the reset
    // arrives. It would fall due well within the 10000 ms that follow.
    clock.advance(1000);
    send(notes::APPLICATION_RESET);
    clock.advance(10000);
    EXPECT_TRUE(moduleEvents.isEmpty());

    // Here the reset comes while the countdown is still running. The label stays at 0:04 after ten
    // seconds, which shows that the timer was stopped and not just hidden.
    countdown(4, 10, false);
    send(notes::APPLICATION_RESET);
    clock.advance(10000);
    EXPECT_FALSE(bg::PopupOfWaitingWithTime::instance()->isCounting());
    EXPECT_EQ(bg::PopupOfWaitingWithTime::instance()->timeBox()->label()->text(), "0:04");
}
