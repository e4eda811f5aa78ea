/*
 * Plays whole conversations between the game client and its server through a harness. SetUp brings
 * each test to the same point, logged in at table 63 with three cards dealt. From there a test
 * feeds in server replies and events by code, presses buttons by sending the notification they
 * would send, and compares the outgoing requests with the state of the game and the log of view
 * calls. Reading the sent requests also empties them, so each check sees only what went out since
 * the last one. Delays run on the harness clock and pass only when a test advances it.
 */
#include <gtest/gtest.h>

#include "games/bura/game/GameManager/ErrorManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/notify.h"
#include "games/bura/support/BuraHarness.h"
#include "platform/Trace.h"

namespace bura::testing {
namespace {

// A scripted server conversation at a three-card table: the test sends what the game server
// would, presses what the buttons would press, and checks each request and what the table shows.
class GameFlowTest : public ::testing::Test {
protected:
    // The order is that of a real join: connecting, the login reply, the join request 23 with its
    // reply, the two players, and the deal. The assertion on 23 is fatal, so the test body does
    // not run if the login fails to lead on to the join.
    void SetUp() override {
        h.connectAll();
        // Drops what was sent while connecting, so that the next check sees only the request that
        // follows the login reply.
        h.sent();
        h.reply(1, 0);
        ASSERT_EQ(h.sentCodes(), std::vector<int>{23});
        h.reply(
            23, 0,
            Json{{"9", 12.345}, {"4", 0.5}, {"49", 3}, {"47", false}, {"26", 1}, {"44", true}, {"31", 63}});
        h.event(21,
                Json{{"29",
                      {{"Stake", 0.5}, {"Player1Name", "ann"}, {"Player2Name", "bob"}, {"ActionTime", 15}}}});
        // The cards arrive as numbers: 5, 6 and 7 become H06, H07 and H08, and 27 becomes the
        // trump H10. Field "50" lists the buttons to offer.
        h.event(2,
                Json{{"17", 7}, {"34", true}, {"33", 27}, {"32", {5, 6, 7}}, {"50", {1, 2}}, {"53", true}});
    }

    // Sends the notification straight to the bus, as a button would. The body must hold the very
    // type the receiver takes out of it, such as an int for a doubling or a bool for a yes.
    static void press(const QString& name, std::any body = {}) {
        platform::Facade::getInstance().sendNotification(name, std::move(body));
    }
    CardsArea& cards() { return h.views.table->cards; }
    // Gives the newest logged view call that starts with the prefix, so "box." finds whatever the
    // message box was last asked to do.
    QString last(const char* prefix) { return h.views.log->last(QString::fromLatin1(prefix)); }

    BuraHarness h;
};

TEST_F(GameFlowTest, JoinAndDealFillTheTable) {
    EXPECT_TRUE(h.views.table->viewActive());
    // The third decimal is cut off and not rounded up: 12.345 shows as 12.34.
    EXPECT_EQ(h.views.table->balance, "12.34");
    EXPECT_EQ(h.views.table->bet, "1.00");
    EXPECT_EQ(h.views.table->tableId, "63");
    EXPECT_EQ(h.views.table->names, "ann/bob");
    EXPECT_EQ(h.views.lobby->balanceTab, "12.34");
    EXPECT_EQ(cards().playerHand(), (QStringList{"H06", "H07", "H08"}));
    EXPECT_EQ(cards().rivalHandCount(), 3);
    EXPECT_EQ(cards().deckCount(), 10);
    EXPECT_EQ(cards().trumpCode(), "H10");
    EXPECT_EQ(h.views.table->buttons, "1,2");
    EXPECT_TRUE(h.views.table->handEnabled);
    // A rival is known: the waiting form does not come a second later.
    h.clock.advance(1000);
    EXPECT_TRUE(h.views.log->with("box.waiting").isEmpty());
}

TEST_F(GameFlowTest, AMoveGoesOutOnceAndLandsWhenTheServerTakesIt) {
    // H07 and H08 are the numbers 6 and 7, which the request carries in field "32". Field "28" is
    // false because the player leads; an answer to the rival's cards sends true.
    ASSERT_TRUE(cards().choose("H07"));
    ASSERT_TRUE(cards().choose("H08"));
    press(notify::MOVE);
    const auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 17);
    EXPECT_EQ(out[0].format, 3);
    EXPECT_EQ(out[0].fields, (Json{{"17", 7}, {"31", 63}, {"32", {6, 7}}, {"28", false}}));
    // The turn and the hand are closed by the press itself, before any reply, which is what stops
    // the second press.
    EXPECT_FALSE(h.game()->isCurrent);
    EXPECT_FALSE(h.views.table->handEnabled);
    press(notify::MOVE);
    EXPECT_TRUE(h.sent().empty()) << "a second press before the reply sends nothing";

    // Only the accepting reply puts the cards on the table, and until then no view has been told
    // of the move.
    h.reply(17, 0, Json{{"28", true}, {"57", false}});
    EXPECT_EQ(last("table.player"), "table.player H07,H08 up");
    EXPECT_EQ(last("table.buttons"), "table.buttons ");
}

TEST_F(GameFlowTest, ARefusedMoveLetsThePlayerActAgain) {
    cards().choose("H07");
    press(notify::MOVE);
    ASSERT_EQ(h.sentCodes(), std::vector<int>{17});
    // A refusal comes in two forms, result 0 with a false flag, as here, or an error code, as
    // further down. Both have to open the turn again, and only the code brings up a text.
    h.reply(17, 0, Json{{"28", false}});
    EXPECT_TRUE(h.game()->canDoAction);
    EXPECT_TRUE(h.game()->isCurrent);
    EXPECT_TRUE(h.views.table->handEnabled);
    // The card is still chosen after the refusal, so it goes out again without a new choice.
    press(notify::MOVE);
    EXPECT_EQ(h.sentCodes(), std::vector<int>{17});
    h.reply(17, 47);  // refused with a code
    EXPECT_TRUE(h.game()->canDoAction);
    EXPECT_EQ(last("box.text"), "box.text errors.invalidCard ok");
}

// Three clubs against three higher led clubs pass the client's check and the server refuses
// them: the turn is the player's again with the hand as it was, and the answer goes out again.
TEST_F(GameFlowTest, ARefusedAnswerReopensTheTurnWithTheHandAsItWas) {
    // Deals anew over the hand from SetUp. 1, 2 and 3 are C06, C07 and C08, and the rival then
    // leads with 17, 18 and 19.
    h.event(2, Json{{"17", 8}, {"34", true}, {"33", 27}, {"32", {1, 2, 3}}, {"50", {1, 2}}});
    h.event(9, Json{{"17", 8}, {"32", {17, 18, 19}}, {"34", true}, {"50", {1, 2}}});
    for (const char* code : {"C06", "C07", "C08"}) ASSERT_TRUE(cards().choose(QString::fromLatin1(code)));
    press(notify::MOVE);
    ASSERT_EQ(h.sentCodes(), std::vector<int>{17});
    EXPECT_FALSE(h.views.table->handEnabled);
    h.reply(17, 0, Json{{"28", false}});
    EXPECT_TRUE(h.views.table->handEnabled);
    // The buttons have to come back together with the hand, or the player could choose cards but
    // not play them.
    EXPECT_TRUE(h.views.table->buttonsActive);
    EXPECT_EQ(cards().playerHand(), (QStringList{"C06", "C07", "C08"}));
    // The choice survives the refusal as well, so the press below repeats the same three cards.
    EXPECT_EQ(cards().playerChosenCards(), (QStringList{"C06", "C07", "C08"}));
    EXPECT_TRUE(h.views.log->with("table.player").isEmpty()) << "nothing went to the table";
    press(notify::MOVE);
    const auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].fields, (Json{{"17", 8}, {"31", 63}, {"32", {1, 2, 3}}, {"28", true}}));

    // The second press has closed the turn again, so this reply really has something to open.
    h.reply(18, 0, Json{{"28", false}});  // a refused pass opens the gate the same way
    EXPECT_TRUE(h.game()->canDoAction);
}

TEST_F(GameFlowTest, AMoveThatFailsTheCheckIsNotSent) {
    h.event(9, Json{{"32", {1}}, {"34", true}, {"50", {1, 2}}});  // the rival leads C06
    cards().choose("H07");
    // An answer may use no more cards than the rival has led, so the second choice is turned away
    // and H07 stays the only one.
    cards().choose("H08");  // one too many for one rival card
    EXPECT_EQ(cards().playerChosenCards(), QStringList{"H07"});
    cards().unchoose("H07");
    h.event(10, Json{{"32", {13}}, {"54", 4}, {"34", true}});  // a club-less hand gets D06
    // The number of cards is right, so the choice goes through. The press then fails the rule
    // check: nothing is sent and the turn stays with the player.
    cards().choose("D06");
    press(notify::MOVE);
    EXPECT_TRUE(h.sent().empty());
    EXPECT_TRUE(h.game()->isCurrent);
}

TEST_F(GameFlowTest, AnswerTrickDrawAndThePassesOfBothSides) {
    h.reply(17, 0, Json{{"28", true}});  // (a stray move reply changes nothing on an empty choice)
    h.event(9, Json{{"17", 7}, {"32", {1}}, {"34", true}, {"50", {1, 2}}});
    EXPECT_EQ(last("table.rival"), "table.rival 1 up");
    EXPECT_TRUE(h.game()->isAnswer);
    cards().choose("H06");  // a trump beats the club six
    press(notify::MOVE);
    auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    // The braces build a list of one card, not a bare number: the request carries its cards as a
    // list even when there is only one.
    EXPECT_EQ(out[0].fields["32"], Json({5}));
    EXPECT_EQ(out[0].fields["28"], true);
    h.reply(17, 0, Json{{"28", true}, {"57", false}});
    EXPECT_EQ(last("table.player"), "table.player H06 down")
        << "an answer in the three-card game lies face down";

    h.event(22, Json{{"28", true}, {"50", {1}}});
    EXPECT_EQ(last("table.trick"), "table.trick player");
    // The stack counts both cards of the trick, the rival's C06 and the player's H06.
    EXPECT_EQ(cards().playerStack(), 2);
    // Brings card 13, which is D06, and the new deck count in "54". H06 was played, so the hand is
    // the two remaining hearts with the new card at the end.
    h.event(10, Json{{"32", {13}}, {"54", 4}, {"34", false}});
    EXPECT_EQ(cards().deckCount(), 4);
    EXPECT_EQ(cards().playerHand(), (QStringList{"H07", "H08", "D06"}));

    // The rival leads, the player passes one card face down.
    h.event(9, Json{{"32", {2}}, {"34", true}, {"50", {1, 2}}});
    cards().choose("D06");
    // A pass has a request code of its own, 18, but carries the chosen card just as a move does.
    press(notify::PASS);
    out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 18);
    EXPECT_EQ(out[0].fields["32"], Json({13}));
    h.reply(18, 0, Json{{"28", true}});
    EXPECT_EQ(last("table.player"), "table.player D06 down");

    // The rival passes: a count of face-down cards, held within 0 to 10.
    const std::pair<Json, QString> passes[] = {{2, "0,0"}, {50, "0,0,0,0,0,0,0,0,0,0"}, {-1, ""}, {1.5, ""}};
    for (const auto& [count, shown] : passes) {
        h.event(11, Json{{"32", count}});
        EXPECT_EQ(last("table.rival"), "table.rival " + shown + " down") << count.dump();
    }
}

TEST_F(GameFlowTest, BurasOfBothSides) {
    h.event(16, Json{{"32", {17, 18, 19}}, {"45", true}});
    EXPECT_EQ(last("table.rival"), "table.rival 17,18,19 up");
    // The rival's bura lies on the table, yet it does not put the player into answering.
    EXPECT_FALSE(h.game()->isAnswer);
    h.event(9, Json{{"34", true}, {"45", true}, {"50", {3}}});  // the player holds a bura now
    EXPECT_FALSE(h.views.table->handEnabled) << "a bura is played whole, not card by card";
    // No card has been chosen: the bura request takes the whole hand by itself.
    press(notify::BURA);
    const auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].fields["32"], Json({5, 6, 7}));
    EXPECT_EQ(out[0].fields["28"], true);
}

TEST_F(GameFlowTest, DoublingOffersAndAnswers) {
    // The body is the doubling asked for, and it goes out in field "42".
    press(notify::DOUBLE, 3);
    auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 20);
    EXPECT_EQ(out[0].fields, (Json{{"17", 7}, {"31", 63}, {"42", 3}, {"52", false}}));
    EXPECT_EQ(last("table.buttons"), "table.buttons ") << "the buttons go before the request";
    // Each accepted doubling raises the level by one, and the sixth reply leaves it at 6, the
    // highest.
    const int levels[] = {2, 3, 4, 5, 6, 6};
    for (int level : levels) {
        h.reply(20, 0, Json{{"28", true}});
        EXPECT_EQ(h.game()->doubleAction, level);
    }
    h.event(14, Json{{"42", 4}, {"50", {7, 8}}});
    EXPECT_TRUE(h.game()->isDoubleAnswer);
    // While the rival's doubling waits for an answer, a doubling of one's own goes out with "52"
    // set to true, where the first one above had false.
    press(notify::DOUBLE, 5);
    EXPECT_EQ(h.sent()[0].fields["52"], true);
    press(notify::YES, true);
    out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 25);
    EXPECT_EQ(out[0].fields["43"], true);
    // An empty body is enough to end the answering, and fields that are not in it, such as the
    // currency, keep their values.
    h.reply(25, 0, Json::object());
    EXPECT_FALSE(h.game()->isAnswer);
    EXPECT_EQ(h.game()->currency, 1);
}

TEST_F(GameFlowTest, ClocksUseARestoredRemainderOnce) {
    // Field "74" is the time left when a running clock is restored, so the clock starts at 7 of
    // 15. The next event comes without it and starts at the full 15, so the old remainder is not
    // used twice.
    h.event(25, Json{{"13", 15}, {"74", 7}, {"62", 2}});
    EXPECT_EQ(last("table.timer"), "table.timer rival 7/15");
    h.event(25, Json{{"13", 15}, {"62", 1}});
    EXPECT_EQ(last("table.timer"), "table.timer player 15/15");
    // The count is taken first because "62" with the value 3 must stop the clocks and start none.
    const qsizetype starts = h.views.log->with("table.timer").size();
    h.event(25, Json{{"13", 15}, {"62", 3}});
    EXPECT_EQ(h.views.log->with("table.timer").size(), starts);
    EXPECT_EQ(h.views.log->calls.last(), "table.stopTimers");
}

TEST_F(GameFlowTest, HandEndMatchEndAndARematch) {
    // Field "63" packs the opened cards into one string with a bar between them, so "H10|C06"
    // becomes two cards.
    h.event(13, Json{{"28", true}, {"37", 3}, {"38", 1}, {"39", 1}, {"63", "H10|C06"}, {"64", 31}});
    EXPECT_EQ(last("table.flop"), "table.flop H10,C06 31");
    EXPECT_EQ(h.game()->totalScore, -1);
    EXPECT_EQ(h.views.table->scores, "3:1");
    h.event(7, Json{{"28", false}, {"37", 3}, {"38", 1}});
    // Three seconds is the delay after which other endings in these tests go back to the lobby, so
    // a pending return would have struck by now.
    h.clock.advance(3000);
    EXPECT_EQ(h.session()->windowType, Config::GAME) << "not a tournament table: it stays";
    h.event(27);
    // The 1 is the value of field "39" in the hand result above. With 0 there the form is called
    // with 0.
    EXPECT_EQ(last("box."), "box.won 1 15");

    press(notify::FINISH_FORM_YES);
    auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 44);
    EXPECT_EQ(out[0].fields, (Json{{"67", true}}));
    // The score is cleared by the answer itself, before the server has replied.
    EXPECT_EQ(h.game()->playerScore, 0);
    // The limits inside the reply become those of the game state, from the row whose CurrencyId is
    // the player's.
    h.reply(
        44, 0,
        Json{{"28", true}, {"116", {{"LimitViews", {{{"CurrencyId", 1}, {"MinBet", 2}, {"MaxBet", 9}}}}}}});
    EXPECT_EQ(last("box."), "box.rematch");
    EXPECT_EQ(h.game()->limits().minimum, 2);

    press(notify::RENEW_TABLE, Json{{"gameType", 2},
                                    {"royalBura", true},
                                    {"scores", 5},
                                    {"minBet", 2.5},
                                    {"threeOfAKind", false},
                                    {"time", 30}});
    out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 46);
    // The form's names turn into the server's: scores becomes Score, minBet becomes Stake, and the
    // flags become 1 and 0.
    EXPECT_EQ(out[0].fields["116"], (Json{{"GameTypeId", 2},
                                          {"RoyalBura", 1},
                                          {"Score", 5},
                                          {"Stake", 2.5},
                                          {"ThreeOfAKind", 0},
                                          {"Time", 30}}));

    // The event names the new table. The client logs in again, and only after the login reply does
    // it send the request that carries the new table's number, now as text.
    h.event(30, Json{{"31", 64}});
    out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 1) << "a new login over the open link";
    EXPECT_EQ(h.session()->tableID, "64");
    h.reply(1, 0);
    EXPECT_EQ(h.sent()[0].fields["31"], "64");
}

TEST_F(GameFlowTest, ARefusedRematchReturnsToTheLobbyAfterThreeSeconds) {
    // The rival's no comes without any rules, so there is no form to show, and the text stands for
    // three seconds before the lobby.
    h.reply(44, 0, Json{{"67", false}});
    EXPECT_EQ(last("box."), "box.text errors.userLeft");
    // 2999 ms and then 1 ms pin the return to exactly 3000 ms.
    h.clock.advance(2999);
    EXPECT_EQ(h.session()->windowType, Config::GAME);
    h.clock.advance(1);
    EXPECT_EQ(h.session()->windowType, Config::LOBBY);
    EXPECT_EQ(last("loading."), "loading.shown");
}

// A bare no to the play-again answer (the table is gone: the rival said no and left first) ends
// the table like any refusal once the match is over; during a hand it is an offer answer only.
struct BareNoCase {
    const char* name;
    bool matchOver;
    QString answer;  // the won-or-lost form's button, or none
    // The code of the reply that brings the bare no: 44 for the play-again answer, 25 for an
    // answer to an offer.
    int reply;
    bool backToLobby;
};

// GoogleTest finds this through the argument's namespace and prints the case's name in messages.
// Without it the raw bytes of the struct would be shown.
void PrintTo(const BareNoCase& c, std::ostream* os) {
    *os << c.name;
}

// SetUp is inherited, so each case also starts at the freshly dealt table.
class GameFlowBareNoTest : public GameFlowTest, public ::testing::WithParamInterface<BareNoCase> {};

TEST_P(GameFlowBareNoTest, EndsTheTableOnlyAfterTheMatch) {
    const BareNoCase& c = GetParam();
    if (c.matchOver) {
        h.event(13, Json{{"28", true}, {"37", 3}, {"38", 1}, {"39", 0}, {"63", "H10|C06"}, {"64", 31}});
        h.event(7, Json{{"28", false}, {"37", 3}, {"38", 1}});
        h.event(27);
        ASSERT_EQ(last("box."), "box.won 0 15");
    }
    // The case during a hand has no form to answer, so it goes straight to the reply.
    if (!c.answer.isEmpty()) press(c.answer);
    h.sent();
    // Starts just before the reply, so only what the reply itself traces is captured.
    platform::TraceCapture trace;
    h.reply(c.reply, 0, Json{{"28", false}});
    // Comparing with the case's flag checks both directions at once: the text must appear when the
    // table ends and must not when it goes on.
    EXPECT_EQ(last("box.") == "box.text errors.userLeft", c.backToLobby);
    EXPECT_EQ(trace.contains(QStringLiteral("without rematch rules")), c.backToLobby);
    h.clock.advance(3000);
    EXPECT_EQ(h.session()->windowType, c.backToLobby ? Config::LOBBY : Config::GAME);
}

// The last argument makes the case name part of the test's name. GoogleTest accepts only letters,
// digits and underscores there, and each name only once.
INSTANTIATE_TEST_SUITE_P(
    Answers, GameFlowBareNoTest,
    ::testing::Values(BareNoCase{"NoOnTheForm", true, notify::FINISH_FORM_NO, 44, true},
                      BareNoCase{"YesOnTheForm", true, notify::FINISH_FORM_YES, 44, true},
                      BareNoCase{"OfferAnswerDuringAHand", false, QString(), 25, false}),
    [](const ::testing::TestParamInfo<BareNoCase>& info) { return std::string(info.param.name); });

TEST_F(GameFlowTest, TheRivalLeavesAndReturns) {
    h.event(5, Json{{"28", false}, {"111", 30}});
    EXPECT_EQ(last("box."), "box.userLeave 30 errors.userLeft");
    EXPECT_FALSE(h.views.table->handEnabled);
    // The buttons are hidden once and remembered, so the rival's return can bring the same ones
    // back without the server sending them again.
    EXPECT_EQ(h.views.log->calls.filter("hideButtons").size(), 1);
    h.event(4);
    EXPECT_EQ(last("table.cachedButtons"), "table.cachedButtons");
    EXPECT_TRUE(h.views.table->handEnabled);
    EXPECT_EQ(last("box."), "box.hide");

    h.event(53);  // the rival left and the player wins
    EXPECT_EQ(last("box."), "box.text mBox.userLeftYouWon");
    // With "28" true the leaving is final, where false above started a countdown. It must not put
    // its own text over the win.
    h.event(5, Json{{"28", true}});
    EXPECT_EQ(last("box."), "box.text mBox.userLeftYouWon") << "the win is not replaced";
    // The way back to the lobby, started by the win, is still on after the second event.
    h.clock.advance(3000);
    EXPECT_EQ(h.session()->windowType, Config::LOBBY);
    EXPECT_FALSE(h.game()->isUserLeft) << "the next table starts afresh";
}

// After the match the form's question outlives a dropped link of either side: the rival's return
// and the player's own new login end only the countdown or the offline notice they stand for.
struct MatchEndDropCase {
    const char* name;
    const char* form;  // the box's call that shows the form
    bool ownLink;
};

void PrintTo(const MatchEndDropCase& c, std::ostream* os) {
    *os << c.name;
}

class GameFlowMatchEndDropTest : public GameFlowTest,
                                 public ::testing::WithParamInterface<MatchEndDropCase> {};

TEST_P(GameFlowMatchEndDropTest, TheFormStaysAndIsStillAnswered) {
    const MatchEndDropCase& c = GetParam();
    // These three events end the hand and the match and bring up the won-or-lost form, from which
    // the other two forms are reached.
    h.event(13, Json{{"28", true}, {"37", 3}, {"38", 1}, {"39", 1}, {"63", "H10|C06"}, {"64", 31}});
    h.event(7, Json{{"28", false}, {"37", 3}, {"38", 1}});
    h.event(27);
    const QString form = QString::fromLatin1(c.form);
    if (form == "box.rematch") {
        press(notify::FINISH_FORM_YES);
        h.reply(44, 0, Json{{"28", true}, {"116", {{"Stake", 1}}}});
    } else if (form == "box.newRules") {
        // Here the rules come as an event from the rival's side, while the rematch form above
        // comes as the reply to the player's own yes.
        h.event(44, Json{{"116", {{"Stake", 1}, {"Time", 15}}}});
    }
    // Makes sure the intended form really stands before the link is dropped.
    ASSERT_EQ(last("box."), form);
    h.sent();
    // Remembers the length of the log, so the check below looks only at calls made during the drop
    // and the return.
    const int shownBefore = static_cast<int>(h.views.log->calls.size());
    if (c.ownLink) {
        // -1 is the player's own link going down and 0 the new login. The other branch plays the
        // rival's leaving and return.
        ErrorManager::serverErrors(-1);
        ErrorManager::serverErrors(0);
    } else {
        h.event(5, Json{{"28", false}, {"111", 30}});
        h.event(4);
    }
    // Looking at the newest box call alone would miss a form that was hidden and shown again, so
    // no box call at all may appear here.
    EXPECT_TRUE(h.views.log->calls.mid(shownBefore).filter(QStringLiteral("box.")).isEmpty())
        << h.views.log->calls.mid(shownBefore).join(u' ').toStdString();
    EXPECT_EQ(last("box."), form);

    if (form == "box.won 1 15") {
        press(notify::FINISH_FORM_YES);
        // The answer still has to reach the server, which shows that the drop has left the form's
        // state usable as well as its picture.
        EXPECT_EQ(h.sentCodes(), std::vector<int>{44});
    } else if (form == "box.newRules") {
        press(notify::FINISH_FORM_YES2);
        EXPECT_EQ(h.sentCodes(), std::vector<int>{45});
    }
}

// Three forms with a drop on either side make six cases. The form strings must match the log
// entries exactly, since the test compares them as a whole.
INSTANTIATE_TEST_SUITE_P(
    Forms, GameFlowMatchEndDropTest,
    ::testing::Values(MatchEndDropCase{"WonFormRivalDrops", "box.won 1 15", false},
                      MatchEndDropCase{"WonFormOwnLinkDrops", "box.won 1 15", true},
                      MatchEndDropCase{"RematchFormRivalDrops", "box.rematch", false},
                      MatchEndDropCase{"RematchFormOwnLinkDrops", "box.rematch", true},
                      MatchEndDropCase{"NewRulesFormRivalDrops", "box.newRules", false},
                      MatchEndDropCase{"NewRulesFormOwnLinkDrops", "box.newRules", true}),
    [](const ::testing::TestParamInfo<MatchEndDropCase>& info) { return std::string(info.param.name); });

// During a hand a return ends its countdown, a login the offline notice; neither hides another text.
TEST_F(GameFlowTest, AReturnOrALoginHidesOnlyWhatItEnds) {
    ErrorManager::serverErrors(-1);
    EXPECT_EQ(last("box."), "box.text errors.conOffline");
    ErrorManager::serverErrors(0);
    EXPECT_EQ(last("box."), "box.hide");
    // An error text that has nothing to do with a link. The login and the rival's return that
    // follow must both leave it alone.
    h.reply(17, 32);
    ASSERT_EQ(last("box."), "box.text errors.tableisnotPresent ok");
    ErrorManager::serverErrors(0);
    h.event(4);
    EXPECT_EQ(last("box."), "box.text errors.tableisnotPresent ok");
    EXPECT_TRUE(h.views.log->with("table.cachedButtons").isEmpty()) << "no countdown hid them";

    h.event(5, Json{{"28", false}, {"111", 30}});
    // The player's login does not end the rival's countdown. Only event 4, the rival's return,
    // does, and it also brings the buttons back.
    ErrorManager::serverErrors(0);
    EXPECT_EQ(last("box."), "box.userLeave 30 errors.userLeft");
    h.event(4);
    EXPECT_EQ(last("box."), "box.hide");
    EXPECT_EQ(last("table.cachedButtons"), "table.cachedButtons");
}

// Each side's time bank goes to its own seat; the answer to a proposed rematch clears both
// scores of the last match.
TEST_F(GameFlowTest, TimeBanksGoToTheirOwnSeatAndARematchClearsBothScores) {
    // Field "55" picks the seat, true for the player and false for the rival. "56" is that seat's
    // bank and "76" the whole bank. The second event must leave the player's 40 as it was.
    h.event(24, Json{{"55", true}, {"56", 40}, {"76", 90}});
    EXPECT_EQ(h.game()->playertimeBank, 40);
    EXPECT_EQ(h.game()->rivaltimeBank, 0);
    h.event(24, Json{{"55", false}, {"56", 25}, {"76", 90}});
    EXPECT_EQ(h.game()->playertimeBank, 40);
    EXPECT_EQ(h.game()->rivaltimeBank, 25);
    EXPECT_EQ(h.game()->wholeTimeBank, 90);

    h.event(13, Json{{"28", true}, {"37", 3}, {"38", 1}, {"39", 1}, {"63", "H10|C06"}, {"64", 31}});
    ASSERT_EQ(h.views.table->scores, "3:1");
    // The reply is empty, so the scores are cleared by its arrival and not by values it carries.
    h.reply(46, 0, Json::object());
    EXPECT_EQ(h.game()->playerScore, 0);
    EXPECT_EQ(h.game()->rivalScore, 0);
    EXPECT_EQ(h.views.table->scores, "0:0");
}

TEST_F(GameFlowTest, ASwitchCancelsThePendingReturn) {
    // Starts the return to the lobby that is due after three seconds, and the notification on the
    // next line carries it out at once.
    h.event(5, Json{{"28", true}});
    platform::Facade::getInstance().sendNotification(notify::FINISH_FORM_RESP);  // closes at once
    h.session()->windowType = Config::GAME;  // as if a new table were joined meanwhile
    // A return still pending would switch to the lobby now and pull the player away from the new
    // table.
    h.clock.advance(3000);
    EXPECT_EQ(h.session()->windowType, Config::GAME);
}

TEST_F(GameFlowTest, TheHostsWaitList) {
    h.event(20, Json{{"68", {{"UserName", "carl"}}}});
    h.event(20, Json{{"68", {{"UserName", "dora"}}}});
    EXPECT_EQ(h.views.box->waitList, (QStringList{"carl", "dora"}));
    EXPECT_EQ(last("box."), "box.waitList mBox.startGame");
    // The body has the names the message box uses, userName and confirm. The request moves them to
    // the fields "7" and "28" and adds the table in "31".
    press(notify::GAME_OFFER_ANSWER, Json{{"userName", "carl"}, {"confirm", true}});
    const auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 21);
    EXPECT_EQ(out[0].fields, (Json{{"31", 63}, {"28", true}, {"7", "carl"}}));
    h.event(34, Json{{"7", "carl"}});
    // A name that is not in the list leaves the other askers alone.
    h.event(56, Json{{"7", "nobody"}});
    EXPECT_EQ(h.views.box->waitList, QStringList{"dora"});
}

TEST_F(GameFlowTest, ANewTokenChangesTheLoginKeyButNotTheCipher) {
    // The session keeps the token in two forms, as received and without the dashes. The login
    // sends the dashed one in field "140", while the cipher goes on with the key it had.
    h.event(55, Json{{"138", "11111111-2222-3333-4444-555555555555"}});
    EXPECT_EQ(h.session()->tokenIdSlashes(), "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(h.session()->tokenId(), "11111111222233334444555555555555");
    EXPECT_EQ(ServerCommunication::instance().cipher(), kKey);
    // The same table number is enough to cause a new login, which is where the changed token can
    // be seen.
    h.event(30, Json{{"31", 63}});
    const auto out = h.sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].fields["140"], "11111111-2222-3333-4444-555555555555");
}

TEST_F(GameFlowTest, ARejoinRestoresHandsTableAndDeckCount) {
    // Leaves a move without its reply, so the turn is closed when the rejoin arrives and the
    // restored state has to open it.
    cards().choose("H07");
    press(notify::MOVE);
    h.sent();
    // One record rebuilds the whole table. 13 to 16 become D06 to D09, and the 1 in
    // PlayerActionCards is C06 on the rival's side, which the player now has to answer.
    h.reply(27, 0,
            Json{{"113",
                  {{"GamblerCards", {13, 14, 15, 16}},
                   {"CardsCount", 4},
                   {"TrumpCard", 27},
                   {"IsCurrent", true},
                   {"PlayerActionCards", {1}},
                   {"SecondPlayerCardsCount", 4},
                   {"IsAnswer", true},
                   {"Buttons", {1, 2}},
                   {"FirstPlayerTakenCardsCount", 0},
                   {"SecondPlayerTakenCardsCount", 4},
                   {"Balance", 7.777},
                   {"Time", 15},
                   {"CurrentActionTime", 9},
                   {"UserName", "ann"},
                   {"SecondPlayerUserName", "bob"}}}});
    EXPECT_EQ(cards().deckCount(), 4) << "the recorded count, not a full pile";
    EXPECT_EQ(cards().playerHand(), (QStringList{"D06", "D07", "D08", "D09"}));
    EXPECT_EQ(cards().rivalHandCount(), 4);
    EXPECT_EQ(cards().rivalTable(), QStringList{"C06"});
    EXPECT_TRUE(cards().rivalMoved());
    EXPECT_EQ(cards().rivalStack(), 4);
    // The balance is cut after two decimals, so 7.777 gives 7.77 where rounding would give 7.78.
    EXPECT_EQ(h.views.table->balance, "7.77");
    EXPECT_TRUE(h.game()->canDoAction) << "the restored turn may be played";
    EXPECT_TRUE(h.views.table->handEnabled);

    // The game state holds a negative card count at 0. The table then draws as many cards for the
    // rival as the player has, here one.
    h.reply(27, 0,
            Json{{"113", {{"IsCurrent", false}, {"SecondPlayerCardsCount", -3}, {"GamblerCards", {1}}}}});
    EXPECT_EQ(h.game()->rivalCardsCount, 0);
    EXPECT_EQ(cards().rivalHandCount(), 1) << "no count: as many as the player's";
}

}  // namespace
}  // namespace bura::testing
