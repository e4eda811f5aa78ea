#pragma once

#include <QString>

#include <map>

#include "platform/EventDispatcher.h"

namespace launcher {

class IApp;
class IModuleContainer;

// The wrapper of one module in one pool: the module, the container it is shown in (none while
// free) and the stage listeners bound while it is shown (one per event type). Binding adds a
// listener to the stage only when the stage has none of that type yet; removing takes away
// every recorded one.
class App {
public:
    App(IApp& module, platform::Listener externalEventHandler);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    IApp& app() const { return *m_module; }
    bool hasParent() const { return m_container != nullptr; }
    IModuleContainer* container() const { return m_container; }

    // Puts the module into the container (its start handling runs), then binds
    // "externalEvent" to the entry's handler.
    void addInContainer(IModuleContainer& container);
    // Refused (traced) while the App has no container, since the stage comes from it.
    void bindEvent(const QString& type, platform::Listener handler);
    // Removes every recorded listener, then takes the module out of its container.
    void removeFromContainer();

private:
    IApp* m_module;
    platform::Listener m_externalEventHandler;
    IModuleContainer* m_container = nullptr;
    std::map<QString, platform::Listener> m_listeners;
};

}  // namespace launcher
