#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace bg {
class MediatorOfApplication;
class ModelOfGame;
class ViewOfRightField;
}  // namespace bg

namespace bgtest {

// The table screen as the start-up command builds it, on a stage of its own, with the models
// registered and the launcher's module events caught on the stage.
class TableFixture : public ::testing::Test {
protected:
    TableFixture();
    ~TableFixture() override;

    bg::MediatorOfApplication& application() const;
    bg::ViewOfRightField& rightField() const;
    bg::ModelOfGame& game() const;
    void send(const QString& name, std::any body = {}) const;
    // A click in the middle of what the object shows, through the stage.
    void click(const platform::DisplayObject& object) const;

    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    // Names of the module events the launcher got ("backToLobby", ...).
    QStringList moduleEvents;
};

}  // namespace bgtest
