/*
 * Carries a module's request or notice to the launcher as one event class, told apart by its type
 * string. The type decides what param holds, so a listener checks the type before it casts.
 */
#pragma once

#include <QString>

#include <any>

#include "platform/Event.h"

namespace launcher {

// A module event, dispatched on the stage. param holds an EventRecord ("externalEvent"), a
// BannerPlacement ("externalEvent_BannerPlacement"), the entry name as QString
// ("externalEvent_AppCall") or nothing.
class ExternalEvent : public platform::Event {
public:
    // Covers several happenings under one type; the record's EventName, such as "backToLobby",
    // tells them apart.
    static inline const QString EXTERNAL_EVENT = QStringLiteral("externalEvent");
    static inline const QString GO_TO_LOBBY = QStringLiteral("externalEvent_goToLobby");
    static inline const QString APP_CALL = QStringLiteral("externalEvent_AppCall");
    static inline const QString BANNER_PLACEMENT = QStringLiteral("externalEvent_BannerPlacement");
    static inline const QString CASHIER = QStringLiteral("externalEvent_Cashier");
    static inline const QString CLOSE_WINDOW = QStringLiteral("externalEvent_CloseWindow");
    static inline const QString MINIMIZE_WINDOW = QStringLiteral("externalEvent_MinimizeWindow");
    static inline const QString RESTORE_WINDOW = QStringLiteral("externalEvent_RestoreWindow");
    static inline const QString GAME_STARTED = QStringLiteral("externalEvent_GameStarted");
    static inline const QString GAME_FINISHED = QStringLiteral("externalEvent_GameFinished");

    ExternalEvent(QString type, std::any payload = {}, bool bubbles = false)
        : platform::Event(std::move(type), bubbles), param(std::move(payload)) {}

    // A cast must name the exact stored type: asking an APP_CALL event for an EventRecord throws,
    // or gives null in the pointer form.
    std::any param;
};

}  // namespace launcher
