/*
 * Records what the launcher does to a module, so tests can check starts and display changes
 * without real modules. The container hands its own stage to a fake module when it is added, which
 * lets events raised by that module reach whoever listens there.
 */
#include "FakeModule.h"

#include <stdexcept>

namespace launcher_test {

void FakeModule::firstInit(const launcher::Flashvars& flashvars) {
    log.append(QStringLiteral("firstInit"));
    // Thrown after the log entry but before the call is stored: a failed start shows in log and
    // not in calls.
    if (throwOnFirstInit) throw std::runtime_error("firstInit broke");
    calls.push_back({QStringLiteral("firstInit"), flashvars});
}

void FakeModule::initialize(const launcher::Flashvars& flashvars) {
    log.append(QStringLiteral("initialize"));
    if (throwOnInitialize) throw std::runtime_error("initialize broke");
    calls.push_back({QStringLiteral("initialize"), flashvars});
}

void FakeModule::addedToDisplay(platform::EventDispatcher& stage) {
    log.append(QStringLiteral("added"));
    onDisplay = true;
    events.setStage(&stage);
}

void FakeModule::removedFromDisplay() {
    log.append(QStringLiteral("removed"));
    // The sender keeps its stage, so a module taken off the display can still raise events; tests
    // use this to check that nobody reacts.
    onDisplay = false;
}

void FakeContainer::addModule(launcher::IApp& module) {
    // The set counts a module once even if it is added twice.
    m_modules.insert(&module);
    if (auto* fake = dynamic_cast<FakeModule*>(&module)) fake->addedToDisplay(m_stage);
}

void FakeContainer::removeModule(launcher::IApp& module) {
    m_modules.erase(&module);
    if (auto* fake = dynamic_cast<FakeModule*>(&module)) fake->removedFromDisplay();
}

}  // namespace launcher_test
