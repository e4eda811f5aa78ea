/*
 * Finds the flags in the artwork by name, makes each report its language code when tapped, and
 * starts the twinkles. Parts are looked up at each use, and a missing one is skipped, so
 * incomplete artwork does not stop construction. The callback runs with startLanguage before the
 * constructor returns, so it must not rely on the caller already holding the bar.
 */
#include "launcher/views/LobbyLangBar.h"

#include "launcher/views/LauncherArt.h"
#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace launcher {

LobbyLangBar::LobbyLangBar(Callback callback)
    : m_callback(std::move(callback)), m_art(LauncherArt::create(LauncherArt::lobbylangBar)) {
    m_art->setY(artOffsetY);
    addChild(m_art);
    for (const QString& code : languages) {
        auto* flagPart = dynamic_cast<platform::Sprite*>(m_art->getChildByName(code));
        if (!flagPart) {
            platform::trace("launcher", QStringLiteral("flag bar artwork lacks the flag %1").arg(code));
            continue;
        }
        flagPart->setButtonMode(true);
        flagPart->setMouseChildren(false);
        flagPart->addEventListener(platform::eventTypes::click, this,
                                   [this, code](platform::Event&) { onFlagTap(code); });
    }
    // The marker moves to the tapped flag's place and must not take taps itself.
    if (platform::DisplayObject* chosen = marker()) chosen->setMouseEnabled(false);
    startShine();
    if (m_callback) m_callback(startLanguage);
}

platform::DisplayObject* LobbyLangBar::flag(const QString& code) const {
    return m_art->getChildByName(code);
}

platform::DisplayObject* LobbyLangBar::marker() const {
    return m_art->getChildByName(LauncherArt::marker);
}

void LobbyLangBar::onFlagTap(const QString& code) {
    platform::DisplayObject* tapped = flag(code);
    // Only x changes, so the marker keeps its height in the artwork. The code is reported even if
    // the marker is missing.
    if (platform::DisplayObject* chosen = marker(); chosen && tapped) chosen->setX(tapped->x());
    if (m_callback) m_callback(code);
}

void LobbyLangBar::startShine() {
    auto* shine = dynamic_cast<platform::DisplayObjectContainer*>(m_art->getChildByName(LauncherArt::shine));
    if (!shine) return;
    shine->setMouseEnabled(false);
    shine->setMouseChildren(false);
    for (size_t i = 0; i < shineStartFrames.size(); ++i) {
        // Part names count from 1 and the frames from 0, so "part1" starts at shineStartFrames[0].
        auto* place = dynamic_cast<platform::DisplayObjectContainer*>(
            shine->getChildByName(QStringLiteral("part%1").arg(i + 1)));
        if (!place) continue;
        std::shared_ptr<platform::MovieClip> twinkle = platform::art().create(LauncherArt::langShine);
        place->addChild(twinkle);
        twinkle->gotoAndPlay(shineStartFrames[i]);
    }
}

}  // namespace launcher
