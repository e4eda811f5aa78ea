#include "games/domino_game/view/TableTexts.h"

#include "link/resources/LocaleTextStore.h"
#include "platform/display/TextField.h"

namespace dom {

namespace {

void keepColon(platform::TextField& field) {
    if (!field.text().endsWith(QLatin1Char(':'))) field.appendText(QStringLiteral(":"));
}

}  // namespace

void registerCaption(platform::TextField& field, double fontSize, const QString& key, const void* owner) {
    field.setText(QString());
    tableTexts().registerObject(&field, fontSize, kTextProperty, kResources, key);
    keepColon(field);
    field.removeEventListeners(owner);
    // The store writes the key's text again on every re-registration and language change.
    field.addEventListener(link::LocaleTextStore::CHANGE, owner,
                           [&field](platform::Event&) { keepColon(field); });
}

}  // namespace dom
