#pragma once

#include <QPointF>
#include <QString>

#include <any>

#include "launcher/windows/ExternalEventSettings.h"

namespace platform {
class EventDispatcher;
}

namespace launcher {

// A module's side of the module events: raises ExternalEvents on the stage the module gives it.
// One implementation; each module holds one sender made with its own settings. An event raised
// before a stage is set is dropped without notice; an operation the module's settings do not
// offer is refused with a trace line. The launcher reacts inside the dispatch, so the module
// may already be off the display when a raising call returns.
class ExternalEventSender {
public:
    explicit ExternalEventSender(ExternalEventSettings settings) : m_settings(std::move(settings)) {}

    void setStage(platform::EventDispatcher* stage) { m_stage = stage; }
    platform::EventDispatcher* stage() const { return m_stage; }
    const ExternalEventSettings& settings() const { return m_settings; }

    // "externalEvent" with the record (eventName, link).
    void dispatchEvent(const QString& eventName, const QString& link);
    void backToLobby();
    void gotoLobby();
    void callApp(const QString& entryName);
    void bannerPlacement(QPointF pos, double scale);
    void cashierPopUp();
    void closeWindow();
    void minimizeWindow();
    void restoreWindow();
    void gameStarted();
    void gameFinished();

private:
    void raise(const QString& type, std::any payload, bool offered, const char* operation);

    ExternalEventSettings m_settings;
    platform::EventDispatcher* m_stage = nullptr;
};

}  // namespace launcher
