#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace link {
class GameResourcesManager;
class ResourcesManager;
}  // namespace link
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
    // As bind, and runs `then` after each text the store puts into the field (a layout that
    // follows the text's width); unset for a store without callbacks.
    std::function<void(platform::TextField*, const QString& key, int size, std::function<void()> then)> bindThen;
    // The bundle's text for a key, nullopt when it has none.
    std::function<std::optional<QString>(const QString& key)> find;
    // The current language code.
    std::function<QString()> locale;

    // Bindings onto a store of the backgammon and domino modules (bundle "resources").
    static LobbyTexts of(link::GameResourcesManager& store);
    // Bindings onto the card game's store: a label bound again drops its earlier key.
    static LobbyTexts of(link::ResourcesManager& store);

    // Puts the key into the field, then binds it.
    void show(platform::TextField* field, const QString& key, int size) const;
    // As show; `then` runs once at once and again after each new text (by bind alone, once,
    // where bindThen is unset).
    void showThen(platform::TextField* field, const QString& key, int size, const std::function<void()>& then) const;
    void release(platform::TextField* field) const;
    QString textOr(const QString& key) const;
};

}  // namespace kit
