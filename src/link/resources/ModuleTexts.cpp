/*
 * Sets up a module's text store and then starts its load. The listener is added before the load
 * because the launcher's document completes at once, and a later listener would miss that event.
 */
#include "link/resources/ModuleTexts.h"

#include <optional>

#include "link/resources/GameResourcesManager.h"
#include "link/resources/ResourceSettings.h"

namespace link {

void loadModuleTexts(GameResourcesManager& store, platform::ListenerKey owner,
                     const ModuleTextsSource& source, std::function<void()> onComplete) {
    store.addResource(QStringLiteral("resources"));
    store.setLanguages({kEnglish, kRussian, kGeorgian});
    store.setRoot(source.root.isEmpty() ? std::nullopt : std::optional<QString>(source.root));
    store.setLocale(source.locale);
    // Takes away the owner's earlier callback, so a repeated call does not run the old onComplete
    // as well.
    store.removeEventListener(LocaleTextStore::COMPLETE, owner);
    store.addEventListener(LocaleTextStore::COMPLETE, owner,
                           [onComplete = std::move(onComplete)](platform::Event&) { onComplete(); });
    if (!source.appLocales.isEmpty()) {
        store.loadResourcesLocally(source.appLocales);
    } else {
        store.loadResources();
    }
}

}  // namespace link
