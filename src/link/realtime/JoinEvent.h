#pragma once

#include <QList>

#include "link/realtime/BasicEvent.h"

namespace link {

// An actor joined the game; carries the actor numbers of the game afterwards.
class JoinEvent : public BasicEvent {
public:
    static inline const QString TYPE = QStringLiteral("JoinEvent.TYPE");
    JoinEvent() : BasicEvent(TYPE) {}

    // Basic values, and the actor numbers under KEY_ACTOR_NUMBERS (empty when absent).
    static JoinEvent create(int eventCode, const ParamTable& data) {
        JoinEvent event;
        event.setBasicValues(eventCode, data);
        event.m_actorNumbers = actorNumbersFrom(data);
        return event;
    }

    const QList<qint32>& getActorNumbers() const { return m_actorNumbers; }

private:
    QList<qint32> m_actorNumbers;
};

}  // namespace link
