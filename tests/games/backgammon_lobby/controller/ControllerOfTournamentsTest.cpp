/*
 * Drives the tournament controller with server records and checks two results: the rows the model
 * then holds and the notifications that go out on the bus. Nothing hands the model to the
 * controller, so the fixture registers it on the bus before the first call. Rows come from the
 * list, add, invalidate and remove calls. Most tests start from three held tournaments, make one
 * change, then compare the id order and the recorded names. The bus and the controller are shared
 * instances, so the bus is reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/backgammon_lobby/controller/ControllerOfTournaments.h"
#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "support/NotificationRecorder.h"

namespace {

using bglobby::ControllerOfTournaments;
using bglobby::ModelOfLobby;
using bglobby::Notifications;
using testing_support::NotificationRecorder;

link::Json tournament(const link::Json& id, const std::string& startDate,
                      const std::string& state = "Announced") {
    return {{"TournamentId", id}, {"StartDate", startDate}, {"State", state}};
}

// Reduces rows to their ids so that order and membership can be compared at once. A row without an
// id shows up as -99 instead of throwing, which fails the comparison visibly.
std::vector<int> ids(const std::vector<link::Json>& rows) {
    std::vector<int> out;
    for (const link::Json& row : rows) out.push_back(row.value("id", -99));
    return out;
}

class ControllerOfTournamentsTest : public ::testing::Test {
protected:
    // The order matters: the reset drops whatever an earlier test left on the shared bus, and only
    // then are the new model and the recorder added. The recorder hears only the five names
    // listed, so any other notification would go unnoticed here.
    void SetUp() override {
        bus().reset();
        model = std::make_shared<ModelOfLobby>();
        bus().registerProxy(model);
        recorder =
            NotificationRecorder::listen({Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED,
                                          Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
                                          Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE,
                                          Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE,
                                          Notifications::EVENT_REMOVE_TOURNAMENT_ROW});
    }
    void TearDown() override { bus().reset(); }
    static platform::Facade& bus() { return platform::Facade::getInstance(); }
    static kit::ControllerOfTournaments& controller() { return ControllerOfTournaments::instance(); }

    // Leaves ids 3, 2, 1 in the model, newest start date first, although they are passed as 1, 3,
    // 2. Id 3 is given as text to show that it ends up as a number. The recorder is cleared last,
    // so a test sees only what its own calls send.
    void listThree() {
        controller().parseTournaments(link::Json{tournament(1, "2026-01-02 10:00"),
                                           tournament("3", "2026-03-01 09:00"),
                                           tournament(2, "2026-02-15 18:30")});
        recorder->received.clear();
    }

    std::shared_ptr<ModelOfLobby> model;
    std::shared_ptr<NotificationRecorder> recorder;
};

// Id 9 must be gone after the second list, which shows replacement and not merging. An empty list
// is a valid reply too: it empties the rows and still sends the notification, once.
TEST_F(ControllerOfTournamentsTest, AListReplacesTheHeldOneSortedByStartDateDescending) {
    controller().parseTournaments(link::Json{tournament(9, "2025")});
    listThree();
    EXPECT_EQ(ids(model->tournamentRowsBig()), (std::vector<int>{3, 2, 1}));
    controller().parseTournaments(link::Json::array());
    EXPECT_TRUE(model->tournamentRowsBig().empty());
    EXPECT_EQ(recorder->names(), QStringList({Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED}));
}

TEST_F(ControllerOfTournamentsTest, DatesCompareAsTextsByCharacterCode) {
    // "9" sorts above "10" as text; a missing date is the empty text and goes last.
    controller().parseTournaments(link::Json{tournament(1, "10"), tournament(2, "9"), {{"TournamentId", 3}}});
    EXPECT_EQ(ids(model->tournamentRowsBig()), (std::vector<int>{2, 1, 3}));
}

// February 20 falls between March 1 (id 3) and February 15 (id 2), so id 4 lands second. An
// addition is announced with the same notification as a whole new list.
TEST_F(ControllerOfTournamentsTest, ANewTournamentIsSortedIntoTheList) {
    listThree();
    controller().addRows(link::Json{tournament(4, "2026-02-20 00:00")});
    EXPECT_EQ(ids(model->tournamentRowsBig()), (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(recorder->names(), QStringList({Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED}));
}

TEST_F(ControllerOfTournamentsTest, AChangedTournamentSendsWhatItsStateAsks) {
    // The names are in sending order, because the body checks below use their positions. The
    // visible flag is compared only where the refresh toggle is among the names.
    struct Case {
        const char* state;
        QStringList names;
        bool visible;
    };
    const Case cases[] = {
        {"Active",
         {Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
          Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE,
          Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE},
         true},
        {"Finished",
         {Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
          Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE},
         false},
        {"RegistrationFinished",
         {Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
          Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE},
         false},
        {"RegistrationOpened", {Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW}, false},
    };
    for (const Case& c : cases) {
        listThree();
        // The id comes as text and must still match the held number 2. The date "0000" would put
        // the row last if the list were sorted again, so the unchanged order below proves the
        // replacement in place.
        controller().invalidateRow(tournament("2", "0000", c.state));
        EXPECT_EQ(recorder->names(), c.names) << c.state;
        // Replaced in place, not sorted again.
        EXPECT_EQ(ids(model->tournamentRowsBig()), (std::vector<int>{3, 2, 1})) << c.state;
        EXPECT_EQ(model->tournamentRowsBig()[1]["State"], c.state);
        EXPECT_EQ(recorder->body<bglobby::TournamentRowBody>(0).row["State"], c.state);
        // The size is tested first because RegistrationOpened sends a single name, and index 1
        // would then be out of range.
        if (c.names.size() > 1 &&
            c.names[1] == Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE) {
            const auto& status = recorder->body<bglobby::RegistrationStatusBody>(1);
            EXPECT_EQ(status.registrationStatus, 0);
            EXPECT_EQ(status.tournamentId, 2);
        }
        // Where the toggle is sent it comes last, so its body index is the size minus one: 2 for
        // Active, 1 for Finished.
        if (c.names.last() == Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE) {
            const auto& toggle = recorder->body<bglobby::RefreshToggleBody>(c.names.size() - 1);
            EXPECT_EQ(toggle.tournamentId, 2);
            EXPECT_EQ(toggle.visible, c.visible) << c.state;
        }
    }
}

// Active would send three notifications for a held row, so the silence here comes from the failed
// id lookup alone.
TEST_F(ControllerOfTournamentsTest, AChangedTournamentThatIsNotHeldChangesNothing) {
    listThree();
    controller().invalidateRow(tournament(77, "x", "Active"));
    controller().invalidateRow(link::Json{{"State", "Active"}});  // no id
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_EQ(ids(model->tournamentRowsBig()), (std::vector<int>{3, 2, 1}));
}

TEST_F(ControllerOfTournamentsTest, ARemovedTournamentLeavesTheList) {
    listThree();
    controller().removeTournament(2);
    EXPECT_EQ(ids(model->tournamentRowsBig()), (std::vector<int>{3, 1}));
    // Stops the test on a mismatch, because reading body 0 needs a recorded notification.
    ASSERT_EQ(recorder->names(), QStringList({Notifications::EVENT_REMOVE_TOURNAMENT_ROW}));
    EXPECT_EQ(recorder->body<int>(0), 2);
    recorder->received.clear();
    // The id is no longer held, so a repeated removal must stay silent.
    controller().removeTournament(2);
    EXPECT_TRUE(recorder->received.empty());
}

TEST_F(ControllerOfTournamentsTest, BadRecordsAreTracedAndIdsReadAsWholeNumbers) {
    platform::TraceCapture trace;
    const std::vector<link::Json> rows = controller().parseTournamentRows(link::Json::parse(
        R"([{"TournamentId": "12"}, 5, {"TournamentId": 3.7}, {"TournamentId": "abc"}, {}])"));
    // Five elements give four rows: "12" reads as 12, the bare 5 is dropped and traced, 3.7 is cut
    // to 3, and "abc" and the missing id both become 0.
    EXPECT_EQ(ids(rows), (std::vector<int>{12, 3, 0, 0}));
    EXPECT_TRUE(trace.contains("non-record"));
    controller().parseTournaments(link::Json(12));
    EXPECT_TRUE(model->tournamentRowsBig().empty());
}

}  // namespace

namespace {

// The held id 2 must not appear twice. Its new date, March 5, is later than the March 1 of id 3,
// so the row also moves from second place to first.
TEST_F(ControllerOfTournamentsTest, ANewRecordOfAHeldTournamentReplacesItsRow) {
    listThree();
    controller().addRows(link::Json{tournament(2, "2026-03-05 00:00")});
    EXPECT_EQ(ids(model->tournamentRowsBig()), (std::vector<int>{2, 3, 1}));
}

}  // namespace
