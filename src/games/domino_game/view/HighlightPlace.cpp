/*
 * Assembles the marker from a hidden stone back and a green highlight centred on it, both placed
 * once at construction.
 */
#include "games/domino_game/view/HighlightPlace.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace dom {

HighlightPlace::HighlightPlace()
    : m_back(platform::art().create(BACK_SYMBOL)), m_green(platform::art().create(GREEN_SYMBOL)) {
    m_back->setVisible(false);
    addChild(m_back);
    // If the green art is larger than the back, the offsets turn negative and it overhangs evenly.
    m_green->setX((m_back->width() - m_green->width()) / 2);
    m_green->setY((m_back->height() - m_green->height()) / 2);
    m_green->setMouseChildren(false);
    addChild(m_green);
}

HighlightPlace::~HighlightPlace() = default;

}  // namespace dom
