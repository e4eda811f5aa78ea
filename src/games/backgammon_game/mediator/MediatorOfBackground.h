#pragma once

#include <QString>

#include "platform/bus/Mediator.h"

namespace bg {

class ViewOfBackground;

// Passes the background colour choices to the background view; nothing sends them.
class MediatorOfBackground : public platform::Mediator {
public:
    inline static const QString NAME = QStringLiteral("BGGameMediatorOfBackground");

    explicit MediatorOfBackground(ViewOfBackground* view);

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;
};

}  // namespace bg
