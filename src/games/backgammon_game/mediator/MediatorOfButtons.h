#pragma once

#include <QString>

#include "platform/bus/Mediator.h"

namespace bg {

// Turns the five command buttons' notifications into game-logic commands and server requests.
// Each command is registered right before it is sent; Roll, Accept and Surrender remove their own
// registration after running, Undo stays. No view, no state.
class MediatorOfButtons : public platform::Mediator {
public:
    inline static const QString NAME = QStringLiteral("BGGameMediatorOfButtons");

    MediatorOfButtons();

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

private:
    void accept(bool zeroMoves);
    void undo();
    void roll();
    void offerDouble();
    void surrender();
};

}  // namespace bg
