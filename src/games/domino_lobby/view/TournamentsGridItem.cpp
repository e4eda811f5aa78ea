/*
 * Shows one tournament record as a list row: the row art held by the base class with a card laid
 * over it. Construction and updateObject() both go through bindData(), which creates the card once
 * and afterwards only refills it. resize() scales art and card together against the design width,
 * and rowHeight() reports the scaled art plus a gap that shrinks with it.
 */
#include "games/domino_lobby/view/TournamentsGridItem.h"

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/view/SkinOfTournaments.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace domlobby {

namespace {
const QString kRowArt = QStringLiteral("VisualOfGridRowTour");
}

TournamentsGridItem::TournamentsGridItem(const ViewContext& context, const link::Json& record, Click onClick)
    : kit::BaseGridItem(record, std::move(onClick), platform::art().create(kRowArt)), m_context(context) {
    setDoubleClickEnabled(true);
    // The children take no pointer input, so a double click over the card arrives at the row
    // itself, which holds the listener.
    setMouseChildren(false);
    addEventListener(platform::eventTypes::doubleClick, this, [this](platform::Event&) {
        if (onClicked()) onClicked()(bindObj());
    });
    bindData();
}

TournamentsGridItem::~TournamentsGridItem() = default;

void TournamentsGridItem::bindData() {
    if (!m_cell) {
        m_cell = std::make_shared<SkinOfTournaments>(m_context);
        addChild(m_cell);
    }
    m_tableID = CellRows::integer(CellRows::member(bindObj(), "id"));
    // Measured in the art's own coordinates, so the row's current scale does not enter; without
    // art the constant 80 stands in.
    const double artHeight = view() ? view()->getBounds(view()).height() : viewHeight;
    // The card keeps a margin inside its art.
    m_cell->setPosition(30, 20);
    kit::CellData cell;
    cell.cellWidth = kDesignWidth - 30;
    cell.cellHeight = artHeight - 20;
    cell.initCellWidth = kDesignWidth;
    cell.percentage = 100;
    cell.data = bindObj();
    m_cell->setData(cell);
}

void TournamentsGridItem::updateObject(const link::Json& record) {
    setBindObj(record);
    bindData();
}

void TournamentsGridItem::dispose() {
    if (m_cell) m_cell->clear();
    m_cell.reset();
    kit::BaseGridItem::dispose();
}

void TournamentsGridItem::resize(double width, const std::vector<double>& /*itemPositions*/) {
    // A width of 540 gives 0.5 and puts the card at (15, 10); a width of zero or less falls back
    // to 1.
    const double scale = width > 0 ? width / kDesignWidth : 1;
    if (view()) view()->setScale(scale);
    if (m_cell) {
        m_cell->setScale(scale);
        m_cell->setPosition(30 * scale, 20 * scale);
    }
}

double TournamentsGridItem::rowHeight() const {
    return (view() ? view()->height() : viewHeight) + kGap * (view() ? view()->scaleY() : 1);
}

}  // namespace domlobby
