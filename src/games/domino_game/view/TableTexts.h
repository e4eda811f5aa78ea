#pragma once

#include <QString>

#include "link/resources/GameResourcesManager.h"

namespace dom {

// The table module's text store and its one bundle.
inline link::GameResourcesManager& tableTexts() {
    return link::GameResourcesManager::instance(link::ModuleId::DominoGame);
}
inline const QString kResources = QStringLiteral("resources");
inline const QString kTextProperty = QStringLiteral("text");

// A caption registered under a key reads as the key's text and ":" (":" alone for a key without
// text), also after the store writes its texts again.
void registerCaption(platform::TextField& field, double fontSize, const QString& key, const void* owner);

}  // namespace dom
