/*
 * Shows a caption and a value whose texts can follow the table's text store. The constructor sizes
 * both fields from the caption's measured text, updateLabelItem() ties the value to a key or sets
 * it as plain text, and the destructor ends both registrations.
 */
#include "games/domino_game/view/InfoViewItem.h"

#include "games/domino_game/view/TableTexts.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"

namespace dom {

namespace {

platform::TextFormat valueFormat() {
    platform::TextFormat format;
    format.size = InfoViewItem::kFontSize;
    format.bold = true;
    return format;
}

}  // namespace

InfoViewItem::InfoViewItem(int type, Data data) {
    // Both fields stay null for other types, which is why the destructor and updateLabelItem()
    // test them.
    if (type != LABEL) return;
    m_caption = std::make_shared<platform::TextField>();
    m_value = std::make_shared<platform::TextField>();
    for (const auto& field : {m_caption, m_value}) {
        field->setSelectable(false);
        field->setMouseEnabled(false);
        field->setWidth(kWidth);
        addChild(field);
    }
    m_caption->setTextColor(0x666666);
    m_value->setTextColor(0xFFFFFF);
    // The caption needs its text before it can be measured: a text height of 25 makes both fields
    // 30 high and puts the value at y = 32.
    registerCaption(*m_caption, kFontSize, data.labelText, this);
    const double height = m_caption->textHeight() + 5;
    m_caption->setHeight(height);
    m_value->setHeight(height);
    m_value->setY(height + 2);
    m_value->setDefaultTextFormat(valueFormat());
}

InfoViewItem::~InfoViewItem() {
    // The store is handed raw field pointers, so they are withdrawn before the fields are
    // released.
    for (const auto& field : {m_caption, m_value})
        if (field) tableTexts().unregisterObject(field.get());
}

void InfoViewItem::updateLabelItem(const QString& value, const QString& captionKey) {
    // Both fields are created together, so this check covers the caption as well.
    if (!m_value) return;
    link::GameResourcesManager& texts = tableTexts();
    if (!captionKey.isEmpty()) registerCaption(*m_caption, kFontSize, captionKey, this);
    if (!value.isEmpty() && !texts.getString(kResources, value).isEmpty()) {
        texts.registerObject(m_value.get(), kFontSize, kTextProperty, kResources, value);
    } else {
        // No key: the field follows no text any more and shows the value itself.
        texts.registerObject(m_value.get(), kFontSize, kTextProperty, kResources, QString());
        m_value->setText(value);
    }
    // Applied after either branch has set the text, so that the new text gets the bold format.
    m_value->setTextFormat(valueFormat());
}

}  // namespace dom
