#pragma once

#include <QString>

#include "link/resources/GameResourcesManager.h"

namespace bg {

// The table module's text store and its one bundle.
inline link::GameResourcesManager& tableTexts() {
    return link::GameResourcesManager::instance(link::ModuleId::BackgammonGame);
}
inline const QString kResources = QStringLiteral("resources");
inline const QString kTextProperty = QStringLiteral("text");

}  // namespace bg
