#pragma once

#include <QList>

#include "link/realtime/BasicEvent.h"

namespace link {

// Base of the room events that carry the game's actor numbers afterwards (join and leave).
// Derived names the record: its create gives a Derived, with Derived's own TYPE.
template <typename Derived>
class ActorNumbersEvent : public BasicEvent {
public:
    // Basic values, and the actor numbers under KEY_ACTOR_NUMBERS (empty when absent).
    static Derived create(int eventCode, const ParamTable& data) {
        Derived event;
        event.setBasicValues(eventCode, data);
        event.m_actorNumbers = actorNumbersFrom(data);
        return event;
    }

    const QList<qint32>& getActorNumbers() const { return m_actorNumbers; }

protected:
    explicit ActorNumbersEvent(const QString& type) : BasicEvent(type) {}

private:
    QList<qint32> m_actorNumbers;
};

}  // namespace link
