/*
 * Checks the translation between the server's texts and the client's local places, in both
 * directions: board strings, received moves and the moves text that is sent. The static functions
 * are tested with the user's colour and the variant as arguments. The shared parser instance takes
 * them from a context, here a FakeBoardView, which has to be set before the call and cleared
 * before the view goes. The fixture also records reports and restores in one list, so that their
 * order can be compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/support/BoardSetup.h"
#include "games/backgammon_game/support/FakeBoardView.h"
#include "games/backgammon_game/support/FakeTurnState.h"
#include "games/backgammon_game/support/Printers.h"
#include "games/backgammon_game/support/RecordingDiagnostics.h"
#include "platform/bus/Facade.h"

namespace {

using bg::DataStringParser;
using bg::DieStep;
using bg::RuleEnum;
using namespace bgtest;

// Short names that keep the table rows on one line; INT is the EUROPEAN rule, called International
// in the case names.
constexpr unsigned GEO = RuleEnum::GEORGIAN;
constexpr unsigned INT = RuleEnum::EUROPEAN;
constexpr unsigned LONG = RuleEnum::LONG;

// ----- Board alignment strings -----

struct MapCase {
    const char* name;
    unsigned user;
    unsigned type;
    // Index 1 to 24 is a point, 0 the checkers borne off and 25 the bar. A black user sees the
    // points turned round, 7 becoming 25 - 7 = 18; in LONG they shift by half a board instead, 13
    // to 1 and 12 to 24.
    int index;
    // Bar and tray depend on whose checker it is: the user's own go to 25 and 27, the opponent's
    // to 0 and 26. So index 0 for a white user puts white on 27 and black on 26, and for a black
    // user the other way round.
    int whiteGoesTo;
    int blackGoesTo;
};
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

// Every row of the mapping from white-based indexes to local places.
// clang-format off
const MapCase kMapCases[] = {
    {"WhiteUserPoint", W, INT, 7, 7, 7},
    {"WhiteUserPointLong", W, LONG, 20, 20, 20},
    {"WhiteUserOff", W, GEO, 0, 27, 26},
    {"WhiteUserOffLong", W, LONG, 0, 27, 26},
    {"WhiteUserBar", W, INT, 25, 25, 0},
    {"BlackUserPoint", B, INT, 7, 18, 18},
    {"BlackUserPointGeorgian", B, GEO, 24, 1, 1},
    {"BlackUserOff", B, GEO, 0, 26, 27},
    {"BlackUserBar", B, INT, 25, 0, 25},
    {"BlackUserLongUpperHalf", B, LONG, 13, 1, 1},
    {"BlackUserLongTop", B, LONG, 24, 12, 12},
    {"BlackUserLongLowerHalf", B, LONG, 1, 13, 13},
    {"BlackUserLongTwelve", B, LONG, 12, 24, 24},
    {"BlackUserLongOff", B, LONG, 0, 26, 27},
    {"NoColourCountsAsWhite", 0, INT, 25, 25, 0},
};
// clang-format on

class BoardIndexMappingTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(BoardIndexMappingTest, PutsEachColourWhereTheUserSeesIt) {
    const MapCase& c = GetParam();
    EXPECT_EQ(DataStringParser::mapBoardIndex(c.index, W, c.user, c.type), c.whiteGoesTo);
    EXPECT_EQ(DataStringParser::mapBoardIndex(c.index, B, c.user, c.type), c.blackGoesTo);
    // Both colours use the same index but different counts, 3 white and 2 black, so the decoded
    // layout shows which colour went where.
    const QString text = QString("W-%1:3/B-%1:2").arg(c.index);
    const auto layout = DataStringParser::decodeBoardAlignment(text, c.user, c.type);
    ASSERT_TRUE(layout);
    // Points send both colours to one place, where only the last item read is left; bars and trays
    // keep them apart.
    if (c.whiteGoesTo != c.blackGoesTo) {
        EXPECT_EQ((*layout)[c.whiteGoesTo], (bg::PlaceContent{3, W}));
        EXPECT_EQ((*layout)[c.blackGoesTo], (bg::PlaceContent{2, B}));
    } else {
        EXPECT_EQ((*layout)[c.whiteGoesTo], (bg::PlaceContent{2, B}));  // the later item wins
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BoardIndexMappingTest, ::testing::ValuesIn(kMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The points of a board string and of a received move token land on the same place, and the
// points map one to one, for both user colours in every numbering.
TEST(BoardIndexMappingTest, BoardAndMoveStringsAgreeOnEveryPoint) {
    for (unsigned user : {W, B}) {
        for (unsigned type : {GEO, INT, LONG}) {
            std::set<int> seen;
            for (int i = 1; i <= 24; ++i) {
                // Either colour would do, as the points, unlike bar and tray, don't depend on the
                // checker's colour.
                const int local = DataStringParser::mapBoardIndex(i, B, user, type);
                seen.insert(local);
                // The token starts and ends on the same point, so the one decoded step shows where
                // that point lies for a move.
                const auto moves =
                    DataStringParser::decodeActions(QString("%1/%1").arg(i), user, type, false);
                ASSERT_EQ(moves.size(), 1u);
                EXPECT_EQ(moves[0].startingIndex, local)
                    << "user " << user << " type " << type << " point " << i;
            }
            // 24 different values with 1 as the least and 24 as the greatest leave no gap, so the
            // mapping is one to one.
            EXPECT_EQ(seen.size(), 24u);
            EXPECT_EQ(*seen.begin(), 1);
            EXPECT_EQ(*seen.rbegin(), 24);
        }
    }
}

struct DecodeCase {
    const char* name;
    // Colour and variant choose the local numbering. For a black user in LONG, "W-24:15/B-12:15"
    // puts white on 24 - 12 = 12 and black on 12 + 12 = 24.
    unsigned user;
    unsigned type;
    // Each colour's part lists index:count items. The results are written count:colour, with 1 for
    // white and 2 for black, so "W-6:2" becomes "2:1" on place 6.
    const char* text;
    std::map<int, QString> expected;  // every other place "0:0"
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const DecodeCase kDecodeCases[] = {
    {"EmptyBoardWhite", W, INT, "W-/B-", {}},
    {"EmptyBoardBlackLong", B, LONG, "W-/B-", {}},
    {"WhiteUserTrayAndBar", W, INT, "W-0:15/B-25:1", {{27, "15:1"}, {0, "1:2"}}},
    {"BlackUserTrayAndBar", B, INT, "W-0:15/B-25:1", {{26, "15:1"}, {25, "1:2"}}},
    {"BlackUserLongHeads", B, LONG, "W-24:15/B-12:15", {{12, "15:1"}, {24, "15:2"}}},
    {"BlackPartFirstLaterItemWins", W, INT, "B-6:2/W-6:1", {{6, "1:1"}}},
    {"ZeroCountsIgnored", W, GEO, "W-6:0,8:3,/B-", {{8, "3:1"}}},
    {"StartingPosition", W, INT, "W-24:2,13:5,8:3,6:5/B-1:2,12:5,17:3,19:5",
     {{24, "2:1"}, {13, "5:1"}, {8, "3:1"}, {6, "5:1"}, {1, "2:2"}, {12, "5:2"}, {17, "3:2"}, {19, "5:2"}}},
    {"StartingPositionForBlack", B, INT, "W-24:2,13:5,8:3,6:5/B-1:2,12:5,17:3,19:5",
     {{1, "2:1"}, {12, "5:1"}, {17, "3:1"}, {19, "5:1"}, {24, "2:2"}, {13, "5:2"}, {8, "3:2"}, {6, "5:2"}}},
    {"UnreadableIndexReadsZero", W, INT, "W-x:3/B-", {{27, "3:1"}}},
    {"UnreadableCountSkipsItem", W, INT, "W-5:x,6:2/B-", {{6, "2:1"}}},
    {"ThirdPartIgnored", W, INT, "W-6:1/B-7:1/W-9:9", {{6, "1:1"}, {7, "1:2"}}},
};
// clang-format on

class BoardAlignmentDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BoardAlignmentDecodeTest, DecodesIntoLocalNumbering) {
    const DecodeCase& c = GetParam();
    const auto layout = DataStringParser::decodeBoardAlignment(c.text, c.user, c.type);
    ASSERT_TRUE(layout);
    const QStringList texts = bg::toPositionTexts(*layout);
    ASSERT_EQ(texts.size(), 28);
    // All 28 places are compared, the 24 points with both bars and both trays, so a checker on a
    // place the case doesn't name fails as well.
    for (int i = 0; i < 28; ++i) {
        const auto it = c.expected.find(i);
        EXPECT_EQ(texts[i], it == c.expected.end() ? QString("0:0") : it->second) << "place " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Strings, BoardAlignmentDecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DataStringParserTest : public ::testing::Test {
protected:
    // The facade is emptied first, so that no mediator of an earlier test remains. The view's
    // callback writes into the diagnostics list, which puts a restore in sequence with the reports
    // around it.
    void SetUp() override {
        platform::Facade::getInstance().reset();
        view = std::make_shared<FakeBoardView>(turn.board, [this] { diagnostics.lines << "view restored"; });
        platform::Facade::getInstance().registerMediator(view);
        DataStringParser::instance().setContext(view.get());
    }
    void TearDown() override {
        // The parser instance outlives the fixture, so it must let go of the view before the view
        // is destroyed.
        DataStringParser::instance().setContext(nullptr);
        platform::Facade::getInstance().reset();
    }

    RecordingDiagnostics diagnostics;
    FakeTurnState turn;
    std::shared_ptr<FakeBoardView> view;
};

// Each text has to be refused by decoding and by comparing, and the restoring call has to report
// it in one line and change nothing.
TEST_F(DataStringParserTest, UnusableBoardStringsKeepTheBoardAndSendOneLine) {
    const char* unusable[] = {
        "",                             // no separator
        "W-6:2,B-1:2",                  // no separator
        "W-26:1/B-",                    // index beyond the bar
        "W--1:1/B-",                    // negative index
        "W-6:16/B-",                    // count beyond 15
        "W-6:-2/B-",                    // negative count
        "W-6:99999999999999999999/B-",  // count that fits no integer
        "W-6:10,7:10/B-",               // 20 white checkers
    };
    // Two white checkers on 6 give the view something to lose; the end of the test finds them
    // still there.
    setBoard(view->shown, {{6, 2, W}});
    for (const char* text : unusable) {
        diagnostics.lines.clear();
        EXPECT_FALSE(DataStringParser::instance().docomposeBoardAlignmentString(text)) << text;
        EXPECT_FALSE(DataStringParser::instance().compareBoardAlignment(text)) << text;
        // Cleared again, so that the single line counted below comes from the restoring call
        // alone.
        diagnostics.lines.clear();
        DataStringParser::instance().compareBoardAlignmentAndRestore(text);
        ASSERT_EQ(diagnostics.lines.size(), 1) << text;
        EXPECT_TRUE(diagnostics.lines[0].startsWith("message Unusable board alignment string")) << text;
    }
    EXPECT_TRUE(view->restored.empty());
    EXPECT_EQ(view->shown.getCheckerPlaceOn(6).numCheckers(), 2);
    // An overlong text is refused even though it has its separator.
    EXPECT_FALSE(DataStringParser::instance().docomposeBoardAlignmentString(QString(2000, 'W') + "/B-"));
}

// Starts from a match, then changes one thing at a time: the count on 24, the colour on place 1,
// and a black checker borne off while the points stay equal.
TEST_F(DataStringParserTest, ComparesCountAndTopColourOfEveryPlace) {
    setBoard(view->shown, {{24, 2, W}, {1, 2, B}});
    EXPECT_TRUE(DataStringParser::instance().compareBoardAlignment("W-24:2/B-1:2"));
    EXPECT_FALSE(DataStringParser::instance().compareBoardAlignment("W-24:3/B-1:2"));
    EXPECT_FALSE(DataStringParser::instance().compareBoardAlignment("W-24:2,1:2/B-"));
    EXPECT_FALSE(DataStringParser::instance().compareBoardAlignment("W-24:2/B-1:2,0:1"));
}

// A matching board must cause neither a restore nor a report. A differing one is reported before
// and after the view is restored, and the fake turn's board must end up with the new position too.
TEST_F(DataStringParserTest, RestoreRepairsADifferingBoardBetweenTwoBoardReports) {
    setBoard(view->shown, {{24, 2, W}});
    setBoard(turn.board, {{24, 2, W}});
    DataStringParser::instance().compareBoardAlignmentAndRestore("W-24:2/B-");
    EXPECT_TRUE(view->restored.empty());
    EXPECT_TRUE(diagnostics.lines.isEmpty());

    DataStringParser::instance().compareBoardAlignmentAndRestore("W-23:1,24:1/B-12:1");
    // The middle line comes from the view's callback, which proves that one report precedes the
    // restore and the other follows it.
    EXPECT_EQ(diagnostics.lines, (QStringList{"board reset", "view restored", "board reset"}));
    ASSERT_EQ(view->restored.size(), 1u);
    // The restored texts are indexed by local place, so [23] is point 23 with one white checker.
    EXPECT_EQ(view->restored[0][23], "1:1");
    EXPECT_EQ(view->restored[0][12], "1:2");
    EXPECT_EQ(turn.board.getCheckerPlaceOn(24).numCheckers(), 1);
    EXPECT_EQ(turn.board.getCheckerPlaceOn(12).color(), B);
}

// The view's colour and type change after setContext, and the parser must notice. The same string
// puts White's 15 checkers on place 12 for a black user in LONG and on 24 once the user is white.
TEST_F(DataStringParserTest, DecodingUsesTheContextAsItStandsAtTheCall) {
    view->color = B;
    view->type = LONG;
    const auto texts = DataStringParser::instance().docomposeBoardAlignmentString("W-24:15/B-12:15");
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[12], "15:1");
    view->color = W;
    EXPECT_EQ((*DataStringParser::instance().docomposeBoardAlignmentString("W-24:15/B-12:15"))[24], "15:1");
}

// ----- Received action strings -----

struct ActionCase {
    const char* name;
    unsigned user;
    unsigned type;
    // Only a watcher whose own side is moving sees the moves as own ones: "bar/22 6/off" then
    // gives 25/22 and 6/27 for a white user. In the other cases they are the opponent's and give
    // 0/22 and 6/26.
    bool watching;
    bool currentForViewer;
    // The numbers are turned like those of a board string, so "13/7" for a black user becomes
    // 12/18, or 1/19 in LONG. A hit mark is dropped on either side of the number, and a token that
    // can't be read is skipped without losing those after it.
    const char* text;
    std::vector<DieStep> expected;
};
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const ActionCase kActionCases[] = {
    {"WhiteBarAndHit", W, INT, false, false, "bar/22 13/7*", {{0, 22}, {13, 7}}},
    {"BlackInternational", B, INT, false, false, "bar/22 13/7*", {{0, 3}, {12, 18}}},
    {"BlackGeorgianOff", B, GEO, false, false, "6/off", {{19, 26}}},
    {"BlackLongOff", B, LONG, false, false, "6/off", {{18, 26}}},
    {"WhiteLongOff", W, LONG, false, false, "18/off 24/13", {{18, 26}, {24, 13}}},
    {"BlackLongAcross", B, LONG, false, false, "13/7 24/18", {{1, 19}, {12, 6}}},
    {"EmptyText", W, INT, false, false, "", {}},
    {"WatcherOwnSideWhite", W, INT, true, true, "bar/22 6/off", {{25, 22}, {6, 27}}},
    {"WatcherOwnSideBlack", B, INT, true, true, "bar/22 6/off", {{25, 3}, {19, 27}}},
    {"WatcherOtherSide", W, INT, true, false, "bar/22 6/off", {{0, 22}, {6, 26}}},
    {"PlayerIgnoresViewerSide", W, INT, false, true, "bar/22 6/off", {{0, 22}, {6, 26}}},
    {"HitMarkBeforeNumber", W, INT, false, false, "8/*5", {{8, 5}}},
    {"BadTokensSkipped", W, INT, false, false, " 13/7  x/5 13 /4 13/8/2 30/4 8/50 bar/off* 8/5 ", {{13, 7}, {8, 5}}},
};
// clang-format on

class ActionStringDecodeTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionStringDecodeTest, DecodesMovesIntoLocalNumbering) {
    const ActionCase& c = GetParam();
    // The viewer's side counts only while watching; a player's received moves are decoded as the
    // opponent's even with that flag set.
    EXPECT_EQ(DataStringParser::decodeActions(c.text, c.user, c.type, c.watching && c.currentForViewer),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Tokens, ActionStringDecodeTest, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through the instance, which has to combine the two flags itself; the table above hands over
// the finished result.
TEST_F(DataStringParserTest, ReceivedMovesFollowTheWatchingContext) {
    view->watching = true;
    view->currentForViewer = true;
    EXPECT_EQ(DataStringParser::instance().decomposeActionString("bar/22 6/off"),
              (std::vector<DieStep>{{25, 22}, {6, 27}}));
    view->watching = false;
    EXPECT_EQ(DataStringParser::instance().decomposeActionString("bar/22 6/off"),
              (std::vector<DieStep>{{0, 22}, {6, 26}}));
}

// ----- The sent Moves text -----

struct ComposeCase {
    std::string name;
    unsigned user;
    unsigned type;
    // The board already shows the position after the moves, so the path of a move has to be worked
    // out from its record and the dice.
    std::vector<Stack> finalBoard;  // the user's checkers in local numbering, after the turn
    int die1;
    int die2;
    // Before stepsLeft here, in the order that roll takes them, unlike the rows of the shortcut
    // move tests.
    int initialSteps;
    int stepsLeft;
    // One record may cover several die steps: 13 to 5 in two steps with 5 and 3 is sent as "13/8
    // 8/5 ".
    std::vector<bg::MoveRecord> moves;
    // A space follows each token, the last one included.
    const char* expected;
};
void PrintTo(const ComposeCase& c, std::ostream* os) {
    *os << c.name;
}

// Fills only what these cases need: the local start and end, where an end of 0 bears the checker
// off, and the number of die steps covered. The other fields stay false or empty.
bg::MoveRecord rec(int from, int to, int steps) {
    return bg::MoveRecord{from, to, steps, false, {}, {}};
}

// Builds the table in code, because the same turns must hold for both colours and the three
// variants. Six cases for each of the 6 pairs and one more for the 4 pairs without LONG make 40.
std::vector<ComposeCase> composeCases() {
    std::vector<ComposeCase> cases;
    for (unsigned user : {W, B}) {
        const unsigned opp = user == W ? B : W;
        for (unsigned type : {GEO, INT, LONG}) {
            const std::string tag =
                std::string(user == W ? "White" : "Black") + (type == GEO   ? "Georgian"
                                                              : type == INT ? "International"
                                                                            : "Long");
            // Adds colour and variant to the name, since the test names within a suite must
            // differ.
            auto name = [&](const char* what) { return what + tag; };
            // 13 - 5 = 8 is free, so the larger die goes first; the opponents on 20 lie off the
            // path.
            cases.push_back({name("SumFiveFirst"),
                             user,
                             type,
                             {{5, 1, user}, {20, 2, opp}},
                             5,
                             3,
                             2,
                             0,
                             {rec(13, 5, 2)},
                             "13/8 8/5 "});
            // Long blocks on any opposing checker, the others on two.
            cases.push_back({name("SumFiveBlocked"),
                             user,
                             type,
                             {{5, 1, user}, {8, 2, opp}},
                             5,
                             3,
                             2,
                             0,
                             {rec(13, 5, 2)},
                             "13/10 10/5 "});
            // Two records of one step each stay two tokens in the order they were made, with
            // nothing to cut.
            cases.push_back({name("TwoSingleDice"),
                             user,
                             type,
                             {{8, 1, user}, {10, 1, user}},
                             5,
                             3,
                             2,
                             0,
                             {rec(13, 8, 1), rec(13, 10, 1)},
                             "13/8 13/10 "});
            // Bearing off is written 0, but 25 for a black user outside LONG. The tray on place 27
            // holds the other 14 checkers and the last one has moved from 2 to 1.
            cases.push_back({name("BearOffFrom3"),
                             user,
                             type,
                             {{1, 1, user}, {27, 14, user}},
                             3,
                             1,
                             2,
                             0,
                             {rec(3, 0, 1), rec(2, 1, 1)},
                             type == LONG || user == W ? "3/0 2/1 " : "3/25 2/1 "});
            // With no move recorded the text is empty, though both steps are still open.
            cases.push_back({name("NoMoves"), user, type, {{13, 2, user}}, 5, 3, 2, 2, {}, ""});
            // Left out for LONG, where checkers are not hit and so none enters from the bar.
            if (type != LONG) {
                // The user's bar is place 25 locally and is sent as 25 for White but as 0 for
                // Black, while the points keep their local numbers.
                cases.push_back({name("DoubleFromBarThenSix"),
                                 user,
                                 type,
                                 {{20, 1, user}, {1, 1, user}},
                                 5,
                                 5,
                                 4,
                                 2,
                                 {rec(25, 20, 1), rec(6, 1, 1)},
                                 user == W ? "25/20 6/1 " : "0/20 6/1 "});
            }
            // Two of four steps open when sent: the three-step record still names all its steps.
            cases.push_back({name("DoubleSentEarly"),
                             user,
                             type,
                             {{15, 1, user}, {27, 14, user}},
                             3,
                             3,
                             4,
                             1,
                             {rec(24, 15, 3)},
                             "24/21 21/18 18/15 "});
        }
    }
    return cases;
}

class ComposeActionStringTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeActionStringTest, SendsOneTokenPerDieStep) {
    const ComposeCase& c = GetParam();
    platform::Facade::getInstance().reset();
    FakeTurnState turn;
    turn.roll(c.die1, c.die2, c.initialSteps, c.stepsLeft);
    // No steps left means that both dice are used up, so the flags are set to agree with the
    // count.
    turn.die1Played = turn.die2Played = c.stepsLeft == 0;
    turn.color = c.user;
    turn.moves = c.moves;
    setBoard(turn.board, c.finalBoard);
    FakeBoardView context(turn.board);
    context.color = c.user;
    context.type = c.type;
    DataStringParser::instance().setContext(&context);
    // The variant goes in twice: through the context and as the global current rule, which an
    // earlier case may have left at another value.
    RuleEnum::setCurrentRule(c.type);

    EXPECT_EQ(DataStringParser::instance().composeActionString(), c.expected);
    // The context is a local of this test and must not stay registered in the shared parser once
    // it ends.
    DataStringParser::instance().setContext(nullptr);
}

INSTANTIATE_TEST_SUITE_P(UsersAndVariants, ComposeActionStringTest, ::testing::ValuesIn(composeCases()),
                         [](const auto& info) { return info.param.name; });

// Both bars, 25 and 0, give one number, and so do both trays, 27 and 26. White writes 25 for the
// bar and 0 for off; Black writes 0 for the bar, and 25 for off except in LONG, where it is 0 too.
TEST(ComposeActionStringTest, EncodesBarsAndTraysByColourAndVariant) {
    const std::vector<DieStep> steps = {{25, 20}, {0, 22}, {3, 27}, {2, 26}};
    EXPECT_EQ(DataStringParser::encodeSteps(steps, W, INT), "25/20 25/22 3/0 2/0 ");
    EXPECT_EQ(DataStringParser::encodeSteps(steps, B, GEO), "0/20 0/22 3/25 2/25 ");
    EXPECT_EQ(DataStringParser::encodeSteps(steps, W, LONG), "25/20 25/22 3/0 2/0 ");
    EXPECT_EQ(DataStringParser::encodeSteps(steps, B, LONG), "0/20 0/22 3/0 2/0 ");
}

}  // namespace
