/*
 * Draws a button from stretchable artwork with a centred label over it, and keeps that label
 * registered in the text store under the current key. The constructor, setText and resizeWidth
 * each run fitLabel after their change, because the label's box depends on both its text and the
 * artwork's width.
 */
#include "kit/datagrid/OrangeButton.h"

#include "link/resources/GameResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
const QString kBundle = QStringLiteral("resources");
const QString kProperty = QStringLiteral("text");
}  // namespace

OrangeButton::OrangeButton(OrangeButtonSettings settings, const QString& key)
    : m_settings(std::move(settings)), m_key(key) {
    m_back = platform::art().create(m_settings.symbol);
    m_back->setScale9Grid(m_settings.grid);
    addChild(m_back);
    m_label = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.align = platform::TextAlign::Center;
    format.size = m_settings.fontSize - 1;
    format.color = 0xFFFFFF;
    m_label->setDefaultTextFormat(format);
    m_label->setSelectable(false);
    m_label->setMouseEnabled(false);
    m_label->setText(key);
    if (m_settings.texts)
        m_settings.texts->registerObject(m_label.get(), m_settings.fontSize, kProperty, kBundle, key);
    addChild(m_label);
    fitLabel();
    setButtonMode(true);
    setMouseChildren(false);
}

OrangeButton::~OrangeButton() {
    if (m_settings.texts && m_label) m_settings.texts->unregisterObject(m_label.get());
}

// The height follows the current text: with artwork 115 high and text 60 high, the label is 65
// high and sits at y 25.
void OrangeButton::fitLabel() {
    m_label->setWidth(m_back->width());
    m_label->setHeight(m_label->textHeight() + 5);
    m_label->setPosition(0, (m_back->height() - m_label->height()) / 2);
}

void OrangeButton::resizeWidth(double w) {
    m_back->setWidth(w);
    fitLabel();
}

void OrangeButton::setText(const QString& key) {
    m_key = key;
    // Blanked first, so that a label still empty after registration means no text was written, and
    // the key is shown instead. Without a store that is the outcome too.
    m_label->setText(QString());
    if (m_settings.texts)
        m_settings.texts->reRegisterObject(m_label.get(), m_settings.fontSize, kProperty, kBundle, key);
    if (m_label->text().isEmpty()) m_label->setText(key);
    fitLabel();
}

void OrangeButton::enable() {
    setMouseEnabled(true);
    setButtonMode(true);
}

void OrangeButton::disable() {
    setMouseEnabled(false);
}

// The label is not blanked, but text() returns an empty key from here on.
void OrangeButton::clear() {
    if (m_settings.texts && m_label) m_settings.texts->unregisterObject(m_label.get());
    m_key.clear();
}

}  // namespace kit
