/*
 * Fills a grid cell with a rank mark, when the record has a colour, and the player's name to its
 * right. The mark comes first because its width decides the label's offset and room.
 */
#include "games/backgammon_game/view/waitlist/skins/SkinOfUser.h"

#include "games/backgammon_game/view/popups/PopupLabel.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

void SkinOfUser::setData(double cellWidth, double, int id, const std::optional<CellRecord>& data) {
    m_id = id;
    if (!data) return;
    m_userName = data->userName;
    double markWidth = 0;
    if (!data->color.isEmpty()) {
        m_mark = platform::art().create(QStringLiteral("VisualOfRankColor"));
        // A colour outside this list leaves all the discs found here hidden.
        for (const char* part : {"red", "blue", "orange", "violet", "green"})
            if (platform::DisplayObject* disc = m_mark->getChildByName(QString::fromLatin1(part)))
                disc->setVisible(data->color.toLower() == QLatin1String(part));
        markWidth = m_mark->width();
        addChild(m_mark);
    }
    m_label = makePopupLabel(QString(), 25, 25);
    platform::TextFormat left;
    left.align = platform::TextAlign::Left;
    m_label->setDefaultTextFormat(left);
    m_label->setText(data->userName);
    // A cell width of 150 with a mark of 20 leaves 106; a cell too narrow gives 0 instead of a
    // negative width.
    m_label->setWidth(std::max(0.0, cellWidth - markWidth - 24));
    m_label->setHeight(m_label->textHeight() + 5);
    addChild(m_label);
    if (m_mark) {
        m_label->setX(markWidth + 8);
        m_mark->setY((m_label->height() - m_mark->height()) / 2);
    }
}

}  // namespace bg
