/*
 * Puts a real message box on a stage and drives it with simulated taps and a clock moved by hand.
 * The members are constructed first, so the recorder already listens on the bus when the
 * constructor body fills the text store, builds the box from the finished settings and lays it
 * above the tappable screen. A tap runs through the stage to the box or to the screen below, and
 * what the forms send ends up in the recorder. The destructor takes the recorder and the game
 * state off the bus again.
 */
#pragma once

#include <gtest/gtest.h>

#include <QPointF>

#include <memory>

#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/notify.h"
#include "games/bura/view/message/KitSettings.h"
#include "games/bura/view/message/MessageBox.h"
#include "kit/lobbyview/LobbyKitSettings.h"
#include "kit/lobbyview/MessageWindow.h"
#include "link/resources/ResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"

namespace bura_message_test {

// The message box on a 1280 x 720 stage over a screen that counts the taps reaching it, with a
// text store of its own, the game state on the bus and a recorder of the forms' notifications.
class MessageBoxFixture : public ::testing::Test {
protected:
    MessageBoxFixture() {
        store.addResource(QStringLiteral("resources"));
        store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ka_GE")});
        store.setLocale(QStringLiteral("en_US"));
        store.loadResourcesLocally(QStringLiteral(
            "<locales><en_US>mBox.yes=Yes\r\nmBox.no=No\r\nmBox.startGame=Wants to play\r\n"
            "errors.userLeft=The rival has left\r\ngameSetting.5cards=Five cards\r\nmBox.bet=Bet:\r\n"
            "</en_US><ka_GE>mBox.yes=დიახ\r\nmBox.no=არა\r\nerrors.userLeft=მეტოქე წავიდა\r\n</ka_GE></locales>"));
        settings.texts = kit::LobbyTexts::of(store);
        settings.messageWrapWidth = bura::KitSettings::kMessageWrapWidth;
        // The texts and the wrap width must be in the settings by now, since the box is built from
        // them.
        box = std::make_shared<bura::MessageBox>(settings);

        screen->graphics().beginFill(0x205020);
        screen->graphics().drawRect(0, 0, 1280, 720);
        screen->graphics().endFill();
        screen->addEventListener(QStringLiteral("click"), this, [this](platform::Event&) { ++screenTaps; });
        stage->addChild(screen);
        stage->addChild(box);
        box->resize(1280, 1280, 720);
        platform::Facade::getInstance().registerProxy(game);
    }
    ~MessageBoxFixture() override {
        platform::Facade& bus = platform::Facade::getInstance();
        // The bus is shared by the whole process, so an entry left on it would still be there for
        // the next test.
        bus.removeMediator(recorder->name());
        bus.removeProxy(bura::GameProxy::NAME);
    }

    kit::MessageWindow& window() const { return box->window(); }
    QString title() const { return window().label() ? window().label()->text() : QString(); }
    // Presses the centre of the object's bounds in stage coordinates, so whatever lies on top at
    // that point takes the tap, not necessarily the object.
    void tap(const platform::DisplayObject& object) { tapAt(object.getBounds(stage.get()).center()); }
    void tapAt(QPointF at) {
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // Whether the view stands in the window's content area now.
    bool showing(const platform::DisplayObject& view) const {
        // The window counts as shown until its fade-out has ended.
        return view.parent() == window().contentHolder() && window().isShown();
    }

    // Declared first, so it is constructed before and destroyed after the other members.
    testing_support::ManualClock clock;
    link::ResourcesManager store;
    kit::LobbyKitSettings settings;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<platform::Sprite> screen = std::make_shared<platform::Sprite>();
    std::shared_ptr<bura::MessageBox> box;
    std::shared_ptr<bura::GameProxy> game = std::make_shared<bura::GameProxy>();
    int screenTaps = 0;
    std::shared_ptr<testing_support::NotificationRecorder> recorder = testing_support::NotificationRecorder::listen(
        {bura::notify::GAME_OFFER_ANSWER, bura::notify::FINISH_FORM_YES, bura::notify::FINISH_FORM_NO,
         bura::notify::FINISH_FORM_YES2, bura::notify::FINISH_FORM_NO2, bura::notify::RENEW_RULES,
         bura::notify::RENEW_TABLE},
        QStringLiteral("MessageBoxFixture"));
};

}  // namespace bura_message_test
