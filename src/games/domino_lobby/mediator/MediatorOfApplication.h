#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "games/domino_lobby/mediator/LobbyScreen.h"
#include "platform/bus/Mediator.h"

namespace platform {
class DisplayObject;
class Stage;
}

namespace domlobby {

// The lobby's one handler on the bus: passes the list, details and registration notifications
// to the lobby screen, turns a double click on a tournament row into a details request, and lays
// the screen out to the display less Config::yOffset. The screen comes from the factory the
// screen library installs; without one only the details requests are made.
class MediatorOfApplication : public platform::Mediator {
public:
    static inline const QString NAME = QStringLiteral("MediatorOfApplication");

    using ScreenFactory = std::function<std::unique_ptr<LobbyScreen>(platform::DisplayObject* module)>;
    static void setScreenFactory(ScreenFactory factory);

    explicit MediatorOfApplication(platform::DisplayObject* module);
    ~MediatorOfApplication() override;

    QStringList listNotificationInterests() const override;
    // Follows the size of Config::stage while registered.
    void onRegister() override;
    void onRemove() override;
    void handleNotification(const platform::Notification& notification) override;

    // The lobby's layout for a display of this size.
    void layout(double displayWidth, double displayHeight);
    LobbyScreen* screen() const { return m_screen.get(); }

private:
    void handleOnScreen(const QString& name, const std::any& body);
    void layoutToStage();

    std::unique_ptr<LobbyScreen> m_screen;
    platform::Stage* m_stage = nullptr;
};

}  // namespace domlobby
