/*
 * Lays out a caption and an optional value side by side in one cell. setData builds both afresh
 * and sizes the caption to its own text; resize then gives the value what is left of the column,
 * so the caption has to be measured first.
 */
#include "kit/datagrid/SkinOfTournamentDetailsInfo.h"

#include "kit/datagrid/CellText.h"
#include "link/codec/JsonFields.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
constexpr QRgb kValueColour = 0xFDFDFD;
}

SkinOfTournamentDetailsInfo::SkinOfTournamentDetailsInfo(link::GameResourcesManager* texts) : m_texts(texts) {
    setMouseChildren(false);
}

SkinOfTournamentDetailsInfo::~SkinOfTournamentDetailsInfo() {
    drop();
}

void SkinOfTournamentDetailsInfo::drop() {
    removeChildren();
    CellText::release(m_texts, m_caption);
    CellText::release(m_texts, m_value);
}

void SkinOfTournamentDetailsInfo::setData(const CellData& data) {
    drop();
    const QString key = link::JsonFields::text(data.data, "text1");
    m_caption = CellText::make(m_texts, key, 42, CellText::GREY, false);
    const QString captionText = CellText::lookUp(m_texts, key);
    m_caption->setText((captionText.isEmpty() ? key : captionText) + QLatin1Char(':'));
    m_caption->setWidth(m_caption->textWidth() + 5);
    m_caption->setHeight(m_caption->textHeight() + 5);
    addChild(m_caption);
    const QString value = link::JsonFields::text(data.data, "text2");
    if (!value.isEmpty()) {
        m_value = CellText::make(m_texts, value, 42, kValueColour, false);
        const QString valueText = CellText::lookUp(m_texts, value);
        m_value->setText(valueText.isEmpty() ? value : valueText);
        m_value->setHeight(m_value->textHeight() + 5);
        m_value->setX(m_caption->width() + 10);
        addChild(m_value);
    }
    resize(data.cellWidth, data.cellHeight);
}

void SkinOfTournamentDetailsInfo::resize(double width, double) {
    // In a column 400 wide with a caption of 120, the value starts at 130 and is 255 wide, ending
    // 15 before the edge. A column too narrow for the caption and the 25 gives width 0, not a
    // negative one. The caption keeps its width.
    if (m_value && m_caption) m_value->setWidth(std::max(0.0, width - m_caption->width() - 25));
}

void SkinOfTournamentDetailsInfo::clear() {
    drop();
}

}  // namespace kit
