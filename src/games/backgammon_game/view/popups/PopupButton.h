#pragma once

#include <QString>

#include <memory>

#include "games/backgammon_game/view/TableTexts.h"
#include "kit/ViewOfPopupButton.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace bg {

// A popup's button on the yellow (going on) or the grey (backing out) art, its caption a key of
// the table's text store.
inline std::shared_ptr<kit::ViewOfPopupButton> makeYellowButton(const QString& key) {
    return std::make_shared<kit::ViewOfPopupButton>(
        tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonYellow")), key);
}

inline std::shared_ptr<kit::ViewOfPopupButton> makeGrayButton(const QString& key) {
    return std::make_shared<kit::ViewOfPopupButton>(
        tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonGray")), key);
}

}  // namespace bg
