#pragma once

#include "link/realtime/ActorNumbersEvent.h"

namespace link {

// An actor joined the game; carries the actor numbers of the game afterwards.
class JoinEvent : public ActorNumbersEvent<JoinEvent> {
public:
    static inline const QString TYPE = QStringLiteral("JoinEvent.TYPE");
    JoinEvent() : ActorNumbersEvent(TYPE) {}
};

}  // namespace link
