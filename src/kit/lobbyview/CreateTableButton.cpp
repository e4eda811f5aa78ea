/*
 * Draws a captioned button from library art and fits it to a given width. The caption is bound
 * through the settings' text store and released in the destructor, so the settings object must
 * outlive the button. resize sizes the face first, because the caption takes its scale and centre
 * from it.
 */
#include "kit/lobbyview/CreateTableButton.h"

#include <algorithm>

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

CreateTableButton::CreateTableButton(const LobbyKitSettings& settings, const QString& label) : m_settings(settings) {
    m_art = platform::art().create(settings.createButtonArt);
    addChild(m_art);
    m_bg = m_art->getChildByName(QStringLiteral("bg"));
    m_labelHolder = m_art->getChildByName(QStringLiteral("label"));
    if (auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(m_labelHolder)) {
        m_labelField = holder->getChildByName<platform::TextField>(QStringLiteral("label"));
    }
    if (m_labelField) {
        m_labelField->setAutoSize(platform::TextField::AutoSize::Center);
        m_labelField->setSelectable(false);
    }
    setMouseChildren(false);
    setButtonMode(true);
    setLabel(label);
}

void CreateTableButton::setLabel(const QString& label) {
    m_key = label;
    m_settings.texts.show(m_labelField, label, kTextSize);
}

CreateTableButton::~CreateTableButton() {
    m_settings.texts.release(m_labelField);
}

void CreateTableButton::resize(double yPos, double width, double /*height*/) {
    setPosition(10, yPos);
    if (!m_bg) return;
    m_bg->setScale(1);
    const double w = m_bg->width();
    if (w > 0 && width > 20) m_bg->setScale((width - 20) / w);
    // A 150 by 60 face at width 320 is scaled by 2 to 300 by 120, then cut to 90 high.
    const double h = m_bg->height();
    if (h > 90) m_bg->setHeight(90);
    if (h < 30) m_bg->setHeight(30);
    if (!m_labelHolder) return;
    // The vertical scale is used for both axes, so a face squeezed in height does not distort the
    // letters.
    m_labelHolder->setScale(m_bg->scaleY());
    const QRectF face = m_bg->getBounds(m_art.get());
    const QRectF b = m_labelHolder->getBounds(m_art.get());
    // Moving by the difference of the centres works wherever the holder's origin lies in its
    // drawing.
    m_labelHolder->setPosition(m_labelHolder->x() + face.center().x() - b.center().x(),
                               m_labelHolder->y() + face.center().y() - b.center().y());
}

}  // namespace kit
