/*
 * Checks how board and move texts are converted between the server's numbering and the places one
 * side sees, with the parser singleton reading colour, variant and position through the attached
 * context. A ContextTable attaches that context, takes a position, and is then decoded, sent,
 * compared or replayed. Replays enter through CommunicationManager and move forward when the
 * table's clock is advanced, while a recorder on the bus shows whether a board repair was
 * requested. Parser and Config are process-wide, so only one table may be attached at a time.
 */
#include <gtest/gtest.h>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/controller/CommunicationManager.h"
#include "games/backgammon_game/enums/Status.h"
#include "games/backgammon_game/model/BoardStringContext.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/support/BoardTable.h"

// The module's codec context read from the models: boards, replays and sent texts for a black
// user in every variant and for a watcher.
namespace {

using bg::DataStringParser;
using namespace bgtest;

// Labels a looped case in failure output; a number other than 1 or 2 is shown as Long.
const char* variantName(unsigned type) {
    return type == 1 ? "Georgian" : type == 2 ? "International" : "Long";
}

// A table with the real context attached and a recorder of the board repairs.
class ContextTable : public BoardTable {
public:
    // The base table is built before the status is set. The parser receives a plain pointer to the
    // context member, which already exists when this body runs.
    ContextTable(unsigned gameType, unsigned userColor, int status = bg::Status::JOIN)
        : BoardTable(gameType, userColor) {
        bg::Config::instance().status = status;
        DataStringParser::instance().setContext(&context);
        restores = std::make_shared<RecordingMediator>("restores", QStringList{bg::notes::RESTORE_BOARD_STATE});
        bus().registerMediator(restores);
    }
    // This body runs before the members are destroyed, so the parser lets go of the context while
    // it still exists; otherwise the singleton would keep a dangling pointer. Status returns to
    // JOIN because Config outlives the table as well.
    ~ContextTable() {
        DataStringParser::instance().setContext(nullptr);
        bg::Config::instance().status = bg::Status::JOIN;
    }

    bg::BoardStringContext context;
    std::shared_ptr<RecordingMediator> restores;
};

TEST(BoardStringContextTest, BlackUsersBoardIsDecodedFromTheirSide) {
    struct Case {
        unsigned type;
        const char* text;
        std::vector<std::pair<int, const char*>> places;
    };
    // Decoded places read count:colour, with 1 for white, 2 for black and 0:0 for empty. In the
    // first two variants W-0:15 lands in the opponent's tray, 26, and B-25:1 on the user's own
    // bar, 25. Long turns the board by half: W-24 becomes place 12 and B-12 becomes place 24.
    const Case cases[] = {
        {1, "W-0:15/B-25:1", {{26, "15:1"}, {25, "1:2"}, {27, "0:0"}, {0, "0:0"}}},
        {2, "W-0:15/B-25:1", {{26, "15:1"}, {25, "1:2"}, {27, "0:0"}, {0, "0:0"}}},
        {3, "W-24:15/B-12:15", {{12, "15:1"}, {24, "15:2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(variantName(c.type));
        ContextTable table(c.type, B);
        const auto position = DataStringParser::instance().docomposeBoardAlignmentString(c.text);
        ASSERT_TRUE(position);
        for (const auto& [place, text] : c.places) EXPECT_EQ(position->at(place), text) << place;
    }
    // The same text for a white user swaps the roles: white's borne-off checkers go to the own
    // tray, 27, and the black checker to the opponent's bar, 0.
    ContextTable white(2, W);
    const auto position = DataStringParser::instance().docomposeBoardAlignmentString("W-0:15/B-25:1");
    ASSERT_TRUE(position);
    EXPECT_EQ(position->at(27), "15:1");
    EXPECT_EQ(position->at(0), "1:2");
}

TEST(BoardStringContextTest, BlackUsersMovesAreSentFromTheirSide) {
    struct Case {
        unsigned type;
        std::vector<Stack> stacks;
        int dice1, dice2, steps;
        std::vector<std::pair<int, int>> moves;
        const char* text;
    };
    // Ordinary points are sent unchanged, but the ends are renumbered in the first two variants:
    // the bar, 25, goes out as 0 and bearing off, 0, as 25. Long sends the bearing-off target as
    // 0. Each move is followed by a space, including the last.
    const Case cases[] = {
        {1, {{25, 1, B}, {6, 2, B}, {13, 2, W}}, 5, 5, 4, {{25, 20}, {6, 1}}, "0/20 6/1 "},
        {2, {{25, 1, B}, {6, 2, B}, {13, 2, W}}, 5, 5, 4, {{25, 20}, {6, 1}}, "0/20 6/1 "},
        {1, {{3, 1, B}, {1, 1, B}, {27, 13, B}, {13, 2, W}}, 3, 1, 2, {{3, 0}}, "3/25 "},
        {2, {{3, 1, B}, {1, 1, B}, {27, 13, B}, {13, 2, W}}, 3, 1, 2, {{3, 0}}, "3/25 "},
        {3, {{3, 1, B}, {1, 1, B}, {27, 13, B}, {20, 2, W}}, 3, 1, 2, {{3, 0}}, "3/0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(variantName(c.type));
        ContextTable table(c.type, B);
        table.setPosition(c.stacks);
        table.roll(c.dice1, c.dice2, c.steps);
        for (const auto& [from, to] : c.moves) table.move(from, to);
        // Stops the case if the table refused a move, since the text comparison would then fail
        // for a misleading reason.
        ASSERT_EQ(table.board->movesForUndo().size(), c.moves.size());
        EXPECT_EQ(DataStringParser::instance().composeActionString(), c.text);
    }
}

TEST(BoardStringContextTest, TheShownBoardIsComparedPlaceByPlace) {
    ContextTable table(2, B);
    // For this user text point n is shown on place 25 - n, so W-24 is place 1 and B-1 is place 24.
    // The two failing texts differ by one point and by one checker count.
    table.setPosition({{24, 2, B}, {1, 2, W}});
    EXPECT_TRUE(DataStringParser::instance().compareBoardAlignment("W-24:2/B-1:2"));
    EXPECT_FALSE(DataStringParser::instance().compareBoardAlignment("W-24:2/B-2:2"));
    EXPECT_FALSE(DataStringParser::instance().compareBoardAlignment("W-24:1/B-1:2"));

    // A board the server agrees with is left alone.
    DataStringParser::instance().compareBoardAlignmentAndRestore("W-24:2/B-1:2");
    EXPECT_TRUE(table.restores->received.empty());
    DataStringParser::instance().compareBoardAlignmentAndRestore("W-24:2/B-2:2");
    EXPECT_EQ(table.restores->received.size(), 1u);
}

// The opponent's moves of a black user's table are replayed from the user's side; the check at
// the end repairs nothing when the board agrees with the server's.
TEST(BoardStringContextTest, ABlackUsersReplayEndsOnTheServersBoard) {
    struct Case {
        unsigned type;
        std::vector<Stack> stacks;
        QStringList boardMoves;
        const char* boardState;
    };
    // In the first two variants 24/18 becomes 1/7 and 13/11 becomes 12/14 by 25 - n. Long shifts
    // by 12 instead, giving 12/6 and 1/23. The suffix c1 is the moving colour, and each board
    // state describes the position after both moves.
    const Case cases[] = {
        {1, {{1, 2, W}, {12, 1, W}, {24, 2, B}}, {"1/7c1", "12/14c1"}, "W-24:1,18:1,11:1/B-1:2"},
        {2, {{1, 2, W}, {12, 1, W}, {24, 2, B}}, {"1/7c1", "12/14c1"}, "W-24:1,18:1,11:1/B-1:2"},
        {3, {{12, 2, W}, {1, 1, W}, {24, 2, B}}, {"12/6c1", "1/23c1"}, "W-24:1,18:1,11:1/B-12:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(variantName(c.type));
        ContextTable table(c.type, B);
        table.setPosition(c.stacks);
        bg::CommunicationManager::instance().newAction(
            link::Json{{"Color", 1}, {"Moves", "24/18 13/11"}, {"BoardState", c.boardState}});
        // One delay per move lets both steps finish, after which the manager must no longer be
        // running.
        table.clock.advance(2 * bg::CommunicationManager::STEP_DELAY_MS);
        EXPECT_FALSE(bg::CommunicationManager::instance().isRunning());
        EXPECT_EQ(table.boardMoves(), c.boardMoves);
        EXPECT_TRUE(table.restores->received.empty()) << "the board agrees with the server's";
    }
}

// A black watcher replaying the side it sees as its own: the bar is 25 and the tray 27.
TEST(BoardStringContextTest, AWatcherReplaysItsOwnSideFromTheBarToItsTray) {
    ContextTable table(2, B, bg::Status::GUEST_JOIN);
    table.setPosition({{25, 1, B}, {19, 1, B}, {1, 2, W}});
    // Colour 2 is the watcher's side, so bar becomes 25 and off becomes 27, while 22 and 6 become
    // 3 and 19. The board state uses 0 for the borne-off checker.
    bg::CommunicationManager::instance().newAction(
        link::Json{{"Color", 2}, {"Moves", "bar/22 6/off"}, {"BoardState", "W-24:2/B-22:1,0:1"}});
    table.clock.advance(2 * bg::CommunicationManager::STEP_DELAY_MS);
    EXPECT_TRUE(table.board->isCurrentForViewer());
    EXPECT_EQ(table.boardMoves(), (QStringList{"25/3c2", "19/27c2"}));
    EXPECT_TRUE(table.restores->received.empty());

    // The other side's move, from the watcher's opponent's bar.
    table.setPosition({{1, 2, W}, {0, 1, W}, {3, 1, B}});
    bg::CommunicationManager::instance().newAction(
        link::Json{{"Color", 1}, {"Moves", "bar/20"}, {"BoardState", "W-24:2,20:1/B-22:1"}});
    table.clock.advance(bg::CommunicationManager::STEP_DELAY_MS);
    // Colour 1 is now moving, so the same word bar means place 0, and point 20 becomes 25 - 20 =
    // 5.
    EXPECT_FALSE(table.board->isCurrentForViewer());
    EXPECT_EQ(table.boardMoves(), QStringList{"0/5c1"});
    EXPECT_TRUE(table.restores->received.empty());
}

}  // namespace
