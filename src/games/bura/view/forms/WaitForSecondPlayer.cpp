/*
 * Shows one translated line, centred and fitted to the form width. The constructor binds the label
 * once; the fitting is left to the text store's callback, because the width depends on the
 * translation.
 */
#include "games/bura/view/forms/WaitForSecondPlayer.h"

#include "games/bura/view/forms/FormLayout.h"
#include "kit/TextFit.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura {

WaitForSecondPlayer::WaitForSecondPlayer(const kit::LobbyKitSettings& settings)
    : m_settings(settings), m_art(platform::art().create(QStringLiteral("waitForPlayer"))) {
    addChild(m_art);
    setMouseChildren(false);
    m_label = m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
    if (m_label) {
        m_label->setAutoSize(platform::TextField::AutoSize::Center);
        m_label->setSelectable(false);
    }
    m_settings.texts.showThen(m_label, QStringLiteral("mBox.waitingForSecondPlayer"), kTextSize, [this] {
        if (m_label) kit::fitTextToWidth(*m_label, FormLayout::kWidth, 0.5, kTextSize);
    });
}

// The bound callback captures this, so the binding is released before the form goes.
WaitForSecondPlayer::~WaitForSecondPlayer() {
    m_settings.texts.release(m_label);
}

}  // namespace bura
