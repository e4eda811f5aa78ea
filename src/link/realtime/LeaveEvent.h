#pragma once

#include "link/realtime/ActorNumbersEvent.h"

namespace link {

// An actor left the game; carries the actor numbers of the game afterwards.
class LeaveEvent : public ActorNumbersEvent<LeaveEvent> {
public:
    static inline const QString TYPE = QStringLiteral("LeaveEvent.TYPE");
    LeaveEvent() : ActorNumbersEvent(TYPE) {}
};

}  // namespace link
