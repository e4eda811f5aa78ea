/*
 * Turns a module's calls into ExternalEvents on its stage. The public methods pick a type and
 * payload and pass them to raise with a flag that says whether the operation is offered; raise
 * then refuses, drops or dispatches. Methods that pass true work whatever the settings say.
 */
#include "launcher/windows/ExternalEventSender.h"

#include "launcher/windows/BannerPlacement.h"
#include "launcher/windows/EventRecord.h"
#include "launcher/windows/ExternalEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Trace.h"

namespace launcher {

void ExternalEventSender::raise(const QString& type, std::any payload, bool offered, const char* operation) {
    // Tested before the stage, so a refused operation is traced even while no stage is set.
    if (!offered) {
        platform::trace(
            m_settings.traceCategory,
            QStringLiteral("%1 raises no %2 event").arg(m_settings.moduleName, QString::fromUtf8(operation)));
        return;
    }
    if (!m_stage) return;
    ExternalEvent event(type, std::move(payload), m_settings.bubbles);
    // Keep this the last step: listeners run inside it and may take the module off the display.
    m_stage->dispatchEvent(event);
}

void ExternalEventSender::dispatchEvent(const QString& eventName, const QString& link) {
    raise(ExternalEvent::EXTERNAL_EVENT, EventRecord{eventName, link}, true, "dispatchEvent");
}

void ExternalEventSender::backToLobby() {
    // Tied to the offer too, so a module without backToLobby gets just the refusal line from
    // raise.
    if (m_settings.backToLobby && m_settings.traceBackToLobby) {
        platform::trace(m_settings.traceCategory, QStringLiteral("dispatching backToLobby event!!!"));
    }
    // Sent as a record, not as a type of its own like gotoLobby, so WindowManager can match the
    // name against the entry's `events` lists.
    raise(ExternalEvent::EXTERNAL_EVENT, EventRecord{QStringLiteral("backToLobby"), QString()},
          m_settings.backToLobby, "backToLobby");
}

void ExternalEventSender::gotoLobby() {
    raise(ExternalEvent::GO_TO_LOBBY, {}, m_settings.gotoLobby, "gotoLobby");
}

void ExternalEventSender::callApp(const QString& entryName) {
    raise(ExternalEvent::APP_CALL, entryName, m_settings.callApp, "callApp");
}

void ExternalEventSender::bannerPlacement(QPointF pos, double scale) {
    raise(ExternalEvent::BANNER_PLACEMENT, BannerPlacement{pos, scale}, true, "bannerPlacement");
}

void ExternalEventSender::cashierPopUp() {
    raise(ExternalEvent::CASHIER, {}, m_settings.cashierPopUp, "cashierPopUp");
}

void ExternalEventSender::closeWindow() {
    raise(ExternalEvent::CLOSE_WINDOW, {}, true, "closeWindow");
}

void ExternalEventSender::minimizeWindow() {
    raise(ExternalEvent::MINIMIZE_WINDOW, {}, true, "minimizeWindow");
}

void ExternalEventSender::restoreWindow() {
    raise(ExternalEvent::RESTORE_WINDOW, {}, true, "restoreWindow");
}

void ExternalEventSender::gameStarted() {
    raise(ExternalEvent::GAME_STARTED, {}, m_settings.gameStartedAndFinished, "gameStarted");
}

void ExternalEventSender::gameFinished() {
    raise(ExternalEvent::GAME_FINISHED, {}, m_settings.gameStartedAndFinished, "gameFinished");
}

}  // namespace launcher
