#pragma once

#include "platform/bus/Mediator.h"

namespace platform {
class DisplayObjectContainer;
}

namespace bglobby {

// Shows the lobby's messages and waiting notices, one at a time, in the lobby's overlay over its
// root, and closes the overlay. Every popup is made anew.
class MediatorOfPopup : public platform::Mediator {
public:
    static inline const QString NAME = QStringLiteral("BGLobbyMediatorOfPopup");

    explicit MediatorOfPopup(platform::DisplayObjectContainer* root);

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

private:
    platform::DisplayObjectContainer* m_root;
};

}  // namespace bglobby
