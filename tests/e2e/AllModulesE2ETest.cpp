// Every game module opened one after the other in one app process, as the app registers them,
// against the sandbox servers in-process: each is tapped open on the icon panel, runs a while and
// is left through the lobby button. After each leave, nothing the module started is still
// running: no link open, no more timers of the real clock and no more tweens or delayed calls
// than the icon panel had before the first module.
#include <gtest/gtest.h>

#include "AllModulesTour.h"
#include "games/bura/game/controller/StartupCommand.h"

namespace {

using e2e::AllModulesTour;
using testing_support::waitFor;

class AllModulesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(tour.startServers(&error)) << error.toStdString();
        ASSERT_TRUE(tour.startApp(&error)) << error.toStdString();
    }
    void TearDown() override {
        tour.stop();
        bura::StartupCommand::viewBuilder() = {};
    }

    AllModulesTour tour;
};

TEST_F(AllModulesE2E, BackgammonGameBackgammonLobbyDominoGameDominoLobbyAndBuraLeaveNothingRunning) {
    tour.settle(1000);
    const AllModulesTour::Running idle = AllModulesTour::running();
    EXPECT_EQ(idle.links, 0) << "the icon panel holds no game link";
    for (const AllModulesTour::Module& module : AllModulesTour::modules()) {
        SCOPED_TRACE(module.entry.toStdString());
        QString error;
        ASSERT_TRUE(tour.open(module, 2000, &error)) << error.toStdString();
        const AllModulesTour::Running inside = AllModulesTour::running();
        EXPECT_GT(inside.links, 0);
        ASSERT_TRUE(tour.leave(&error)) << error.toStdString();
        // A leave's own closing steps may take a few frames.
        waitFor(
            [&] {
                const AllModulesTour::Running now = AllModulesTour::running();
                return now.links == 0 && now.timers <= idle.timers && now.tweens <= idle.tweens;
            },
            3000);
        const AllModulesTour::Running after = AllModulesTour::running();
        EXPECT_EQ(after.links, 0) << "left running: " << after.text().toStdString() << " (idle: "
                                  << idle.text().toStdString() << ")";
        EXPECT_LE(after.timers, idle.timers) << "left running: " << after.text().toStdString()
                                             << " (idle: " << idle.text().toStdString() << ")";
        EXPECT_LE(after.tweens, idle.tweens) << "left running: " << after.text().toStdString()
                                             << " (idle: " << idle.text().toStdString() << ")";
    }
}

}  // namespace
