#pragma once

#include "link/realtime/BasicResponse.h"

namespace link {

// The response to operation OP_RAISE_EVENT (253).
class CustomResponse : public BasicResponse {
public:
    static inline const QString TYPE = QStringLiteral("CustomResponse.TYPE");
    CustomResponse() : BasicResponse(TYPE) {}

    // Basic values, and the actor number under KEY_ACTOR_NO (0 when absent).
    static CustomResponse create(int operationCode, int returnCode, const ParamTable& data,
                                 const QString& debugMessage) {
        CustomResponse response;
        response.setBasicValues(operationCode, returnCode, debugMessage);
        response.m_actorNo = data.value(CoreConstants::KEY_ACTOR_NO).toInt32();
        return response;
    }

    int getActorNo() const { return m_actorNo; }
    void setActorNo(int actorNo) { m_actorNo = actorNo; }

private:
    int m_actorNo = 0;
};

}  // namespace link
