/*
 * Drives the forms that deal with a table's rules and with the end of a match, each inside the
 * real message box. A record goes in through one of the box's show calls, the test reads the
 * fields or taps the buttons, and the answers are picked up from the recorder. Keys missing from
 * the fixture's small text store appear as they are, so many expected values are text keys. The
 * rematch tests show the same form several times, and its switches keep their positions between
 * shows.
 */
#include <gtest/gtest.h>

#include "games/bura/view/TimerObject.h"
#include "games/bura/view/forms/JoinPending.h"
#include "games/bura/view/forms/NewGameOffer.h"
#include "games/bura/view/forms/ReCreateGame.h"
#include "games/bura/view/forms/RulesSummary.h"
#include "games/bura/view/forms/YesNoButtons.h"
#include "games/bura/view/forms/YouWonNewHand.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyTextField.h"
#include "kit/lobbyview/MessageBoxButton.h"
#include "games/bura/message/MessageBoxFixture.h"

// The table forms inside the message box: what each shows of its record, what its buttons send,
// and the rematch form's fields and stake limits.
namespace {

using bura_message_test::MessageBoxFixture;
using link::Json;

// The field is used without a check, so the name has to be one the summary really has.
QString text(const bura::RulesSummary& summary, const char* name) {
    return summary.field(QString::fromLatin1(name))->text();
}

TEST_F(MessageBoxFixture, RulesSummariesShowTheRecordsRulesWithEachValueAfterItsCaption) {
    struct Case {
        const char* what;
        Json record;
        const char* bet;
        const char* threeOfKind;
        const char* game;
        const char* royal;
    };
    // The records mix the types a value may arrive in. The string "0.3" becomes 0.30 and the
    // unreadable "x" becomes 0.00. The string "True" and the number 1 count as yes, a missing flag
    // counts as no, and a missing game type shows the five-card game.
    const Case cases[] = {
        {"five cards", Json{{"minBet", 2.5}, {"gameType", 2}, {"isThreeOfKind", true}, {"isRoyalBura", false}},
         "2.50", "gameSetting.noTurn", "Five cards", "No"},
        {"no game type", Json{{"minBet", "0.3"}, {"isRoyalBura", "True"}}, "0.30", "gameSetting.turn", "Five cards",
         "Yes"},
        {"three cards", Json{{"minBet", 1}, {"gameType", 1}, {"isThreeOfKind", 1}}, "1.00", "gameSetting.noTurn",
         "gameSetting.3cards", "No"},
        {"no stake", Json{{"minBet", "x"}}, "0.00", "gameSetting.turn", "Five cards", "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is not hidden between the cases, so each record must overwrite every field the
        // one before it has set.
        box->showJoinPending(c.record);
        const bura::RulesSummary& s = box->joinPending().summary();
        EXPECT_EQ(text(s, "waitingTitle"), QStringLiteral("mBox.waitingForAnswer"));
        EXPECT_EQ(text(s, "betValue"), QString::fromLatin1(c.bet));
        EXPECT_EQ(text(s, "maliutkaLabel"), QString::fromLatin1(c.threeOfKind));
        EXPECT_EQ(text(s, "gameLabel"), QString::fromUtf8(c.game));
        EXPECT_EQ(text(s, "royalBura"), QString::fromLatin1(c.royal));
        // Only the first pair names its type, and the other two take it over from there.
        for (const auto& [caption, value] : {std::pair{"betTitle", "betValue"}, {"maliutkaTitle", "maliutkaLabel"},
                                             {"gameTitle", "gameLabel"}}) {
            // Both edges are measured in the summary's own coordinates, so the window's place and
            // fade do not matter. The gap has to hold for short and long texts alike.
            const double gap = s.field(QString::fromLatin1(value))->getBounds(&s).left() -
                               s.field(QString::fromLatin1(caption))->getBounds(&s).right();
            EXPECT_NEAR(gap, bura::RulesSummary::kGap, 0.5) << caption;
        }
    }

    // The new-rules form reads the rematch table's names.
    box->showNewGameOffer(Json{{"Stake", 4}, {"ThreeOfAKind", 1}, {"GameTypeId", 1}, {"RoyalBura", true}, {"Time", 15}});
    const bura::RulesSummary& offer = box->newGameOffer().summary();
    EXPECT_EQ(text(offer, "waitingTitle"), QStringLiteral("mBox.rivalOfferedNewRules"));
    EXPECT_EQ(text(offer, "betValue"), QStringLiteral("4.00"));
    EXPECT_EQ(text(offer, "maliutkaLabel"), QStringLiteral("gameSetting.noTurn"));
    EXPECT_EQ(text(offer, "gameLabel"), QStringLiteral("gameSetting.3cards"));
    EXPECT_EQ(text(offer, "royalBura"), QStringLiteral("Yes"));
}

TEST_F(MessageBoxFixture, TheMatchResultFormNamesTheResultAndItsAnswersStopTheCountdown) {
    // 1 is a win and 5 a draw, while 0 and 2 both read as lost.
    const std::pair<int, const char*> results[] = {
        {1, "mBox.playAgainWin"}, {5, "mBox.playAgainDraw"}, {0, "mBox.playAgainLost"}, {2, "mBox.playAgainLost"}};
    for (const auto& [won, key] : results) {
        box->showWon(won, 20);
        EXPECT_EQ(box->youWonNewHand().label()->text(), QString::fromLatin1(key)) << won;
    }
    clock.advance(500);
    EXPECT_TRUE(box->youWonNewHand().countdown().running());
    tap(*box->youWonNewHand().buttons().yes());
    EXPECT_FALSE(box->youWonNewHand().countdown().running());
    // The first answer stops the countdown but leaves the form and its buttons in place, so the
    // second tap is sent as well.
    tap(*box->youWonNewHand().buttons().no());
    EXPECT_EQ(recorder->names(), (QStringList{bura::notify::FINISH_FORM_YES, bura::notify::FINISH_FORM_NO}));
    EXPECT_TRUE(showing(box->youWonNewHand())) << "the form waits for the server's answer";
}

TEST_F(MessageBoxFixture, NewRulesAnswersGoOutWhileTheFormStaysAndARunOutCountdownSendsNothing) {
    box->showNewGameOffer(Json{{"Stake", 1}, {"Time", 15}});
    clock.advance(500);
    tap(*box->newGameOffer().buttons().yes());
    tap(*box->newGameOffer().buttons().no());
    // Declining sends RENEW_RULES here, not one of the two "no" notifications the recorder also
    // listens for.
    EXPECT_EQ(recorder->names(), (QStringList{bura::notify::FINISH_FORM_YES2, bura::notify::RENEW_RULES}));
    EXPECT_TRUE(box->newGameOffer().countdown().running()) << "the countdown runs on";
    // 20,500 ms in all is beyond the 15 s of the record. The two answers stay the only messages,
    // so running out is not reported as an answer.
    clock.advance(20'000);
    EXPECT_FALSE(box->newGameOffer().countdown().running());
    EXPECT_EQ(recorder->received.size(), 2u);
    EXPECT_TRUE(showing(box->newGameOffer()));
}

class ReCreateGameTest : public MessageBoxFixture {
protected:
    // The currency picks the limit rows, which all carry CurrencyId 1, and the balance caps the
    // highest bet, so both are set before a form is shown.
    ReCreateGameTest() {
        game->currency = 1;
        game->ballance = 100;
    }
    // One row of bet limits, valid from the start score to the finish score with both ends
    // included.
    static Json limitsRow(int start, int finish, double min, double max) {
        return Json{{"CurrencyId", 1}, {"StartScore", start}, {"FinishScore", finish}, {"MinAmount", min},
                    {"MaxAmount", max}};
    }
    // Starts from a full record and replaces only the keys given, so a test names just what it
    // changes. The last limit row covers 7 to 11, so both of those scores share the limits 3 and
    // 300.
    static Json rematch(Json fields) {
        Json table{{"Stake", 2},
                   {"Score", 3},
                   {"GameTypeId", 1},
                   {"ThreeOfAKind", false},
                   {"RoyalBura", 1},
                   {"Time", 15},
                   {"RuleViews", Json::array({limitsRow(1, 1, 0.5, 5), limitsRow(3, 3, 1, 10), limitsRow(5, 5, 2, 20),
                                              limitsRow(7, 11, 3, 300)})}};
        table.update(fields);
        return table;
    }
    bura::ReCreateGame& form() const { return box->reCreateGame(); }
    // Gives the latest message. At least one must have been received, since the index is the count
    // less one and would wrap round at zero.
    Json offered() const { return recorder->body<Json>(recorder->received.size() - 1); }
};

TEST_F(ReCreateGameTest, TheRecordSetsTheFieldsAndAnUnchangedOfferSendsThemBack) {
    box->showReCreateGame(rematch(Json{{"GameTypeId", 2}, {"ThreeOfAKind", true}, {"Time", 30}, {"Score", 5},
                                       {"Stake", 4}}));
    EXPECT_EQ(form().game().field(), QStringLiteral("Five cards"));
    EXPECT_EQ(form().threeOfKind().field(), QStringLiteral("gameSetting.noTurn"));
    EXPECT_EQ(form().time().field(), QStringLiteral("gameSetting.30sec"));
    EXPECT_EQ(form().score().field(), QStringLiteral("5"));
    EXPECT_EQ(form().bet().field(), QStringLiteral("4.00"));
    EXPECT_FALSE(form().royalBura().visible()) << "royal bura belongs to the three-card game";
    EXPECT_EQ(game->createTableLimits.size(), 4u) << "the record's limits are the game state's";
    clock.advance(500);
    EXPECT_TRUE(form().countdown().running());

    tap(form().offerButton());
    ASSERT_EQ(recorder->names(), QStringList{bura::notify::RENEW_TABLE});
    // The flags go out as the numbers 0 and 1, not as true and false, and royalBura is sent
    // although its switch is hidden for this game.
    EXPECT_EQ(offered(), (Json{{"minBet", 4.0}, {"scores", 5}, {"gameType", 2}, {"threeOfAKind", 1}, {"time", 30},
                               {"royalBura", 1}}));
    clock.advance(500);
    EXPECT_FALSE(window().isShown()) << "the offer closes the box";
}

TEST_F(ReCreateGameTest, TheBetFollowsTheShownScoresLimitsAndTheBalance) {
    // A score off the list keeps the switch where it stood; the limits are the shown score's.
    box->showReCreateGame(rematch(Json{{"Score", 7}, {"Stake", 0.5}}));
    EXPECT_EQ(form().score().field(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(form().bet().minimum(), 3);
    EXPECT_DOUBLE_EQ(form().bet().maximum(), 100) << "held to the balance";
    EXPECT_EQ(form().bet().field(), QStringLiteral("3.00")) << "a bet not above the minimum is raised to it";
    // 9 is not among the scores on offer, so the 7 left by the show before remains, and with it
    // the lower limit of 3. The order of these two shows matters.
    box->showReCreateGame(rematch(Json{{"Score", 9}, {"Stake", 0.5}}));
    EXPECT_EQ(form().score().field(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(form().bet().minimum(), 3);

    // A stake above the shown score's upper limit stays shown and is offered as it stands.
    box->showReCreateGame(rematch(Json{{"Score", 1}, {"Stake", 8}}));
    EXPECT_DOUBLE_EQ(form().bet().maximum(), 5);
    EXPECT_EQ(form().bet().field(), QStringLiteral("8.00"));
    // The step from 1 to 3 brings in the limits 1 and 10. 8 lies within them and stays.
    tap(*form().score().arrowUp());
    EXPECT_EQ(form().score().field(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(form().bet().minimum(), 1);
    EXPECT_DOUBLE_EQ(form().bet().maximum(), 10);
    EXPECT_EQ(form().bet().field(), QStringLiteral("8.00"));
    tap(form().offerButton());
    EXPECT_EQ(offered().value("minBet", 0.0), 8.0);
    EXPECT_EQ(offered().value("scores", 0), 3);

    // Wrapping the score round to 11; stepping the bet by its minimum.
    box->showReCreateGame(rematch(Json{{"Score", 1}, {"Stake", 0.5}}));
    tap(*form().score().arrowDown());
    EXPECT_EQ(form().score().field(), QStringLiteral("11"));
    EXPECT_EQ(form().bet().field(), QStringLiteral("3.00"));
    tap(*form().bet().arrowUp());
    EXPECT_EQ(form().bet().field(), QStringLiteral("6.00"));
}

TEST_F(ReCreateGameTest, TheGameSwitchShowsRoyalBuraOnlyForThreeCardsWhichKeepsItsPosition) {
    box->showReCreateGame(rematch(Json{{"GameTypeId", 1}}));
    EXPECT_TRUE(form().royalBura().visible());
    // One step takes the switch to "No", a position the record does not ask for, so the checks
    // below can tell the two apart.
    tap(*form().royalBura().arrowUp());
    EXPECT_EQ(form().royalBura().field(), QStringLiteral("No"));
    tap(*form().game().arrowUp());
    EXPECT_FALSE(form().royalBura().visible());
    tap(form().offerButton());
    EXPECT_EQ(offered().value("gameType", 0), 2);
    // The fallback of -1 is neither position of the switch, so a missing key cannot pass for a 0.
    EXPECT_EQ(offered().value("royalBura", -1), 0) << "sent also while hidden";

    // The royal-bura switch is not taken from the record.
    box->showReCreateGame(rematch(Json{{"GameTypeId", 1}, {"RoyalBura", 1}}));
    EXPECT_TRUE(form().royalBura().visible());
    EXPECT_EQ(form().royalBura().field(), QStringLiteral("No"));
}

}  // namespace
