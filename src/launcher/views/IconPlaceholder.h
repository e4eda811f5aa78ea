#pragma once

#include <QSizeF>
#include <QString>

#include "platform/display/Sprite.h"

namespace launcher {

// What the icon panel shows for an entry whose icon could not be had: a plain tile of the
// icons' size with the entry's name on it, so the game can still be found and tapped.
class IconPlaceholder : public platform::Sprite {
public:
    IconPlaceholder(const QString& title, QSizeF size);

    // The size of a placeholder when no entry has an icon to measure by.
    static constexpr QSizeF defaultSize{960, 540};
};

}  // namespace launcher
