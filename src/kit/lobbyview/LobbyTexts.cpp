/*
 * Turns a text store into a set of callbacks, so that kit code can bind, release and look up
 * captions without knowing which store stands behind them. Both factories capture the store by
 * reference, so it must outlive every copy of the struct they return. The methods test a callback
 * before they call it and ignore a null field, so a partly filled struct still shows plain keys.
 */
#include "kit/lobbyview/LobbyTexts.h"

#include "link/resources/GameResourcesManager.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
const QString kBundle = QStringLiteral("resources");
const QString kProperty = QStringLiteral("text");
}  // namespace

LobbyTexts LobbyTexts::of(link::GameResourcesManager& store) {
    LobbyTexts texts;
    // registerObject applies the one label at once; re-applying every label of the module on
    // each binding would make a long list quadratic to build.
    texts.bind = [&store](platform::TextField* field, const QString& key, int size) {
        store.registerObject(field, size, kProperty, kBundle, key);
    };
    texts.unbind = [&store](platform::TextField* field) { store.unregisterObject(field); };
    texts.find = [&store](const QString& key) { return store.findString(kBundle, key); };
    texts.locale = [&store] { return store.locale(); };
    return texts;
}

LobbyTexts LobbyTexts::of(link::ResourcesManager& store) {
    LobbyTexts texts;
    texts.bind = [&store](platform::TextField* field, const QString& key, int size) {
        store.reRegisterObject(field, size, kProperty, kBundle, key);
    };
    texts.bindThen = [&store](platform::TextField* field, const QString& key, int size, std::function<void()> then) {
        store.reRegisterObject(field, size, kProperty, kBundle, key, std::move(then));
    };
    texts.unbind = [&store](platform::TextField* field) { store.unregisterObject(field); };
    texts.find = [&store](const QString& key) { return store.findString(kBundle, key); };
    texts.locale = [&store] { return store.locale(); };
    return texts;
}

void LobbyTexts::show(platform::TextField* field, const QString& key, int size) const {
    if (!field) return;
    // The key goes in first because binding can put the translated text in at once; the other
    // order would overwrite that text with the key.
    field->setText(key);
    if (bind) bind(field, key, size);
}

void LobbyTexts::showThen(platform::TextField* field, const QString& key, int size,
                          const std::function<void()>& then) const {
    if (!field) return;
    field->setText(key);
    if (bindThen)
        bindThen(field, key, size, then);
    else if (bind)
        bind(field, key, size);
    // This call comes on top of those the store makes, so `then` must bear being run twice for the
    // same text.
    if (then) then();
}

void LobbyTexts::release(platform::TextField* field) const {
    if (field && unbind) unbind(field);
}

QString LobbyTexts::textOr(const QString& key) const {
    if (!find || key.isEmpty()) return key;
    const std::optional<QString> text = find(key);
    // An empty text counts as missing: a key "play" whose text is "" comes back as "play".
    return text && !text->isEmpty() ? *text : key;
}

}  // namespace kit
