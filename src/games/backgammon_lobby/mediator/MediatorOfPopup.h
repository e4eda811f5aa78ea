#pragma once

#include <memory>

#include "platform/bus/Mediator.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace bglobby {

// Shows the lobby's messages and waiting notices, one at a time, in the lobby's overlay over its
// root, and closes the overlay. Every popup is made anew; a close with a ticket closes only the
// popup opened under that ticket.
class MediatorOfPopup : public platform::Mediator {
public:
    static inline const QString NAME = QStringLiteral("BGLobbyMediatorOfPopup");

    explicit MediatorOfPopup(platform::DisplayObjectContainer* root);

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

private:
    platform::DisplayObjectContainer* m_root;
    std::weak_ptr<platform::DisplayObject> m_shown;
    quint64 m_shownTicket = 0;
};

}  // namespace bglobby
