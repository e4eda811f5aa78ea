#pragma once

#include "link/realtime/BasicResponse.h"

namespace link {

// Base of the room responses that carry the answering actor's number (join and raise-event).
// Derived names the record: its create gives a Derived, with Derived's own TYPE.
template <typename Derived>
class ActorNoResponse : public BasicResponse {
public:
    // Basic values, and the actor number under KEY_ACTOR_NO (0 when absent).
    static Derived create(int operationCode, int returnCode, const ParamTable& data,
                          const QString& debugMessage) {
        Derived response;
        response.setBasicValues(operationCode, returnCode, debugMessage);
        response.m_actorNo = data.value(CoreConstants::KEY_ACTOR_NO).toInt32();
        return response;
    }

    int getActorNo() const { return m_actorNo; }
    void setActorNo(int actorNo) { m_actorNo = actorNo; }

protected:
    explicit ActorNoResponse(const QString& type) : BasicResponse(type) {}

private:
    int m_actorNo = 0;
};

}  // namespace link
