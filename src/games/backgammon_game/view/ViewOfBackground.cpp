/*
 * Builds the background in the constructor, which creates the artwork and adds it as the child.
 */
#include "games/backgammon_game/view/ViewOfBackground.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace bg {

ViewOfBackground::ViewOfBackground() : m_art(platform::art().create(QStringLiteral("VisualOfBackground"))) {
    addChild(m_art);
}

ViewOfBackground::~ViewOfBackground() = default;

}  // namespace bg
