#pragma once

#include <QString>

#include "games/backgammon_game/view/TableTexts.h"

namespace bg {

// A popup's message: the bundle's text when the message is one of its keys, else the message.
inline QString resolvePopupText(const QString& message) {
    const QString text = tableTexts().getString(kResources, message);
    return text.isEmpty() ? message : text;
}

// The waiting popups write each "|" of their text as a line break.
inline QString withLineBreaks(QString text) {
    return text.replace(QLatin1Char('|'), QLatin1Char('\n'));
}

}  // namespace bg
