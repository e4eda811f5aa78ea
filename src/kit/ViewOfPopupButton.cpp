#include "kit/ViewOfPopupButton.h"

#include <QRectF>

#include <algorithm>

#include "kit/TextFit.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
const QString kBundle = QStringLiteral("resources");
const QRectF kSkinGrid(30, 25, 95, 5);
// The store draws a registered label one size below the registered one.
constexpr double kRegisteredAbove = 1;
// A caption too wide for its button is drawn smaller, down to this share of its size.
constexpr double kSmallestShare = 0.6;
}  // namespace

ViewOfPopupButton::ViewOfPopupButton(link::GameResourcesManager& texts,
                                     std::shared_ptr<platform::DisplayObject> skin, const QString& keyWord,
                                     double fontSize)
    : m_texts(texts), m_skin(std::move(skin)), m_keyWord(keyWord), m_fontSize(fontSize) {
    if (m_skin) {
        m_skin->setScale9Grid(kSkinGrid);
        addChild(m_skin);
    }
    setButtonMode(true);
    m_label = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.align = platform::TextAlign::Center;
    format.color = 0xFFFFFF;
    m_label->setDefaultTextFormat(format);
    m_label->setSelectable(false);
    m_label->setMouseEnabled(false);
    addChild(m_label);
    // The store applies a language's text and size again on a change: the caption is fitted anew.
    m_label->addEventListener(link::LocaleTextStore::CHANGE, this, [this](platform::Event&) { centreLabel(); });
    setText(keyWord);
}

ViewOfPopupButton::~ViewOfPopupButton() = default;

void ViewOfPopupButton::setText(const QString& keyWord) {
    m_keyWord = keyWord;
    // The key itself first: the store keeps it when it has no text for the key.
    m_label->setText(keyWord);
    m_texts.registerObject(m_label.get(), m_fontSize + kRegisteredAbove, QStringLiteral("text"), kBundle,
                           keyWord);
    centreLabel();
}

void ViewOfPopupButton::centreLabel() {
    const double skinWidth = m_skin ? m_skin->width() : 0;
    const double skinHeight = m_skin ? m_skin->height() : 0;
    m_label->setWidth(std::max(0.0, skinWidth - 20));
    fitLabel();
    m_label->setHeight(m_label->textHeight() + 5);
    m_label->setPosition((skinWidth - m_label->width()) / 2, (skinHeight - m_label->height()) / 2);
}

void ViewOfPopupButton::fitLabel() {
    fitTextToWidth(*m_label, m_label->width(), kSmallestShare, m_fontSize);
}

void ViewOfPopupButton::resizeWidth(double w) {
    if (m_skin) m_skin->setWidth(w);
    centreLabel();
}

void ViewOfPopupButton::resizeHeight(double h) {
    if (m_skin) m_skin->setHeight(h);
    centreLabel();
}

}  // namespace kit
