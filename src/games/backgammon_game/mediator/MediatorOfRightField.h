#pragma once

#include <QString>

#include "platform/bus/Mediator.h"

namespace bg {

class ViewOfRightField;

// Turns the game logic's notifications into the right field's state: which command buttons
// are on, the own tray's glow, the players' boxes and clocks, scores and the table's facts.
// Reads the game model when a notification needs it; keeps no state of its own.
class MediatorOfRightField : public platform::Mediator {
public:
    inline static const QString NAME = QStringLiteral("BGGameMediatorOfRightField");

    explicit MediatorOfRightField(ViewOfRightField* view);

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

private:
    void showTableInfo(ViewOfRightField& view);
};

}  // namespace bg
