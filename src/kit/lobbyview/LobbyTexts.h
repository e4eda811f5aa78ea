#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace link {
class GameResourcesManager;
}
namespace platform {
class TextField;
}

namespace kit {

// How the lobby kit binds its labels to a module's text store. Every label shows its key first,
// so a key the bundle lacks shows as the key; bound labels follow the module's language.
struct LobbyTexts {
    // Binds the field to the key at the size (the store draws one size below it); an empty key
    // gives the field the language's font only.
    std::function<void(platform::TextField*, const QString& key, int size)> bind;
    std::function<void(platform::TextField*)> unbind;
    // The bundle's text for a key, nullopt when it has none.
    std::function<std::optional<QString>(const QString& key)> find;
    // The current language code.
    std::function<QString()> locale;

    // Bindings onto a store of the backgammon and domino modules (bundle "resources").
    static LobbyTexts of(link::GameResourcesManager& store);

    // Puts the key into the field, then binds it.
    void show(platform::TextField* field, const QString& key, int size) const;
    void release(platform::TextField* field) const;
    QString textOr(const QString& key) const;
};

}  // namespace kit
