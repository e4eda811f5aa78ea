/*
 * Opens the offer and surrender popups by notification, clicks their buttons and checks the code
 * and parameters that go on the wire, together with what follows: the overlay closes, shows the
 * waiting popup, or the table is left. A table of cases drives the plain answers, while separate
 * tests cover the surrender points, the layout under long translations and a countdown replaced by
 * an offer. open() sends the notice and waits out the fade-in, so clicks come after it. The table
 * texts are shared, so the tests here that load translations map the keys back to themselves at
 * the end.
 */
#include <functional>
#include <string>

#include "PopupFixture.h"
#include "SessionWire.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/popups/PopupOfDoubleOffer.h"
#include "games/backgammon_game/view/popups/PopupOfMessages.h"
#include "games/backgammon_game/view/popups/PopupOfPlayAgain.h"
#include "games/backgammon_game/view/popups/PopupOfSurrendingOffer.h"
#include "games/backgammon_game/view/popups/PopupOfSurrendingSettings.h"
#include "games/backgammon_game/view/popups/PopupOfWaiting.h"
#include "games/backgammon_game/view/popups/PopupOfWaitingWithTime.h"
#include "games/backgammon_game/view/TableTexts.h"
#include "link/resources/GameResourcesManager.h"
#include "kit/PopupWindow.h"
#include "kit/ViewOfPopupBackground.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "platform/bus/Facade.h"
#include "platform/display/TextField.h"
#include "support/NotificationRecorder.h"

namespace notes = bg::notes;

namespace {

class OfferPopupsTest : public bgtest::PopupFixture {
protected:
    // Opens the popup and lets it fade in.
    void open(const QString& name, std::any body) {
        // The type inside the std::any depends on the notice: a bool for a double offer, an int
        // for a surrender offer, a QString for play again.
        send(name, std::move(body));
        clock.advance(600);
    }
    // Takes a point rather than a button, so a test can click the same spot again after the button
    // there has gone.
    void clickAt(QPointF at) const {
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    bool waitingShown() const { return shown<bg::PopupOfWaiting>() != nullptr; }
    // Meant for the moment right after a click, while the fade-out is still running.
    bool closing() const { return overlay().isClosing(); }

    bgtest::SessionWire wire;
};

// Which popup, which of its buttons, what goes on the wire and what the overlay shows after.
struct AnswerCase {
    const char* name;
    QString notification;
    std::any body;
    // Takes the popup as a plain DisplayObject, so that one table can hold getters of different
    // popup classes.
    std::function<kit::ViewOfPopupButton*(platform::DisplayObject*)> button;
    int code;
    // JSON text that is parsed before comparing, so the check is on values and not on spacing.
    const char* parameters;
    // Closes expects the overlay to be fading out, Waiting expects the waiting popup in the
    // offer's place, and LeavesTable expects a backToLobby module event.
    enum After { Closes, Waiting, LeavesTable } after;
};

// Wraps a member getter for the table of cases. The cast is to a reference, so a popup of the
// wrong type throws std::bad_cast instead of being called through a null pointer.
template <typename T>
std::function<kit::ViewOfPopupButton*(platform::DisplayObject*)> buttonOf(kit::ViewOfPopupButton* (T::*get)() const) {
    return [get](platform::DisplayObject* popup) { return (dynamic_cast<T&>(*popup).*get)(); };
}

}  // namespace

TEST_F(OfferPopupsTest, EachButtonSendsItsAnswerOnceAndThenClosesWaitsOrLeaves) {
    using bg::PopupOfDoubleOffer;
    using bg::PopupOfPlayAgain;
    using bg::PopupOfSurrendingOffer;
    // The body true gives the double offer its double button, which the "double back" case has to
    // click; the 3 is the number of points offered. Code 13 answers a double, 12 doubles back, 11
    // answers a surrender and 20 answers play again, whose parameters use the key 0 where the
    // others use 1.
    const AnswerCase cases[] = {
        {"double accept", notes::POPUP_DOUBLE_OFFER, true, buttonOf(&PopupOfDoubleOffer::acceptButton), 13,
         R"({"1":{"Accept":true}})", AnswerCase::Closes},
        {"double decline", notes::POPUP_DOUBLE_OFFER, true, buttonOf(&PopupOfDoubleOffer::declineButton), 13,
         R"({"1":{"Accept":false}})", AnswerCase::Closes},
        {"double back", notes::POPUP_DOUBLE_OFFER, true, buttonOf(&PopupOfDoubleOffer::doubleButton), 12,
         R"({"1":{"IsContrDouble":true}})", AnswerCase::Waiting},
        {"surrender accept", notes::POPUP_SURRENDER_OFFER, 3, buttonOf(&PopupOfSurrendingOffer::acceptButton),
         11, R"({"1":{"Accept":true}})", AnswerCase::Closes},
        {"surrender decline", notes::POPUP_SURRENDER_OFFER, 3, buttonOf(&PopupOfSurrendingOffer::declineButton),
         11, R"({"1":{"Accept":false}})", AnswerCase::Closes},
        {"play again accept", notes::POPUP_PLAY_AGAIN, QStringLiteral("words.opponentOffersPlayAgain"),
         buttonOf(&PopupOfPlayAgain::acceptButton), 20, R"({"0":true})", AnswerCase::Waiting},
        {"play again decline", notes::POPUP_PLAY_AGAIN, QStringLiteral("words.opponentOffersPlayAgain"),
         buttonOf(&PopupOfPlayAgain::declineButton), 20, R"({"0":false})", AnswerCase::LeavesTable},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the LeavesTable check sees the events of its own case
        // alone.
        moduleEvents.clear();
        open(c.notification, c.body);
        platform::DisplayObject* popup = overlay().popup();
        ASSERT_NE(popup, nullptr);
        // Worked out while the button still stands, since both clicks use the same point.
        const QPointF at = c.button(popup)->getBounds(stage.get()).center();
        // The second click lands while the popup fades, or on what stands in its place.
        clickAt(at);
        clickAt(at);
        const auto sent = wire.sent();
        // Reading the wire also empties it, so the count is one in each round instead of growing
        // from case to case.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].code, c.code);
        EXPECT_EQ(sent[0].parameters, link::Json::parse(c.parameters));
        switch (c.after) {
            case AnswerCase::Closes: EXPECT_TRUE(closing()); break;
            case AnswerCase::Waiting: EXPECT_TRUE(waitingShown()); break;
            case AnswerCase::LeavesTable: EXPECT_EQ(moduleEvents, QStringList{"backToLobby"}); break;
        }
        // Lets a popup that is closing finish its fade before the next case opens its own.
        clock.advance(400);
    }
}

TEST_F(OfferPopupsTest, TheOffersMarkThePopupOpenAndADoubleOfferWithoutRightHasNoDoubleBack) {
    // Set to false first, so that the true expected below can only come from opening the offer.
    game().setIsPopupOpened(false);
    open(notes::POPUP_DOUBLE_OFFER, false);
    EXPECT_TRUE(game().isPopupOpened());
    auto* offer = shown<bg::PopupOfDoubleOffer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->doubleButton()->visible());
    // The button is off the stage as well as invisible, so no pointer event can reach it, yet it
    // still exists and carries its label.
    EXPECT_EQ(offer->doubleButton()->stage(), nullptr);
    EXPECT_EQ(offer->doubleButton()->label()->text(), "2X");

    game().setIsPopupOpened(false);
    open(notes::POPUP_SURRENDER_OFFER, 3);
    EXPECT_TRUE(game().isPopupOpened());
    open(notes::POPUP_PLAY_AGAIN, QStringLiteral("words.opponentOffersPlayAgain"));
    // Three offers have been opened one over the other without a click, and none of them may
    // answer by itself.
    EXPECT_TRUE(wire.sent().empty());
}

// A message longer than the frame's room (a long translation) makes the frame taller: the text
// starts below the title band and ends above the buttons, which stay inside the frame.
TEST_F(OfferPopupsTest, ALongDoubleMessageMakesTheFrameTallerInsteadOfCoveringTitleAndButtons) {
    link::GameResourcesManager& texts = bg::tableTexts();
    texts.addResource(QStringLiteral("resources"));
    texts.setLanguages({QStringLiteral("en_US")});
    texts.setLocale(QStringLiteral("en_US"));
    // Replaces the text of this one key; the line break ends the entry in the resource format.
    const auto setMessage = [&](const QString& text) {
        texts.loadResourcesLocally(QStringLiteral("<locales><en_US>words.doubleMessage=%1\r\n</en_US></locales>").arg(text));
    };
    for (const int repeats : {1, 6}) {
        SCOPED_TRACE(repeats);
        setMessage(QStringList(repeats, QStringLiteral("Your opponent offers to double the stake.")).join(' '));
        open(notes::POPUP_DOUBLE_OFFER, true);
        auto* offer = shown<bg::PopupOfDoubleOffer>();
        ASSERT_NE(offer, nullptr);
        // Measured in the offer's own coordinates, so its place on the stage doesn't enter into
        // the comparisons.
        const QRectF popup = offer->getBounds(offer);
        const QRectF title = offer->titleLabel()->getBounds(offer);
        const QRectF message = offer->messageLabel()->getBounds(offer);
        const QRectF accept = offer->acceptButton()->getBounds(offer);
        const QRectF twice = offer->doubleButton()->getBounds(offer);
        EXPECT_GE(message.top(), title.bottom());
        EXPECT_LE(message.bottom(), accept.top());
        EXPECT_LE(twice.bottom(), popup.bottom());
        // Guards the test itself: six sentences must wrap to more than three lines, or the long
        // round would not strain the layout.
        if (repeats > 1) {
            EXPECT_GT(offer->messageLabel()->numLines(), 3);
        }
        // Closed and faded out here, so the next round opens its popup on an empty overlay with
        // the new text.
        send(notes::CLOSE_POPUP, {});
        clock.advance(600);
    }
    // Maps the key to itself, which is also what a missing translation shows, so later tests can
    // go on comparing with the key.
    setMessage(QStringLiteral("words.doubleMessage"));
}

TEST_F(OfferPopupsTest, ASurrenderOfferShowsThePointsOnTheSecondLine) {
    open(notes::POPUP_SURRENDER_OFFER, 3);
    auto* offer = shown<bg::PopupOfSurrendingOffer>();
    ASSERT_NE(offer, nullptr);
    // The message and the points are joined by a line break: a body of 3 gives "3 words.point" as
    // the second line.
    const QStringList lines = offer->messageLabel()->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "words.surrenderOfferMessage");
    EXPECT_EQ(lines[1], "3 words.point");
}

// An offer that replaced a countdown stays when the countdown would have reached zero.
TEST_F(OfferPopupsTest, ACountdownReplacedByAnOfferDoesNotCloseItAtZero) {
    // The countdown has 2 seconds left. open() uses up 600 ms of them, so zero falls 1400 ms into
    // the 5000 ms advanced below, while the offer is up.
    send(notes::POPUP_WAITING_WITH_TIME,
         bg::WaitingWithTimeBody{2, 10, QStringLiteral("words.connectionOffline"), false});
    open(notes::POPUP_DOUBLE_OFFER, true);
    clock.advance(5000);
    auto* offer = shown<bg::PopupOfDoubleOffer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(overlay().isClosing());
    // Clicking shows that the offer can still be answered and was not merely left visible.
    click(*offer->acceptButton());
    EXPECT_EQ(wire.sentCodes(), std::vector<int>{13});
}

TEST_F(OfferPopupsTest, SurrenderSettingsInASeriesOfferFromTheCubeUpTo64) {
    // A score above 1 makes this a series. The cube at 8 is then both the spinner's first value
    // and its lowest.
    game().setScore(5);
    game().setDoublingCube(8);
    game().setIsPopupOpened(false);
    auto heard = testing_support::NotificationRecorder::listen(
        {notes::CLOSE_POPUP, notes::POPUP_WAITING, notes::DISABLE_SURRENDER});
    open(notes::POPUP_SURRENDER_SETTINGS, {});
    auto* settings = shown<bg::PopupOfSurrendingSettings>();
    ASSERT_NE(settings, nullptr);
    kit::ViewOfUpAndDownBox& spinner = *settings->spinner();
    EXPECT_TRUE(spinner.visible());
    EXPECT_EQ(spinner.text(), "8");
    // A step down from the lowest value leaves 8; the four steps up then go through 9, 10 and 11
    // to 12.
    click(*spinner.downButton());
    EXPECT_EQ(spinner.text(), "8");
    for (int i = 0; i < 4; ++i) click(*spinner.upButton());
    EXPECT_EQ(spinner.text(), "12");
    // Jumps straight to the upper limit, which would take 52 clicks from 12; one more step up must
    // leave 64.
    spinner.setInitialValue(64);
    click(*spinner.upButton());
    EXPECT_EQ(spinner.text(), "64");
    // Back to 12, which is the score expected in the message below.
    spinner.setInitialValue(12);

    const QPointF at = settings->offerButton()->getBounds(stage.get()).center();
    clickAt(at);
    // By now the waiting popup stands at this point, so the second click must not send the offer
    // again.
    clickAt(at);
    const auto sent = wire.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 10);
    EXPECT_EQ(sent[0].parameters, link::Json::parse(R"({"1":{"Score":12}})"));
    EXPECT_TRUE(game().isPopupOpened());
    EXPECT_TRUE(waitingShown());
    // The order matters: the close notice has to come before the waiting popup opens, or it would
    // take that popup down.
    EXPECT_EQ(heard->names(), (QStringList{notes::CLOSE_POPUP, notes::POPUP_WAITING, notes::DISABLE_SURRENDER}));
}

TEST_F(OfferPopupsTest, SurrenderSettingsInASingleGameOfferOnePointAndCancelSendsNothing) {
    game().setScore(1);
    // The cube at 4 would be the lowest offer in a series. In a single game it plays no part, and
    // the score sent at the end is 1.
    game().setDoublingCube(4);
    open(notes::POPUP_SURRENDER_SETTINGS, {});
    auto* settings = shown<bg::PopupOfSurrendingSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->spinner()->visible());
    EXPECT_FALSE(settings->pointsLabel()->visible());
    click(*settings->cancelButton());
    EXPECT_TRUE(closing());
    EXPECT_TRUE(wire.sent().empty());

    // The cancelled popup finishes fading first; the second opening then shows that cancelling
    // doesn't stand in the way of a later offer.
    clock.advance(400);
    open(notes::POPUP_SURRENDER_SETTINGS, {});
    click(*shown<bg::PopupOfSurrendingSettings>()->offerButton());
    const auto sent = wire.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters, link::Json::parse(R"({"1":{"Score":1}})"));
}

// A single game's surrender only asks whether to surrender; a series asks for the points. Either
// way the title names the surrender and the text, however long the translation, stays inside the
// frame, clear of its rim, between the title band and the buttons.
TEST_F(OfferPopupsTest, SurrenderSettingsAskWhatFitsTheGameInsideTheirFrame) {
    link::GameResourcesManager& texts = bg::tableTexts();
    texts.addResource(QStringLiteral("resources"));
    texts.setLanguages({QStringLiteral("en_US")});
    texts.setLocale(QStringLiteral("en_US"));
    const QString longText = QStringList(5, QStringLiteral("a rather long translated sentence")).join(' ');
    // One arg() call fills both messages, because QString::arg replaces each occurrence of the
    // lowest-numbered marker. The words "single" and "points" in front tell afterwards which of
    // the two keys was used.
    texts.loadResourcesLocally(QStringLiteral("<locales><en_US>words.surrender=Surrender\r\n"
                                              "words.surrenderSingleMessage=single %1\r\n"
                                              "words.surrenderSettingsMessage=points %1\r\n</en_US></locales>")
                                   .arg(longText));
    struct Case {
        int score;
        const char* message;
    };
    for (const Case& c : {Case{1, "single"}, Case{5, "points"}}) {
        SCOPED_TRACE(c.score);
        game().setScore(c.score);
        game().setDoublingCube(2);
        open(notes::POPUP_SURRENDER_SETTINGS, {});
        auto* settings = shown<bg::PopupOfSurrendingSettings>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->titleLabel()->text(), "Surrender");
        EXPECT_TRUE(settings->messageLabel()->text().startsWith(c.message));
        EXPECT_EQ(settings->spinner()->visible(), c.score > 1);
        const QRectF frame = settings->frame()->getBounds(settings);
        const QRectF title = settings->titleLabel()->getBounds(settings);
        const QRectF message = settings->messageLabel()->getBounds(settings);
        const QRectF offer = settings->offerButton()->getBounds(settings);
        // The divider's y is taken as the border between title and message: the title must end
        // above it and the message start below it.
        const double band = settings->frame()->divider()->y();
        EXPECT_GE(title.top(), frame.top());
        EXPECT_LE(title.bottom(), band);
        EXPECT_GE(message.top(), band);
        // The text has to keep at least 20 units from the frame on the left and on the right, not
        // just lie inside it.
        EXPECT_GE(message.left(), frame.left() + 20);
        EXPECT_LE(message.right(), frame.right() - 20);
        EXPECT_LE(message.bottom(), offer.top());
        EXPECT_LE(offer.bottom(), frame.bottom());
        // The spinner is hidden in a single game, so it has to clear the button in a series only.
        if (c.score > 1) {
            EXPECT_LE(settings->spinner()->getBounds(settings).bottom(), offer.top());
        }
        send(notes::CLOSE_POPUP, {});
        clock.advance(600);
    }
    // All three keys are mapped back to themselves, because the loaded texts would otherwise stay
    // in the shared table for later tests.
    texts.loadResourcesLocally(QStringLiteral("<locales><en_US>words.surrender=words.surrender\r\n"
                                              "words.surrenderSingleMessage=words.surrenderSingleMessage\r\n"
                                              "words.surrenderSettingsMessage=words.surrenderSettingsMessage\r\n"
                                              "</en_US></locales>"));
}
