#pragma once

#include <QString>

#include <functional>

#include "platform/EventDispatcher.h"

namespace link {

class GameResourcesManager;

// Where a module's start values say its texts are.
struct ModuleTextsSource {
    QString root;        // the locale folder's root; empty is none (beside the module)
    QString locale;      // the language to show
    QString appLocales;  // the launcher's locales document; empty when the start values have none
};

// Loads a module's "resources" bundle in the three languages: from the launcher's locales
// document when there is one (that completes at once), else from the locale files. onComplete
// runs at every completion of the store, a failed or timed-out file included, so a module never
// waits for ever; one such listener per owner however often this is called.
void loadModuleTexts(GameResourcesManager& store, platform::ListenerKey owner,
                     const ModuleTextsSource& source, std::function<void()> onComplete);

}  // namespace link
