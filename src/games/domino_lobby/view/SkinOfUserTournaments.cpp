/*
 * Draws a player's name centred in its cell, over a mark that is visible just for the logged-in
 * user. setData builds the mark and the label anew and ends in resize, which stretches the mark
 * and shrinks the text; a later resize works on the same two objects.
 */
#include "games/domino_lobby/view/SkinOfUserTournaments.h"

#include "games/domino_lobby/controller/CellRows.h"
#include "platform/display/TextField.h"

namespace domlobby {

SkinOfUserTournaments::SkinOfUserTournaments(const ViewContext& context) : m_context(context) {
    setMouseChildren(false);
}

SkinOfUserTournaments::~SkinOfUserTournaments() {
    clear();
}

// An empty name is never the user's own, so a missing userName action, which yields an empty
// string, marks nobody.
bool SkinOfUserTournaments::isOwnName() const {
    const QString own = m_context.actions.userName ? m_context.actions.userName() : QString();
    return !m_userName.isEmpty() && m_userName.compare(own, Qt::CaseInsensitive) == 0;
}

void SkinOfUserTournaments::setData(const kit::CellData& cell) {
    m_id = cell.id;
    if (!cell.data.is_null()) m_userName = CellRows::text(cell.data);
    m_initCellWidth = cell.initCellWidth;
    const double w = cell.cellWidth;
    const double h = cell.cellHeight;
    m_height = h;
    clear();
    m_highlight = std::make_shared<platform::Shape>();
    m_highlight->graphics().beginFill(kHighlight);
    m_highlight->graphics().drawRoundRect(0, 2, std::max(0.0, w - 2), std::max(0.0, h - 4), 2);
    m_highlight->graphics().endFill();
    m_highlight->setVisible(isOwnName());
    addChild(m_highlight);
    if (!m_userName.isEmpty()) {
        m_label = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.align = platform::TextAlign::Center;
        format.size = kStartSize;
        format.color = isOwnName() ? 0x000000 : 0x999999;
        m_label->setDefaultTextFormat(format);
        m_label->setSelectable(false);
        if (m_context.kit.texts.bind) m_context.kit.texts.bind(m_label.get(), QString(), kTextSize);
        m_label->setText(m_userName);
        m_label->setWidth(std::max(0.0, w - 10));
        m_label->setHeight(m_label->textHeight() + 5);
        m_label->setPosition(3, 2 + (h - 4 - m_label->height()) / 2);
        addChild(m_label);
    }
    resize(w, h);
}

void SkinOfUserTournaments::resize(double w, double h) {
    // The label is made after the mark and dropped along with it, so this check covers m_highlight
    // as well.
    if (!m_label) return;
    if (h <= 0) h = m_height;
    // Back to scale 1 so that width() gives the drawn width; otherwise the factors of successive
    // resizes would mix.
    m_highlight->setScaleX(1);
    const double hw = m_highlight->width();
    if (hw > 0 && w > 2) m_highlight->setScaleX((w - 2) / hw);
    // The margin of 10 grows with the column: a cell first 200 wide and now 400 leaves 20, so the
    // label is 380 wide.
    const double width = m_initCellWidth > 0 ? w - 10 * w / m_initCellWidth : w - 10;
    m_label->setWidth(std::max(0.0, width));
    platform::TextFormat format = m_label->defaultTextFormat();
    // Starts from the full size each time, so a name shrunk for a narrow column grows back in a
    // wider one.
    int size = kStartSize;
    format.size = size;
    m_label->setDefaultTextFormat(format);
    m_label->setText(m_userName);
    while (size > kMinSize && m_label->width() < m_label->textWidth() + 1) {
        format.size = --size;
        m_label->setDefaultTextFormat(format);
        m_label->setText(m_userName);
    }
    m_label->setHeight(m_label->textHeight() + 5);
    // Centres the label in the row less 2 at top and bottom: height 60 and a label of 40 give y =
    // 10.
    m_label->setY(2 + (h - 4 - m_label->height()) / 2);
}

void SkinOfUserTournaments::clear() {
    if (m_label) m_context.kit.texts.release(m_label.get());
    m_label.reset();
    m_highlight.reset();
    removeChildren();
}

}  // namespace domlobby
