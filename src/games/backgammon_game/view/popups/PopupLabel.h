#pragma once

#include <QString>

#include <memory>

#include "games/backgammon_game/view/TableTexts.h"
#include "platform/display/TextField.h"

namespace bg {

// A popup's white, centred, unselectable label that takes no touches, registered with the
// table's text store under the key (the empty key only gives it the language's font).
inline std::shared_ptr<platform::TextField> makePopupLabel(const QString& key, double registeredSize,
                                                           double textSize, bool bold = false,
                                                           bool multiline = false) {
    auto label = std::make_shared<platform::TextField>();
    label->setSelectable(false);
    label->setMouseEnabled(false);
    label->setMultiline(multiline);
    label->setWordWrap(multiline);
    if (!key.isEmpty()) label->setText(key);
    tableTexts().registerObject(label.get(), registeredSize, kTextProperty, kResources, key);
    platform::TextFormat format;
    format.size = textSize;
    format.bold = bold;
    format.align = platform::TextAlign::Center;
    format.color = 0xFFFFFF;
    platform::TextFormat merged = label->defaultTextFormat();
    merged.merge(format);
    label->setDefaultTextFormat(merged);
    label->setTextFormat(merged);
    return label;
}

}  // namespace bg
