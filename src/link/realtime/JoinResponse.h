#pragma once

#include "link/realtime/ActorNoResponse.h"

namespace link {

// The response to operation OP_JOIN (255).
class JoinResponse : public ActorNoResponse<JoinResponse> {
public:
    static inline const QString TYPE = QStringLiteral("JoinResponse.TYPE");
    JoinResponse() : ActorNoResponse(TYPE) {}
};

}  // namespace link
