/*
 * Draws a cell's text, shrunk to fit, and frames it in red when the term changed; without a record
 * it draws nothing.
 */
#include "games/backgammon_game/view/waitlist/skins/SkinOfLabel.h"

#include "games/backgammon_game/view/popups/PopupLabel.h"
#include "kit/TextFit.h"
#include "platform/display/TextField.h"

namespace bg {

void SkinOfLabel::drawChangedFrame(platform::Sprite& sprite, double cellWidth, double cellHeight) {
    sprite.graphics().lineStyle(2, 0xFF0000);
    sprite.graphics().drawRect(2.5, 1, cellWidth - 2.5, cellHeight - 1);
}

void SkinOfLabel::setData(double cellWidth, double cellHeight, int id, const std::optional<CellRecord>& data) {
    m_id = id;
    if (!data) return;
    m_userName = data->userName;
    m_label = makePopupLabel(QString(), 23, 23);
    m_label->setText(data->text);
    m_label->setWidth(cellWidth - 20);
    kit::fitTextToWidth(*m_label, m_label->width() - 4);  // a long time type's name
    m_label->setHeight(m_label->textHeight() + 5);
    addChild(m_label);
    m_framed = data->changed;
    if (m_framed) {
        drawChangedFrame(*this, cellWidth, cellHeight);
        // The frame makes the skin about as wide as its cell, so centring the skin no longer
        // centres the text: in a cell 100 wide, a label of 80 goes to 2.5 + 17.5 / 2 = 11.25.
        m_label->setPosition(2.5 + (cellWidth - 2.5 - m_label->width()) / 2,
                             1 + (cellHeight - 1 - m_label->height()) / 2);
    }
}

}  // namespace bg
