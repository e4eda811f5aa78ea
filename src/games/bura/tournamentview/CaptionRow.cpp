/*
 * Keeps two text fields from one piece of art in line, the value following the end of its caption.
 * The constructor looks both fields up by name, and place() then works from the caption's measured
 * width, so the code that changes a text here ends by calling it. The caption's registration in
 * the store carries a callback to place() as well, which covers rewrites made from outside.
 */
#include "games/bura/tournamentview/CaptionRow.h"

#include "link/resources/ResourcesManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace bura::tournament {

namespace {
const QString kBundle = QStringLiteral("resources");
const QString kProperty = QStringLiteral("text");

platform::TextField* fieldOf(platform::DisplayObjectContainer* art, const QString& name) {
    auto* field = art ? art->getChildByName<platform::TextField>(name) : nullptr;
    if (field) {
        // width() has to follow the text, because place() measures the caption by it.
        field->setAutoSize(platform::TextField::AutoSize::Left);
        field->setSelectable(false);
        field->setMouseEnabled(false);
    }
    return field;
}
}  // namespace

CaptionRow::CaptionRow(link::ResourcesManager& store, platform::DisplayObjectContainer* art,
                       const QString& caption, const QString& captionKey, const QString& value)
    : m_store(store), m_caption(fieldOf(art, caption)), m_value(fieldOf(art, value)) {
    if (m_value) m_value->setText(QString());
    if (m_caption) {
        m_caption->setText(captionKey);
        m_store.reRegisterObject(m_caption, kCaptionSize, kProperty, kBundle, captionKey,
                                 [this] { place(); });
    }
    place();
}

CaptionRow::~CaptionRow() {
    // The caption's registration holds a callback that captures this object, so it has to end
    // here.
    m_store.unregisterObject(m_caption);
    m_store.unregisterObject(m_value);
}

void CaptionRow::setValue(const QString& text) {
    if (!m_value) return;
    // A binding left in place would let the store write the old key's text over this one.
    if (m_valueBound) m_store.unregisterObject(m_value);
    m_valueBound = false;
    m_value->setText(text);
    place();
}

void CaptionRow::setValueKey(const QString& key) {
    if (!m_value) return;
    m_value->setText(key);
    // No callback here: the value's own width has no part in its position.
    m_store.reRegisterObject(m_value, kCaptionSize, kProperty, kBundle, key);
    m_valueBound = true;
    place();
}

void CaptionRow::place() {
    // A caption at x 10 that is 80 wide puts the value at 10 + 80 + 5 = 95.
    if (m_caption && m_value) m_value->setX(m_caption->x() + m_caption->width() + kValueGap);
}

}  // namespace bura::tournament
