/*
 * Shows one module in a container and keeps the stage listeners that go with it. The container
 * supplies the stage, so listeners can be bound only after addInContainer has set it. Each bound
 * type is recorded, and removal walks that record before the module leaves.
 */
#include "launcher/loader/app_objects/App.h"

#include "launcher/IApp.h"
#include "launcher/view/IModuleContainer.h"
#include "launcher/windows/ExternalEvent.h"
#include "platform/Trace.h"

namespace launcher {

App::App(IApp& module, platform::Listener externalEventHandler)
    : m_module(&module), m_externalEventHandler(std::move(externalEventHandler)) {}

void App::addInContainer(IModuleContainer& container) {
    if (m_container) removeFromContainer();
    // Set before addModule, so that a bindEvent call made while the module is being added already
    // finds a stage.
    m_container = &container;
    container.addModule(*m_module);
    bindEvent(ExternalEvent::EXTERNAL_EVENT, m_externalEventHandler);
}

void App::bindEvent(const QString& type, platform::Listener handler) {
    if (!m_container) {
        platform::trace("launcher",
                        QStringLiteral("stage listener %1 not bound: the module is not shown").arg(type));
        return;
    }
    m_listeners[type] = handler;
    platform::EventDispatcher& stage = m_container->stage();
    if (!stage.hasEventListener(type)) stage.addEventListener(type, this, std::move(handler));
}

void App::removeFromContainer() {
    if (!m_container) return;
    platform::EventDispatcher& stage = m_container->stage();
    for (const auto& listener : m_listeners) stage.removeEventListener(listener.first, this);
    m_listeners.clear();
    IModuleContainer* container = m_container;
    // Cleared before removeModule, so a nested call made during the removal returns at once.
    m_container = nullptr;
    if (container->containsModule(*m_module)) container->removeModule(*m_module);
}

}  // namespace launcher
