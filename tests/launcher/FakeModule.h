#pragma once

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

#include "launcher/IApp.h"
#include "launcher/view/IModuleContainer.h"
#include "launcher/windows/ExternalEventSender.h"
#include "platform/EventDispatcher.h"

namespace launcher_test {

// A module that records its start calls and its display state. On the display it gives its
// module-event sender the stage, as real modules do at their first display.
class FakeModule : public launcher::IApp {
public:
    struct Call {
        QString kind;  // "firstInit" or "initialize"
        launcher::Flashvars flashvars;
    };

    explicit FakeModule(launcher::ExternalEventSettings settings) : events(std::move(settings)) {}

    void firstInit(const launcher::Flashvars& flashvars) override;
    void initialize(const launcher::Flashvars& flashvars) override;
    platform::DisplayObject* displayRoot() override { return nullptr; }

    void addedToDisplay(platform::EventDispatcher& stage);
    void removedFromDisplay();

    std::vector<Call> calls;
    QStringList log;  // "firstInit", "initialize", "added", "removed" in order
    bool onDisplay = false;
    bool throwOnFirstInit = false;
    bool throwOnInitialize = false;
    launcher::ExternalEventSender events;
};

// The app viewer's module container with a stage of its own.
class FakeContainer : public launcher::IModuleContainer {
public:
    platform::EventDispatcher& stage() override { return m_stage; }
    void addModule(launcher::IApp& module) override;
    void removeModule(launcher::IApp& module) override;
    bool containsModule(const launcher::IApp& module) const override { return m_modules.count(&module) != 0; }
    size_t moduleCount() const { return m_modules.size(); }

private:
    platform::EventDispatcher m_stage;
    std::set<const launcher::IApp*> m_modules;
};

}  // namespace launcher_test
