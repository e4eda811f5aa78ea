/*
 * Shows a radio item as plain text under a transparent click area that is sized from the text.
 * Each new record goes through the text store first and falls back to the label itself, after
 * which the item is measured again. A click only announces a change; the colour follows when
 * setActive is called.
 */
#include "kit/RadioSkin2.h"

#include "link/resources/GameResourcesManager.h"
#include "platform/Event.h"
#include "platform/display/EventTypes.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
const QString kBundle = QStringLiteral("resources");
const QString kProperty = QStringLiteral("text");

// A label that is no key shows itself, less its first "GEL ".
QString fallback(QString label) {
    // "GEL 10" becomes "10"; a label without the prefix is returned whole.
    const qsizetype at = label.indexOf(QStringLiteral("GEL "));
    if (at >= 0) label.remove(at, 4);
    return label;
}
}  // namespace

RadioSkin2::RadioSkin2(link::GameResourcesManager& texts) : m_texts(texts) {
    m_label = std::make_shared<platform::TextField>();
    m_label->setSelectable(false);
    m_label->setMouseEnabled(false);
    platform::TextFormat format;
    format.color = IDLE_COLOUR;
    m_label->setDefaultTextFormat(format);
    m_hit = std::make_shared<platform::Sprite>();
    m_hit->setButtonMode(true);
    addChild(m_label);
    addChild(m_hit);
    m_hit->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        platform::Event change(platform::eventTypes::change);
        dispatchEvent(change);
    });
}

RadioSkin2::~RadioSkin2() {
    // The store was handed a raw pointer to the label, so the registration ends here, while
    // m_label still exists.
    m_texts.unregisterObject(m_label.get());
}

// Runs after every text change, because the click area copies the label's size. A label 60 high
// gets an area of 120 and sits at y 30, half of HIT_EXTRA.
void RadioSkin2::fit() {
    m_label->setWidth(m_label->textWidth() + 5);
    m_label->setHeight(m_label->textHeight() + 5);
    const double hitHeight = m_label->height() + HIT_EXTRA;
    m_hit->graphics().clear();
    m_hit->graphics().beginFill(0x000000, 0);
    m_hit->graphics().drawRect(0, 0, m_label->width(), hitHeight);
    m_hit->graphics().endFill();
    m_label->setY((hitHeight - m_label->height()) / 2);
}

void RadioSkin2::setData(const RadioRecord& record) {
    RadioItemBase::setData(record);
    // Cleared so that the check below sees only what the store wrote, not the previous text.
    m_label->setText(QString());
    m_texts.registerObject(m_label.get(), FONT_SIZE, kProperty, kBundle, record.label);
    if (m_label->text().isEmpty()) m_label->setText(fallback(record.label));
    fit();
}

void RadioSkin2::setUpdatedData(const RadioRecord& record) {
    RadioItemBase::setUpdatedData(record);
    m_label->setText(QString());
    // Replaces the registration made in setData, which therefore has to come first.
    m_texts.reRegisterObject(m_label.get(), FONT_SIZE, kProperty, kBundle, record.label);
    if (m_label->text().isEmpty()) m_label->setText(fallback(record.label));
    fit();
}

void RadioSkin2::setActive(bool on) {
    RadioItemBase::setActive(on);
    m_label->setTextColor(on ? ACTIVE_COLOUR : IDLE_COLOUR);
}

}  // namespace kit
