#pragma once

#include "platform/bus/Mediator.h"

namespace bglobby {

class GameViewGrids;

// Carries the table-list notifications to the games tab's list.
class MediatorOfGameGrids : public platform::Mediator {
public:
    static inline const QString NAME = QStringLiteral("BGLobbyMediatorOfGameGrids");

    explicit MediatorOfGameGrids(GameViewGrids* view);

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

private:
    GameViewGrids* m_view;
};

}  // namespace bglobby
