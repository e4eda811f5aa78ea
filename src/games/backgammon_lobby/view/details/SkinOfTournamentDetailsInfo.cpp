/*
 * Shows one labelled row. Every setData drops the old fields, builds the caption from "text1" and,
 * if "text2" holds something, a value field to its right, then lets resize hand the value the
 * width left over. clear and the destructor go through the same drop, so both fields are taken off
 * the display and released in one place.
 */
#include "games/backgammon_lobby/view/details/SkinOfTournamentDetailsInfo.h"

#include "games/backgammon_lobby/view/LobbyLook.h"
#include "kit/datagrid/CellText.h"
#include "link/codec/JsonFields.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/TextField.h"

namespace bglobby {

namespace {
constexpr QRgb kValueColour = 0xFDFDFD;
}

SkinOfTournamentDetailsInfo::SkinOfTournamentDetailsInfo() {
    setMouseChildren(false);
}

SkinOfTournamentDetailsInfo::~SkinOfTournamentDetailsInfo() {
    drop();
}

void SkinOfTournamentDetailsInfo::drop() {
    removeChildren();
    kit::CellText::release(&LobbyLook::texts(), m_caption);
    kit::CellText::release(&LobbyLook::texts(), m_value);
}

void SkinOfTournamentDetailsInfo::setData(const kit::CellData& data) {
    drop();
    link::GameResourcesManager* texts = &LobbyLook::texts();
    const QString key = link::JsonFields::text(data.data, "text1");
    m_caption = kit::CellText::make(texts, key, 42, kit::CellText::GREY, false);
    const QString captionText = kit::CellText::lookUp(texts, key);
    // A key with no text shows as itself. The colon is why the caption's text is put together
    // here, and it must be set before the width is measured.
    m_caption->setText((captionText.isEmpty() ? key : captionText) + QLatin1Char(':'));
    m_caption->setWidth(m_caption->textWidth() + 5);
    m_caption->setHeight(m_caption->textHeight() + 5);
    addChild(m_caption);
    const QString value = link::JsonFields::text(data.data, "text2");
    if (!value.isEmpty()) {
        m_value = kit::CellText::make(texts, value, 42, kValueColour, false);
        const QString valueText = kit::CellText::lookUp(texts, value);
        m_value->setText(valueText.isEmpty() ? value : valueText);
        m_value->setHeight(m_value->textHeight() + 5);
        m_value->setX(m_caption->width() + 10);
        addChild(m_value);
    }
    resize(data.cellWidth, data.cellHeight);
}

void SkinOfTournamentDetailsInfo::resize(double width, double) {
    // The caption keeps its measured width and only the value stretches. A cell of 400 with a
    // caption of 120 leaves 400 - 120 - 25 = 255: a gap of 10 before the value and 15 after it.
    if (m_value && m_caption) m_value->setWidth(std::max(0.0, width - m_caption->width() - 25));
}

void SkinOfTournamentDetailsInfo::clear() {
    drop();
}

}  // namespace bglobby
