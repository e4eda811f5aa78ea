/*
 * Turns a cell's record into one text field whose content is put together from store lookups.
 * setData tears down the former field, reads the keys, builds a new field and lets resize fit it.
 * Both resize and the store's change event go through composeText, so the wording and the fit stay
 * in step.
 */
#include "kit/datagrid/SkinOfLabel.h"

#include "kit/datagrid/CellText.h"
#include "link/codec/JsonFields.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/TextField.h"

namespace kit {

SkinOfLabel::SkinOfLabel(link::GameResourcesManager* texts) : m_texts(texts) {
    setMouseChildren(false);
}

SkinOfLabel::~SkinOfLabel() {
    drop();
}

// The listener captures this, so it must be gone before the cell is. The destructor, clear and
// each setData come through here, which also keeps a redrawn cell to one listener.
void SkinOfLabel::drop() {
    if (m_texts) m_texts->removeEventListener(link::LocaleTextStore::CHANGE, this);
    if (m_field) removeChild(m_field.get());
    CellText::release(m_texts, m_field);
}

// A "row." text follows the extra, a plain text precedes it. With an extra "fast" that has no text
// of its own, the row text "match" gives "Fast match" and the plain text "Match" gives "Match
// Fast".
QString SkinOfLabel::compose(link::GameResourcesManager* texts, const QString& key, const QString& extra) {
    const QString t = CellText::lookUp(texts, key);
    const QString r = CellText::lookUp(texts, QStringLiteral("row.") + key);
    const QString extraText = CellText::lookUp(texts, extra);
    const QString e = CellText::capitalised(extraText.isEmpty() ? extra : extraText);
    if (!r.isEmpty()) return e + QLatin1Char(' ') + r;
    if (!t.isEmpty()) return t + QLatin1Char(' ') + e;
    return e + QLatin1Char(' ') + key;
}

void SkinOfLabel::setData(const CellData& data) {
    drop();
    m_id = data.id;
    m_designWidth = data.initCellWidth;
    m_key.clear();
    m_extra.clear();
    const link::Json& entry = data.data;
    if (entry.is_object()) {
        m_key = link::JsonFields::text(entry, "Text");
        m_extra = link::JsonFields::text(entry, "TextExtra");
    } else if (entry.is_string() || entry.is_number()) {
        const QString value = link::JsonFields::text(entry);
        // An empty text or a 0 is no key.
        if (value != QStringLiteral("0")) m_key = value;
    }
    // Without a key the cell stays blank, even when an extra was sent.
    if (m_key.isEmpty()) return;
    m_field = CellText::make(m_texts, m_key);
    addChild(m_field);
    composeText();
    if (m_texts)
        m_texts->addEventListener(link::LocaleTextStore::CHANGE, this,
                                  [this](platform::Event&) { composeText(); });
    resize(data.cellWidth, data.cellHeight);
}

void SkinOfLabel::composeText() {
    if (!m_field) return;
    CellText::fitText(*m_field, compose(m_texts, m_key, m_extra), true);
    m_field->setHeight(m_field->textHeight() + 5);
}

void SkinOfLabel::resize(double width, double) {
    if (!m_field) return;
    m_field->setWidth(CellText::widthFor(width, m_designWidth));
    composeText();
}

void SkinOfLabel::clear() {
    drop();
}

}  // namespace kit
