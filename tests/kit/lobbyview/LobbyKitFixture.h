/*
 * Gives the lobby view tests a 1080 by 1920 stage, a manual clock and a small text store in
 * English and Georgian, with helpers to tap and to read pixels. The settings take their texts from
 * the store, so a test that changes the store's locale changes what its views show.
 */
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace lobbykit_test {

// A stage on the manual clock and a text store of its own with a few texts in two languages.
class LobbyKitFixture : public ::testing::Test {
protected:
    LobbyKitFixture() {
        store.addResource(QStringLiteral("resources"));
        store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ka_GE")});
        store.setLocale(QStringLiteral("en_US"));
        store.loadResourcesLocally(QStringLiteral(
            "<locales><en_US>words.yes=Yes\r\nwords.no=No\r\nwords.games2=Games\r\nwords.lobby=Lobby\r\n"
            "msg.offline=You are offline\r\nwords.rule=Rule\r\n</en_US>"
            "<ka_GE>words.yes=დიახ\r\nwords.no=არა\r\nwords.games2=თამაშები\r\n"
            "words.rule=თამაშის ყველა წესი\r\n</ka_GE></locales>"));
        // Taken from the store once it is filled. The store is declared before the settings and so
        // is destroyed after them.
        settings.texts = kit::LobbyTexts::of(store);
    }

    void tap(const platform::DisplayObject& object) { tapAt(object.getBounds(stage.get()).center()); }
    void tapAt(QPointF at) {
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // Renders the whole stage on each call. QColor drops the alpha of the pixel, so tests compare
    // the colour alone; the point must lie on the stage.
    QColor pixel(QPointF at) const { return QColor(stage->renderToImage().pixel(at.toPoint())); }

    testing_support::ManualClock clock;
    link::GameResourcesManager store{link::ResourceSettings::forModule(link::ModuleId::DominoLobby)};
    kit::LobbyKitSettings settings;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1080, 1920);
};

}  // namespace lobbykit_test
