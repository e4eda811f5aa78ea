/*
 * Runs kit::ControllerOfTournaments against a plain vector that the fixture owns, with nearly all
 * hooks unset, and checks the resulting row order, the notices sent and the trace lines. The
 * controller reaches the vector through the rows hook in minimal(), so a test can take the model
 * away by clearing a flag. Input goes in as tournament records, and ids() reads the stored rows
 * back for comparison.
 */
#include <gtest/gtest.h>

#include "kit/lobby/ControllerOfTournaments.h"
#include "link/codec/JsonFields.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "support/NotificationRecorder.h"

namespace {

using link::Json;
using Rows = kit::TournamentRowSettings::Rows;

Json tournament(int id, const char* start, const char* state = "Announced", const char* type = "SitAndGo") {
    return {{"TournamentId", id}, {"StartDate", start}, {"State", state}, {"Type", type}};
}

// Reads "id", which the input records lack: they carry "TournamentId", so the rows must have
// passed through the controller's row form.
std::vector<int> ids(const Rows& rows) {
    std::vector<int> out;
    for (const Json& row : rows) out.push_back(link::JsonFields::integer(row["id"]));
    return out;
}

// The layer under the fewest settings a lobby can give: one list in a plain store, the plain row
// form, no open or sit-and-go list and no notice but the list's.
class KitControllerOfTournamentsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Facade::getInstance().reset(); }
    void TearDown() override { platform::Facade::getInstance().reset(); }

    kit::TournamentRowSettings minimal() {
        kit::TournamentRowSettings s;
        s.traceTag = "kitlobby";
        // The hook captures the fixture and looks at the flag on each call, so a test may clear it
        // after the controller is built. The controller must not outlive the fixture.
        s.rows = [this]() -> Rows* { return present ? &store : nullptr; };
        s.listChanged = QStringLiteral("listChanged");
        return s;
    }

    Rows store;
    bool present = true;
};

TEST_F(KitControllerOfTournamentsTest, HooksLeftEmptyTurnTheirPartsOff) {
    // Also listens under the empty name, so a notice sent for an unset name would show up in the
    // final list.
    auto heard = testing_support::NotificationRecorder::listen({QStringLiteral("listChanged"), QString()});
    kit::ControllerOfTournaments controller(minimal());
    controller.parseTournaments(Json::array({tournament(1, "a"), tournament(2, "c", "Active")}));
    // Without a sit-and-go list, sit-and-go tournaments stay in the one list.
    EXPECT_EQ(ids(store), (std::vector<int>{2, 1}));
    controller.addRows(Json::array({tournament(3, "b")}));
    // The start texts c, b, a put the rows in the order 2, 3, 1, so the added row lands in the
    // middle.
    EXPECT_EQ(ids(store), (std::vector<int>{2, 3, 1}));
    // Neither a changed row nor a state notice has a name: only the list's notices went out.
    controller.invalidateRow(tournament(3, "b", "Finished"));
    EXPECT_EQ(store[1]["State"], "Finished");
    controller.removeTournament(2);
    EXPECT_EQ(ids(store), (std::vector<int>{3, 1}));
    EXPECT_EQ(heard->names(), (QStringList{"listChanged", "listChanged"}));
}

TEST_F(KitControllerOfTournamentsTest, WithoutTheModelNothingChangesAndATraceLineSaysSo) {
    kit::ControllerOfTournaments controller(minimal());
    present = false;
    platform::TraceCapture trace;
    controller.parseTournaments(Json::array({tournament(1, "a")}));
    controller.addRows(Json::array({tournament(2, "a")}));
    controller.invalidateRow(tournament(1, "a"));
    controller.removeTournament(1);
    EXPECT_TRUE(store.empty());
    // One line for each of the four calls above.
    EXPECT_EQ(trace.lines().filter("no lobby model").size(), 4);
}

TEST_F(KitControllerOfTournamentsTest, BadRecordsAreTracedAndLeftOut) {
    kit::ControllerOfTournaments controller(minimal());
    platform::TraceCapture trace;
    controller.parseTournaments(Json::parse(R"([{"TournamentId": 4}, 7, "x", null])"));
    EXPECT_EQ(ids(store), std::vector<int>{4});
    EXPECT_EQ(trace.lines().filter("skipped a non-record").size(), 3);
    // Input that is no list still replaces the old one: row 4 from the call before is gone.
    controller.parseTournaments(Json("not a list"));
    EXPECT_TRUE(store.empty());
    EXPECT_TRUE(trace.contains("not a list"));
    controller.invalidateRow(Json(5));
    controller.invalidateRow(Json{{"State", "Active"}});
    EXPECT_TRUE(trace.contains("no record"));
    EXPECT_TRUE(trace.contains("without its id"));
}

}  // namespace
