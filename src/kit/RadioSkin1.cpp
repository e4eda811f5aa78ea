/*
 * Draws a radio item as a bar with a label below it and a transparent click area over the label. A
 * click becomes a change event of the item itself, which is what the group listens for; the item
 * does not activate itself but waits for setActive. The id must be set before setData, since text
 * alignment and label position depend on it, and resizeWidth later redraws the item at its share
 * of the group's width.
 */
#include "kit/RadioSkin1.h"

#include <algorithm>

#include "kit/TextFit.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/Event.h"
#include "platform/display/EventTypes.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace kit {

namespace {
const QString kBundle = QStringLiteral("resources");
}

RadioSkin1::RadioSkin1(link::GameResourcesManager& texts, RadioSkin1Settings settings)
    : m_texts(texts), m_settings(settings) {
    m_label = std::make_shared<platform::TextField>();
    m_label->setSelectable(false);
    m_label->setMouseEnabled(false);
    m_bar = std::make_shared<platform::Sprite>();
    m_bar->setMouseEnabled(false);
    m_hit = std::make_shared<platform::Sprite>();
    m_hit->setButtonMode(true);
    addChild(m_bar);
    addChild(m_label);
    addChild(m_hit);
    m_hit->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        platform::Event change(platform::eventTypes::change);
        dispatchEvent(change);
    });
}

RadioSkin1::~RadioSkin1() = default;

void RadioSkin1::drawBar(double w, QRgb) {
    // Drawn grey; the selection tints it.
    m_bar->graphics().clear();
    m_bar->graphics().beginFill(IDLE_COLOUR);
    m_bar->graphics().drawRect(0, 0, w, BAR_HEIGHT);
    m_bar->graphics().endFill();
}

void RadioSkin1::setData(const RadioRecord& record) {
    RadioItemBase::setData(record);
    const bool hasLength = record.length.has_value();
    platform::TextFormat format;
    format.color = IDLE_COLOUR;
    // With a length of 4, ids 1 and 2 are centred, 0 is left and 3 is right; without a length
    // every id but 0 is right.
    if (hasLength && m_id > 0 && m_id < *record.length - 1) format.align = platform::TextAlign::Center;
    else format.align = m_id != 0 ? platform::TextAlign::Right : platform::TextAlign::Left;
    m_label->setDefaultTextFormat(format);
    // Emptied first, so that text found after the registration can only be the store's; if there
    // is none, the record's label is shown.
    m_label->setText(QString());
    m_texts.registerObject(m_label.get(), m_settings.fontSize, QStringLiteral("text"), kBundle, record.label);
    if (m_label->text().isEmpty()) {
        QString text = record.label;
        text.replace(text.indexOf(QStringLiteral("GEL ")), text.contains(QStringLiteral("GEL ")) ? 4 : 0, QString());
        m_label->setText(text);
    }
    m_label->setWidth(m_label->textWidth() + 5);
    m_label->setHeight(m_label->textHeight() + 25);

    drawBar(m_barWidth, m_barColour);
    const double hitHeight = m_label->height() + m_settings.hitExtra;
    m_hit->graphics().clear();
    m_hit->graphics().beginFill(0x000000, 0);
    m_hit->graphics().drawRect(0, 0, m_barWidth, hitHeight);
    m_hit->graphics().endFill();
    m_hit->setY(BAR_HEIGHT);
    placeLabelX();
    // For a label 60 high and a hit height of 80, y is 25 in the first case and 20 in the second.
    const double labelY = m_settings.labelCentredWithBar
                              ? m_hit->y() + (hitHeight + BAR_HEIGHT - m_label->height()) / 2
                              : m_hit->y() + (hitHeight - m_label->height()) / 2;
    m_label->setY(labelY);
}

// Uses the label's current width, so that must be set first. On a bar of 500 with an indent of 20,
// the first label starts at 20 and a last one 100 wide at 380; a middle one takes the whole bar
// and relies on its centred format.
void RadioSkin1::placeLabelX() {
    const double indent = m_settings.indent;
    const bool hasLength = m_record.length.has_value();
    const bool last = hasLength && m_id == *m_record.length - 1;
    if (m_id == 0) {
        m_label->setX(indent);
    } else if (hasLength && !last) {
        m_label->setX(0);
        m_label->setWidth(m_barWidth);
    } else {
        m_label->setX(m_barWidth - m_label->width() - indent);
    }
}

void RadioSkin1::setActive(bool on) {
    RadioItemBase::setActive(on);
    const QRgb colour = on ? ACTIVE_COLOUR : IDLE_COLOUR;
    m_label->setTextColor(colour);
    // Holds the target colour at once, while the bar itself takes TINT_SECONDS to reach it.
    m_barColour = colour;
    platform::TweenVars tint;
    tint.tint = colour;
    platform::tweens().to(m_bar.get(), TINT_SECONDS, tint);
}

// The final fit starts from the full size each time, so a label shrunk earlier can grow back. With
// a font size of 28 it starts at 27 and stops at 17, as 16 would fall below 0.6 of 27.
void RadioSkin1::resizeWidth(double w) {
    m_barWidth = w;
    drawBar(w, m_barColour);
    // Read before the clear, which removes the shape that gives the area its height.
    const double hitHeight = m_hit->height();
    m_hit->graphics().clear();
    m_hit->graphics().beginFill(0x000000, 0);
    m_hit->graphics().drawRect(0, 0, w, hitHeight);
    m_hit->graphics().endFill();
    m_label->setWidth(std::max(0.0, w - m_settings.indent));
    placeLabelX();
    // A long translation is drawn smaller rather than cut at the item's edges.
    fitTextToWidth(*m_label, m_label->width() - 5, 0.6, m_settings.fontSize - 1);
}

}  // namespace kit
