/*
 * Builds the screen in two stages: the constructor resets the shared facade and registers the
 * model, and showScreen later adds the mediator, so a test can prepare the model or config in
 * between. Taps and notifications then reach the screen through the stage and the facade.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "games/backgammon_lobby/mediator/MediatorOfApplicationMob.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "platform/bus/Facade.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"
#include "support/ManualClock.h"

namespace bglobbytest {

// The lobby's main screen on a root of its own on a stage, with the lobby model, on the manual
// clock. No server: requests go nowhere, and tests watch the model and the bus.
class LobbyScreenFixture : public ::testing::Test {
protected:
    // The facade and Config are reached through instance accessors, so values an earlier test left
    // there are overwritten before the model is registered.
    LobbyScreenFixture() {
        platform::Facade::getInstance().reset();
        bglobby::Config::instance().xOffset = 0;
        bglobby::Config::instance().yOffset = 0;
        bglobby::Config::instance().userName = QStringLiteral("ana");
        platform::Facade::getInstance().registerProxy(lobby);
    }
    // Tweens are stopped first, while root still exists to name them.
    ~LobbyScreenFixture() override {
        platform::Tweens::instance().killAllOf(root.get());
        platform::Facade::getInstance().reset();
        stage->removeChildren();
    }

    // Must run before a test uses screen, which is null until then.
    void showScreen(double w = 1920, double h = 1080) {
        stage->setSize(w, h);
        stage->addChild(root);
        screen = std::make_shared<bglobby::MediatorOfApplicationMob>(root.get());
        platform::Facade::getInstance().registerMediator(screen);
    }
    void send(const QString& name, std::any body = {}) {
        platform::Facade::getInstance().sendNotification(name, std::move(body));
    }
    // Presses the middle of the object's bounds in stage coordinates, so the turn and scale of the
    // screen are already counted in.
    void tap(const platform::DisplayObject& object) {
        const QPointF at = object.getBounds(stage.get()).center();
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }

    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<bglobby::ModelOfLobby> lobby = std::make_shared<bglobby::ModelOfLobby>(1);
    std::shared_ptr<bglobby::MediatorOfApplicationMob> screen;
};

}  // namespace bglobbytest
