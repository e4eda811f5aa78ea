/*
 * Builds the title bar from a back button and a title label tied to the lobby's text store.
 * clear() removes only listeners keyed to the header itself, so an owner that listens to the
 * button removes its own.
 */
#include "games/backgammon_lobby/view/Header.h"

#include "games/backgammon_lobby/view/LobbyLook.h"
#include "link/resources/GameResourcesManager.h"
#include "link/widgets/Tunner.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bglobby {

Header::Header(double width, const QString& titleKey) {
    m_back = platform::art().create(QStringLiteral("VisualOfButtonBack"));
    m_back->setButtonMode(true);
    m_back->setMouseChildren(false);
    addChild(m_back);
    m_title = link::Tunner::tuneUpLabel(LobbyLook::texts(), titleKey, TITLE_FONT_SIZE, 0xFFFFFF,
                                        QStringLiteral("center"));
    addChild(m_title);
    m_title->setWidth(width);
    // Centres the title on the button's height: 80 against 100 gives a y of 10.
    m_title->setY((m_back->height() - m_title->height()) / 2);
}

Header::~Header() {
    // The store was given the label, so it is told to let go while m_title still exists.
    LobbyLook::texts().unregisterObject(m_title.get());
}

void Header::resizeWidth(double w) {
    m_title->setWidth(w);
}

void Header::clear() {
    m_back->removeEventListeners(this);
}

}  // namespace bglobby
