/*
 * Draws a user name centred over a rounded mark. setData builds both for a row that has a
 * "UserName" and leaves other rows empty; the mark is made for each named row and merely hidden
 * when the name is not the logged-in user's. The cell height and design width are stored first,
 * because drawMark and resize read them from the fields.
 */
#include "games/backgammon_lobby/view/details/SkinOfUserTournaments.h"

#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "kit/datagrid/CellText.h"
#include "link/codec/JsonFields.h"
#include "platform/display/TextField.h"

namespace bglobby {

SkinOfUserTournaments::SkinOfUserTournaments() {
    setMouseChildren(false);
}

SkinOfUserTournaments::~SkinOfUserTournaments() {
    drop();
}

void SkinOfUserTournaments::drop() {
    removeChildren();
    m_mark.reset();
    kit::CellText::release(&LobbyLook::texts(), m_name);
}

bool SkinOfUserTournaments::isMarked() const {
    return m_mark && m_mark->visible();
}

void SkinOfUserTournaments::drawMark(double width) {
    // Without the clear, each resize would add another rectangle to the ones before.
    m_mark->graphics().clear();
    m_mark->graphics().beginFill(MARK_COLOUR);
    m_mark->graphics().drawRoundRect(0, 0, std::max(0.0, width - 4), std::max(0.0, m_height - 4), 2, 2);
    m_mark->graphics().endFill();
}

void SkinOfUserTournaments::setData(const kit::CellData& data) {
    drop();
    m_height = data.cellHeight;
    m_designWidth = data.initCellWidth;
    const QString name = link::JsonFields::text(data.data, "UserName");
    if (name.isEmpty()) return;
    m_mark = std::make_shared<platform::Sprite>();
    drawMark(data.cellWidth);
    m_mark->setVisible(name.compare(Config::instance().userName, Qt::CaseInsensitive) == 0);
    addChild(m_mark);
    m_name = kit::CellText::make(&LobbyLook::texts(), QString(), 42);
    m_name->setText(name);
    m_name->setHeight(m_name->textHeight() + 5);
    addChild(m_name);
    resize(data.cellWidth, data.cellHeight);
}

void SkinOfUserTournaments::resize(double width, double) {
    // The mark and the name are made together, so no mark means there is no name to size either.
    if (!m_mark) return;
    drawMark(width);
    m_name->setWidth(kit::CellText::widthFor(width, m_designWidth));
    // Centred on the mark, which is 4 smaller than the cell: a width of 200 and a name of 150 give
    // x = (196 - 150) / 2 = 23.
    m_name->setPosition(((width - 4) - m_name->width()) / 2, ((m_height - 4) - m_name->height()) / 2);
}

void SkinOfUserTournaments::clear() {
    drop();
}

}  // namespace bglobby
