#pragma once

#include <QList>

#include "link/realtime/BasicEvent.h"

namespace link {

// An actor left the game; carries the actor numbers of the game afterwards.
class LeaveEvent : public BasicEvent {
public:
    static inline const QString TYPE = QStringLiteral("LeaveEvent.TYPE");
    LeaveEvent() : BasicEvent(TYPE) {}

    // Basic values, and the actor numbers under KEY_ACTOR_NUMBERS (empty when absent).
    static LeaveEvent create(int eventCode, const ParamTable& data) {
        LeaveEvent event;
        event.setBasicValues(eventCode, data);
        event.m_actorNumbers = actorNumbersFrom(data);
        return event;
    }

    const QList<qint32>& getActorNumbers() const { return m_actorNumbers; }

private:
    QList<qint32> m_actorNumbers;
};

}  // namespace link
