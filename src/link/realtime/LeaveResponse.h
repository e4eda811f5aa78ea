/*
 * Turns the answer to a leave operation into an event. create takes a parameter table but ignores
 * it, so the record holds nothing beyond the basic values.
 */
#pragma once

#include "link/realtime/BasicResponse.h"

namespace link {

// The response to operation OP_LEAVE (254).
class LeaveResponse : public BasicResponse {
public:
    static inline const QString TYPE = QStringLiteral("LeaveResponse.TYPE");
    LeaveResponse() : BasicResponse(TYPE) {}

    static LeaveResponse create(int operationCode, int returnCode, const ParamTable&,
                                const QString& debugMessage) {
        LeaveResponse response;
        response.setBasicValues(operationCode, returnCode, debugMessage);
        return response;
    }
};

}  // namespace link
