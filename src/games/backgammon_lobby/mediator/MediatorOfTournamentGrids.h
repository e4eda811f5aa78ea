#pragma once

#include "platform/bus/Mediator.h"

namespace bglobby {

class TournamentViewGrids;

// Carries the tournament-list notifications to the tournaments tab's list, and asks for a
// tournament's details on a double tap.
class MediatorOfTournamentGrids : public platform::Mediator {
public:
    static inline const QString NAME = QStringLiteral("BGLobbyMediatorOfTournamentGrids");

    explicit MediatorOfTournamentGrids(TournamentViewGrids* view);

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

private:
    TournamentViewGrids* m_view;
};

}  // namespace bglobby
