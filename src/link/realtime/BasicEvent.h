#pragma once

#include <QList>

#include "link/realtime/ParamTable.h"
#include "platform/Event.h"

namespace link {

// Base of the room event records: the event code and the actor number.
class BasicEvent : public platform::Event {
public:
    explicit BasicEvent(const QString& type) : Event(type) {}

    int getEventCode() const { return m_eventCode; }
    void setEventCode(int code) { m_eventCode = code; }
    int getActorNo() const { return m_actorNo; }
    void setActorNo(int actorNo) { m_actorNo = actorNo; }

    // Sets the event code, and the actor number when the table holds KEY_ACTOR_NO.
    void setBasicValues(int eventCode, const ParamTable& data);

    // Every value under KEY_ACTOR_NUMBERS as an integer, in order; empty when absent.
    static QList<qint32> actorNumbersFrom(const ParamTable& data);

private:
    int m_eventCode = 0;
    int m_actorNo = 0;
};

}  // namespace link
