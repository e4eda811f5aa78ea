// The card game module started against the sandbox card game server, with fake screens: the
// shared set-up of the module's table and lobby tests.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/support/FakeViews.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {

class BuraSandboxFixture : public ::testing::Test {
protected:
    using SandboxGameServer = testing_support::SandboxGameServer;

    // Starts the server with the seed and the module logged in as the sandbox user; the caller sets
    // the window type and table afterwards.
    void bringUp(int seed) {
        options.opponentPauseMs = 50;
        options.seed = seed;
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started());
        platform::Facade::getInstance().reset();
        bura::Config::reset();
        bura::StartupCommand::viewBuilder() = [this](platform::DisplayObject*) { return views.set(); };
        platform::Facade::getInstance().registerCommand<bura::StartupCommand>(bura::StartupCommand::STARTUP);
        platform::Facade::getInstance().sendNotification(bura::StartupCommand::STARTUP);
        bura::Access::gameMediator()->initVisualElements();
        auto s = bura::Access::userSessionProxy();
        s->userName = SandboxGameServer::userName();
        s->setTokenId(SandboxGameServer::sessionKey());
        s->gameServerName = QStringLiteral("Bura");
        s->gameServerIp = QStringLiteral("127.0.0.1");
        s->gamePort = server->buraPort();
    }
    void TearDown() override {
        bura::ServerCommunication::instance().dispose();
        bura::DelayedReturn::instance().cancel();
        bura::StartupCommand::viewBuilder() = {};
        platform::Facade::getInstance().reset();
        bura::Config::reset();
    }
    bool until(const std::function<bool()>& done) {
        return testing_support::waitFor([&] {
            clock.advance(20);
            return done();
        });
    }
    std::string log() const { return server->log().join(QLatin1Char('\n')).toStdString(); }
    void notify(const QString& name, std::any body) {
        platform::Facade::getInstance().sendNotification(name, std::move(body));
    }

    testing_support::ManualClock clock;
    SandboxGameServer::Options options;
    std::unique_ptr<SandboxGameServer> server;
    bura::testing::FakeViews views;
};

}  // namespace sandbox_test
