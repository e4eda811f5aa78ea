/*
 * Checks how the tournament controller sorts incoming tournaments into the model's big, small and
 * sit-and-go lists, and which notifications each change posts. A test feeds JSON rows to the
 * controller singleton, then reads the lists from the model registered on the bus and the message
 * names and bodies from the recorder. The bus is shared by the whole process, so the fixture
 * resets it around each test and registers a new model before the controller is used. Tests that
 * look at a single step clear the recorder first, so the expected names cover that step alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/controller/ControllerOfTournaments.h"
#include "games/domino_lobby/controller/RowBodies.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "platform/bus/Facade.h"
#include "support/NotificationRecorder.h"

namespace {

using namespace domlobby;
using testing_support::NotificationRecorder;

// Builds a row in the form the controller parses. The id goes in as text, so tournament(3, ...)
// carries "3", while the parsed row's "id" is read back as an integer by ids().
link::Json tournament(int id, const std::string& status, const std::string& start,
                      const std::string& type = "Regular") {
    return {{"TournamentId", std::to_string(id)}, {"Type", type}, {"Status", status}, {"StartDate", start}};
}

// Reduces parsed rows to their ids in list order, so one comparison checks both which rows are
// present and how they are sorted.
std::vector<int> ids(const std::vector<link::Json>& rows) {
    std::vector<int> out;
    for (const link::Json& row : rows) out.push_back(CellRows::integer(CellRows::member(row, "id")));
    return out;
}

class DomLobbyTournamentRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because registrations left on the shared bus would otherwise meet
        // the new model and recorder.
        bus().reset();
        model = std::make_shared<ModelOfLobby>();
        bus().registerProxy(model);
        // The names() checks cover just the notifications listed here. A new message from the
        // controller goes unnoticed by these tests until its name is added.
        recorder = NotificationRecorder::listen(
            {Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED, Notifications::EVENT_REMOVE_TOURNAMENT_ROW,
             Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
             Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW_SMALL,
             Notifications::EVENT_REMOVE_TOURNAMENT_ROW_SMALL,
             Notifications::EVENT_ADD_INVALIDATED_TOUR_TO_SMALL, Notifications::ACTION_TOGGLE_BUTTONS_TO,
             Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE,
             Notifications::EVENT_NEW_SAG_TABLES_RECIEVED, Notifications::EVENT_REMOVE_SAG_ROW,
             Notifications::EVENT_INVALIDATE_SAG_ROW});
    }
    void TearDown() override { bus().reset(); }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }
    static kit::ControllerOfTournaments& controller() { return ControllerOfTournaments::instance(); }

    std::shared_ptr<ModelOfLobby> model;
    std::shared_ptr<NotificationRecorder> recorder;
};

TEST_F(DomLobbyTournamentRowsTest, ListSortsByStartDateAndSplitsByKind) {
    controller().parseTournaments(link::Json::array({
        tournament(1, "Active", "2026-01-02"),
        tournament(2, "Announced", "2026-03-01", "SitAndGo"),
        tournament(3, "RegistrationFinished", "2026-02-10"),
        tournament(4, "RegistrationOpened", "2026-02-09"),
    }));
    // Dates sort newest first: 2026-02-10 (3), 2026-02-09 (4), 2026-01-02 (1). Row 2 has the
    // latest date but is a sit-and-go, so it is left out.
    EXPECT_EQ(ids(model->tournamentRowsBig), (std::vector<int>{3, 4, 1}));
    // A sit-and-go tournament open for registration is in the small list and never in the big.
    EXPECT_EQ(ids(model->tournamentRowsSmall), (std::vector<int>{2, 4}));
    EXPECT_EQ(ids(model->sagRows), (std::vector<int>{2}));
    // The sit-and-go list is posted before the big list, and the comparison fixes that order.
    EXPECT_EQ(recorder->names(), (QStringList{Notifications::EVENT_NEW_SAG_TABLES_RECIEVED,
                                              Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED}));
    EXPECT_EQ(model->tournamentRowsBig[0]["Name"].is_null(), true);
    // The status cell carries the tournament id next to its value, and keeps it as the text that
    // came in, so the match is with "3" and not the number 3.
    EXPECT_EQ(model->tournamentRowsBig[0]["Status"]["tableId"], "3");
}

TEST_F(DomLobbyTournamentRowsTest, SitAndGoStatesSortAsTextDescending) {
    const char* states[] = {"Active",
                            "Announced",
                            "Canceled",
                            "Failed",
                            "Finished",
                            "RegistrationFinished",
                            "RegistrationOpened"};
    link::Json list = link::Json::array();
    int id = 1;
    // Every row gets the same start date "d", so the date cannot decide the order and the status
    // text has to. The states go in alphabetically and must come out exactly reversed.
    for (const char* state : states) list.push_back(tournament(id++, state, "d", "SitAndGo"));
    controller().parseTournaments(list);
    QStringList order;
    for (const link::Json& row : model->sagRows) order << CellRows::text(CellRows::value(row, "Status"));
    EXPECT_EQ(order, (QStringList{"RegistrationOpened", "RegistrationFinished", "Finished", "Failed",
                                  "Canceled", "Announced", "Active"}));
    EXPECT_TRUE(model->tournamentRowsBig.empty());
}

TEST_F(DomLobbyTournamentRowsTest, AddedRowsJoinTheirListsSorted) {
    controller().parseTournaments(link::Json::array({tournament(1, "Announced", "b")}));
    recorder->received.clear();
    controller().addRows(link::Json::array({tournament(2, "Announced", "c"), tournament(3, "Active", "a"),
                                            tournament(4, "Announced", "d", "SitAndGo")}));
    // Old and new rows are sorted together by date: c (2), b (1), a (3). The new rows are not
    // simply appended.
    EXPECT_EQ(ids(model->tournamentRowsBig), (std::vector<int>{2, 1, 3}));
    // Dates d, c, b give 4, 2, 1. Row 3 is missing because an Active tournament does not belong in
    // the small list, while the sit-and-go row 4 does as long as it is Announced.
    EXPECT_EQ(ids(model->tournamentRowsSmall), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(ids(model->sagRows), (std::vector<int>{4}));
    EXPECT_EQ(recorder->names().last(), Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED);
}

TEST_F(DomLobbyTournamentRowsTest, StateChangesMoveRowsAndToggleButtons) {
    // RegistrationOpened puts row 5 in both the big and the small list, which is the starting
    // point for the moves below.
    controller().parseTournaments(link::Json::array({tournament(5, "RegistrationOpened", "a")}));
    recorder->received.clear();

    // Registration closes: the row leaves the small list and the register button goes.
    controller().invalidateRow(tournament(5, "RegistrationFinished", "a"));
    EXPECT_EQ(recorder->names(), (QStringList{Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
                                              Notifications::EVENT_REMOVE_TOURNAMENT_ROW_SMALL,
                                              Notifications::ACTION_TOGGLE_BUTTONS_TO}));
    // The index given to body() is the position in names() above: 1 is the small-list removal,
    // whose body is the bare id, and 2 is the button toggle with its ToggleBody.
    EXPECT_EQ(recorder->body<int>(1), 5);
    EXPECT_EQ(recorder->body<ToggleBody>(2).tournamentId, 5);
    EXPECT_FALSE(recorder->body<ToggleBody>(2).visible);
    EXPECT_TRUE(model->tournamentRowsSmall.empty());
    EXPECT_EQ(model->tournamentRowsBig[0]["Status"]["value"], "RegistrationFinished");

    // The tournament starts: the refresh button shows.
    recorder->received.clear();
    controller().invalidateRow(tournament(5, "Active", "a"));
    // The row has already left the small list, so no small-list message is posted this time, and
    // the refresh toggle takes index 2.
    EXPECT_EQ(recorder->names(), (QStringList{Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
                                              Notifications::ACTION_TOGGLE_BUTTONS_TO,
                                              Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE}));
    EXPECT_TRUE(recorder->body<ToggleBody>(2).visible);

    recorder->received.clear();
    controller().invalidateRow(tournament(5, "Finished", "a"));
    EXPECT_FALSE(recorder->body<ToggleBody>(2).visible);
}

TEST_F(DomLobbyTournamentRowsTest, ReopenedRowJoinsTheSmallList) {
    // An Active row starts in the big list only, so the change to Announced has to add it to the
    // small one.
    controller().parseTournaments(link::Json::array({tournament(5, "Active", "a")}));
    recorder->received.clear();
    controller().invalidateRow(tournament(5, "Announced", "a"));
    EXPECT_EQ(recorder->names(), (QStringList{Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
                                              Notifications::EVENT_ADD_INVALIDATED_TOUR_TO_SMALL,
                                              Notifications::ACTION_TOGGLE_BUTTONS_TO}));
    // The row is sent inside a vector, even though there is just one, so a listener must read a
    // list here.
    EXPECT_EQ(ids(recorder->body<std::vector<link::Json>>(1)), (std::vector<int>{5}));
    EXPECT_EQ(ids(model->tournamentRowsSmall), (std::vector<int>{5}));

    recorder->received.clear();
    // Announced and RegistrationOpened both belong in the small list. The row is therefore updated
    // in place in both lists, and no button toggle follows.
    controller().invalidateRow(tournament(5, "RegistrationOpened", "a"));
    EXPECT_EQ(recorder->names(), (QStringList{Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
                                              Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW_SMALL}));
}

TEST_F(DomLobbyTournamentRowsTest, SitAndGoRowsChangeAndGo) {
    controller().parseTournaments(
        link::Json::array({tournament(7, "Announced", "a", "SitAndGo"), tournament(8, "Active", "b")}));
    recorder->received.clear();
    controller().invalidateRow(tournament(7, "Active", "a", "SitAndGo"));
    // Only the first name is compared: row 7 was Announced, so its change to Active concerns the
    // small list as well as the sit-and-go list.
    EXPECT_EQ(recorder->names().first(), Notifications::EVENT_INVALIDATE_SAG_ROW);
    EXPECT_EQ(model->sagRows[0]["Status"]["value"], "Active");

    recorder->received.clear();
    controller().removeTournament(8);
    // Row 8 is regular and Active, so it sits in the big list alone and its removal posts a single
    // message.
    EXPECT_EQ(recorder->names(), QStringList{Notifications::EVENT_REMOVE_TOURNAMENT_ROW});
    recorder->received.clear();
    controller().removeTournament(7);
    EXPECT_EQ(recorder->names(), QStringList{Notifications::EVENT_REMOVE_SAG_ROW});
    EXPECT_TRUE(model->sagRows.empty());
    EXPECT_TRUE(model->tournamentRowsBig.empty());
    recorder->received.clear();
    // An id found in no list is ignored without a notification.
    controller().removeTournament(99);
    EXPECT_TRUE(recorder->received.empty());
}

TEST_F(DomLobbyTournamentRowsTest, RemovedOpenTournamentLeavesBothLists) {
    controller().parseTournaments(link::Json::array({tournament(3, "Announced", "a")}));
    recorder->received.clear();
    controller().removeTournament(3);
    // An Announced regular row is in two lists, so one removal posts two messages, the big list's
    // first.
    EXPECT_EQ(recorder->names(), (QStringList{Notifications::EVENT_REMOVE_TOURNAMENT_ROW,
                                              Notifications::EVENT_REMOVE_TOURNAMENT_ROW_SMALL}));
    EXPECT_TRUE(model->tournamentRowsSmall.empty());
}

TEST_F(DomLobbyTournamentRowsTest, AbsentListsCountAsEmpty) {
    EXPECT_TRUE(controller().parseTournamentRows(link::Json()).empty());
    EXPECT_TRUE(controller().parseTournamentRowsSmall(link::Json()).empty());
    EXPECT_TRUE(controller().parseSaGRows(link::Json()).empty());
    // A row is put in by hand so that the emptying can be seen. A null reply replaces the old list
    // with an empty one instead of leaving it alone.
    model->tournamentRowsBig = {link::Json{{"id", 1}}};
    controller().parseTournaments(link::Json());
    EXPECT_TRUE(model->tournamentRowsBig.empty());
    // Neither call has an expectation after it. The test passes when a null row and a plain string
    // are both taken without throwing.
    controller().invalidateRow(link::Json());
    controller().invalidateRow(link::Json("junk"));
}

}  // namespace
