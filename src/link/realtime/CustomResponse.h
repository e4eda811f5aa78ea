#pragma once

#include "link/realtime/ActorNoResponse.h"

namespace link {

// The response to operation OP_RAISE_EVENT (253).
class CustomResponse : public ActorNoResponse<CustomResponse> {
public:
    static inline const QString TYPE = QStringLiteral("CustomResponse.TYPE");
    CustomResponse() : ActorNoResponse(TYPE) {}
};

}  // namespace link
