/*
 * Assembles one launcher start from fakes. The constructor registers a creator for each module
 * name, start() gives that factory to a new Main and invokes it, and each creator notes the module
 * it builds so that module() can find it by name.
 */
#include "LauncherRun.h"

#include "launcher/windows/ExternalEventSettings.h"

namespace launcher_test {

LauncherRun::LauncherRun() {
    const std::pair<const char*, launcher::ExternalEventSettings> all[] = {
        {"BackgammonLobby", launcher::ExternalEventSettings::backgammonLobby()},
        {"BackgammonGame", launcher::ExternalEventSettings::backgammonGame()},
        {"DominoLobby", launcher::ExternalEventSettings::dominoLobby()},
        {"DominoGame", launcher::ExternalEventSettings::dominoGame()},
        {"Bura", launcher::ExternalEventSettings::bura()},
    };
    for (const auto& [name, settings] : all) {
        const QString moduleName = QString::fromUtf8(name);
        // The creator keeps this, so a LauncherRun must stay at its address. Settings are copied
        // in because the array ends with the constructor.
        factory.registerCreator(moduleName, [this, moduleName, settings = settings] {
            auto module = std::make_unique<FakeModule>(settings);
            module->throwOnFirstInit = throwOnFirstInit.count(moduleName) != 0;
            // Not owning: the caller of the creator owns the module, and a later one of the same
            // name replaces the entry.
            modules[moduleName] = module.get();
            return module;
        });
    }
}

void LauncherRun::start(const launcher::LauncherEnvironment& environment, const QStringList& arguments) {
    launcher::LauncherEnvironment withFactory = environment;
    withFactory.factory = &factory;
    main = std::make_unique<launcher::Main>(screen, withFactory);
    main->onInvoke(arguments);
}

FakeModule* LauncherRun::module(const QString& name) const {
    const auto found = modules.find(name);
    return found == modules.end() ? nullptr : found->second;
}

}  // namespace launcher_test
