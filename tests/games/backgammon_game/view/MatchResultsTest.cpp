/*
 * Feeds match-end records to the popup mediator as notifications and checks the texts drawn, the
 * visible buttons, the layout, and what a click puts on the wire or reports to the module.
 * finish() parses the JSON, sends the notice and moves the clock past the fade-in; shown() and
 * field() then read the popup back. Clicks travel through the stage as pointer events, so a button
 * must really stand where its bounds say. The mediator and the configuration are reached through
 * singletons, so a changed status has to be put back after the test.
 */
#include "SessionWire.h"
#include "TableFixture.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/view/popups/PopupOfMatchResults.h"
#include "kit/PopupWindow.h"
#include "kit/ViewOfPopupBackground.h"
#include "platform/display/MovieClip.h"
#include "kit/ViewOfPopupButton.h"
#include "link/codec/Json.h"
#include "platform/bus/Facade.h"
#include "platform/display/TextField.h"
#include "support/NotificationRecorder.h"

namespace notes = bg::notes;

namespace {

class MatchResultsTest : public bgtest::TableFixture {
protected:
    // The configuration outlives the test and the guest case sets status to 4. Putting 1 back in
    // the destructor also covers a test that stops early at a failed ASSERT.
    ~MatchResultsTest() override { bg::Config::instance().status = 1; }
    kit::PopupWindow& overlay() const { return mediator().window(); }
    bg::MediatorOfPopup& mediator() const {
        return *platform::Facade::getInstance().retrieveMediator<bg::MediatorOfPopup>(bg::MediatorOfPopup::NAME);
    }
    // Null means either that the overlay shows nothing or that it shows another kind of popup, so
    // one null check rules out both.
    bg::PopupOfMatchResults* shown() const {
        return overlay().isShown() ? dynamic_cast<bg::PopupOfMatchResults*>(overlay().popup()) : nullptr;
    }
    // A name the popup has no field for gives <missing>, which differs from an empty text, so an
    // expectation of "" still proves that the field exists.
    QString field(const char* name) const {
        platform::TextField* f = mediator().matchResults()->infoField(QString::fromLatin1(name));
        return f ? f->text() : QStringLiteral("<missing>");
    }
    void finish(const char* record) {
        send(notes::POPUP_MATCH_RESULTS, link::Json::parse(record));
        clock.advance(600);
    }
    void clickTwice(const platform::DisplayObject& button) {
        // The centre is taken once, before the first click, so the second click hits the same
        // stage point even when the first has closed or replaced the popup.
        const QPointF at = button.getBounds(stage.get()).center();
        for (int i = 0; i < 2; ++i) {
            stage->pointerMove(at);
            stage->pointerDown(at);
            stage->pointerUp(at);
        }
    }

    bgtest::SessionWire wire;
};

// 12.5 has a single decimal, so the expected 12.50 proves the padding; the ranks 7 and 3 differ,
// so swapped columns would fail.
constexpr const char* kWon =
    R"({"WonPlayer":"player1","WonAmount":12.5,"Player1":"player1","Player2":"bob","Player1Rank":7,"Player2Rank":3})";

}  // namespace

TEST_F(MatchResultsTest, AMatchWonShowsTheAmountWithTwoDecimalsAndBothRanks) {
    finish(kWon);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(field("labelWonPlayerName"), "player1");
    EXPECT_EQ(field("labelWonAmount"), "12.50");
    EXPECT_EQ(field("labelRankPlayerName"), "player1");
    EXPECT_EQ(field("labelPlayerRank"), "7");
    EXPECT_EQ(field("labelRankOpponentName"), "bob");
    EXPECT_EQ(field("labelOpponentRank"), "3");
    // The words.* values are text keys: a key without a translation is shown as it stands.
    EXPECT_EQ(field("labelStatus"), "words.won");
    EXPECT_EQ(field("labelNewRank"), "words.newRank");
    EXPECT_EQ(field("labelUser1"), "");
    EXPECT_TRUE(shown()->playAgainButton()->visible());
    EXPECT_FALSE(shown()->tableCreationLine()->visible());
}

TEST_F(MatchResultsTest, ATournamentFinishShowsThePlayersWithoutAmountRanksOrPlayAgain) {
    send(notes::POPUP_MATCH_RESULTS_TOURNAMENTS,
         link::Json::parse(R"({"WonPlayer":"bob","Player1":"player1","Player2":"bob"})"));
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(field("labelUser1"), "words.player1");
    EXPECT_EQ(field("labelUser2"), "words.player2");
    EXPECT_EQ(field("labelWonAmount"), "");
    EXPECT_EQ(field("labelPlayerRank"), "");
    EXPECT_EQ(field("labelNewRank"), "");
    EXPECT_FALSE(shown()->playAgainButton()->visible());

    // Without a record it shows as last drawn.
    send(notes::CLOSE_POPUP);
    clock.advance(400);
    send(notes::POPUP_MATCH_RESULTS_TOURNAMENTS);
    ASSERT_NE(shown(), nullptr);
    // The second notice carried no body, so bob can only come from the record drawn before the
    // close.
    EXPECT_EQ(field("labelWonPlayerName"), "bob");
}

TEST_F(MatchResultsTest, WithoutPlayAgainCloseKeepsItsPlace) {
    finish(kWon);
    // Measured while Play Again is visible and compared after the second finish() has hidden it.
    const double closeX = shown()->closeButton()->x();
    finish(R"({"WonPlayer":"bob","WonAmount":4,"Player1":"player1","Player2":"bob","Player1Rank":1,"Player2Rank":2,"CanPlayAgain":false})");
    EXPECT_FALSE(shown()->playAgainButton()->visible());
    EXPECT_TRUE(shown()->closeButton()->visible());
    EXPECT_DOUBLE_EQ(shown()->closeButton()->x(), closeX);
}

TEST_F(MatchResultsTest, PlayAgainOpensTheCreateFormAndAsksForTheTableOnce) {
    auto heard = testing_support::NotificationRecorder::listen({notes::POPUP_CREATE_TABLE});
    finish(kWon);
    clickTwice(*shown()->playAgainButton());
    EXPECT_EQ(heard->names(), QStringList{notes::POPUP_CREATE_TABLE});
    const auto sent = wire.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 27);
    EXPECT_EQ(sent[0].parameters, link::Json::object());
}

TEST_F(MatchResultsTest, CloseDeclinesAnotherMatchAndLeavesButAGuestOnlyLeaves) {
    finish(kWon);
    clickTwice(*shown()->closeButton());
    // sent() hands over what has gathered since it was last read. The guest half below relies on
    // this: it expects an empty list although one message was read here.
    auto sent = wire.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 20);
    EXPECT_EQ(sent[0].parameters, link::Json::parse(R"({"0":false})"));
    EXPECT_EQ(moduleEvents, QStringList{"backToLobby"});

    // Status 4 is the guest of this test. Unlike the wire's list, moduleEvents keeps its entries
    // when read, so it is cleared by hand.
    bg::Config::instance().status = 4;
    moduleEvents.clear();
    finish(kWon);
    clickTwice(*shown()->closeButton());
    EXPECT_TRUE(wire.sent().empty());
    EXPECT_EQ(moduleEvents, QStringList{"backToLobby"});
}

TEST_F(MatchResultsTest, TheTableCreationLineShowsUntilTheNextDrawing) {
    finish(kWon);
    send(notes::POPUP_TABLE_CREATION_STARTED);
    EXPECT_TRUE(shown()->tableCreationLine()->visible());
    finish(kWon);
    EXPECT_FALSE(shown()->tableCreationLine()->visible());
}

// Each drawing answers once, and an earlier drawing's buttons are gone.
TEST_F(MatchResultsTest, TwoMatchEndsDrawTwiceAndOnlyTheSecondAnswers) {
    finish(kWon);
    finish(R"({"WonPlayer":"bob","WonAmount":4,"Player1":"player1","Player2":"bob","Player1Rank":1,"Player2Rank":2})");
    EXPECT_EQ(field("labelWonAmount"), "4.00");
    // The click goes to where the second drawing's button stands. If the first drawing's button
    // still listened at that spot, the codes would be 20, 20.
    clickTwice(*shown()->closeButton());
    EXPECT_EQ(wire.sentCodes(), std::vector<int>{20});
}

// The results stand in the middle of the table like every other popup, whole on the stage, with
// their table of names and amounts inside the frame.
TEST_F(MatchResultsTest, TheResultsAreCentredWithTheirTableInsideTheFrame) {
    finish(kWon);
    bg::PopupOfMatchResults* popup = shown();
    ASSERT_NE(popup, nullptr);
    const QRectF onStage = popup->getBounds(stage.get());
    EXPECT_NEAR(onStage.center().x(), stage->stageWidth() / 2.0, 1);
    EXPECT_NEAR(onStage.center().y(), stage->stageHeight() / 2.0, 1);
    EXPECT_GE(onStage.left(), 0);
    EXPECT_GE(onStage.top(), 0);
    // From here the bounds are in the popup's own coordinates, not the stage's, so frame, table,
    // title and button compare directly.
    const QRectF frame = popup->frame()->getBounds(popup);
    const QRectF table = popup->info()->getBounds(popup);
    EXPECT_GE(table.left(), frame.left());
    EXPECT_LE(table.right(), frame.right());
    EXPECT_GE(table.top(), popup->titleLabel()->getBounds(popup).bottom());
    EXPECT_LE(table.bottom(), popup->playAgainButton()->getBounds(popup).top());
}
