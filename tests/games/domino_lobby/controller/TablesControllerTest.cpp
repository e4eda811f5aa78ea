/*
 * Checks that the tables controller turns the server's game history and the player's own tables
 * into grid rows, stores them in the lobby model and asks for the matching popup. The rows are
 * read back through the LobbyModel singleton, and the popup requests through a recorder on the
 * shared bus. The bus is reset around each test, and the model is created before the recorder
 * starts to listen.
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/controller/TablesController.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/LobbyModel.h"
#include "platform/bus/Facade.h"
#include "support/NotificationRecorder.h"

namespace {

using namespace domlobby;
using testing_support::NotificationRecorder;

class DomLobbyTablesControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Facade::getInstance().reset();
        LobbyModel::instance();  // announces its filter before the recorder listens
        recorder = NotificationRecorder::listen(
            {Notifications::ACTION_OPEN_HISTORY_POPUP, Notifications::ACTION_OPEN_ACTIVE_TABLES_POPUP});
    }
    void TearDown() override { platform::Facade::getInstance().reset(); }

    std::shared_ptr<NotificationRecorder> recorder;
};

TEST_F(DomLobbyTablesControllerTest, HistoryAndActiveTablesAreWrappedInServerOrder) {
    // MatchId 2 comes before 1 on purpose: the rows must keep the order they arrive in, so sorting
    // by id would fail the test.
    TablesController::instance().parseGamesHistory(
        link::Json::array({{{"MatchId", 2}, {"IsWon", true}}, {{"MatchId", 1}, {"IsWon", false}}}));
    TablesController::instance().parseMyTable(
        link::Json::array({{{"PlayerOne", "ann"}, {"RowInfo", {{"TableId", 4}, {"Name", "n"}}}}}));
    ASSERT_EQ(recorder->names(), (QStringList{Notifications::ACTION_OPEN_HISTORY_POPUP,
                                              Notifications::ACTION_OPEN_ACTIVE_TABLES_POPUP}));
    const auto& history = LobbyModel::instance().gamesHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0]["id"], 2);
    // The row's "id" comes from MatchId, and the IsWon cell holds the whole match record, not just
    // the flag.
    EXPECT_EQ(history[1]["IsWon"]["MatchId"], 1);
    const auto& mine = LobbyModel::instance().myTables();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["TableId"]["Name"], "n");
    // The id is taken from the TableId nested in RowInfo, here 4, since the outer record has none.
    EXPECT_EQ(mine[0]["id"], 4);
}

TEST_F(DomLobbyTablesControllerTest, AbsentListsChangeNothing) {
    TablesController::instance().parseGamesHistory(link::Json::array({{{"MatchId", 9}}}));
    recorder->received.clear();
    // A null reply and a plain string are not lists. The stored match 9 stays and no popup opens,
    // so a bad reply cannot wipe what is shown.
    TablesController::instance().parseGamesHistory(link::Json());
    TablesController::instance().parseMyTable(link::Json("x"));
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_EQ(LobbyModel::instance().gamesHistory().size(), 1u);
}

}  // namespace
