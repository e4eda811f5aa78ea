/*
 * Holds the four text cells of a list row. The constructor finds them in the art and blanks them,
 * a derived row fills them through setCell(), and resize() fits the row to the list, with an
 * optional limit on its height.
 */
#include "games/bura/tournamentview/DetailRow.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura::tournament {

DetailRow::DetailRow(link::Json record, std::optional<double> maxHeight)
    : kit::BaseGridItem(std::move(record), {}, platform::art().create(ART)), m_maxHeight(maxHeight) {
    auto* art = dynamic_cast<platform::MovieClip*>(view());
    for (int i = 0; i < kCells; ++i) {
        // Art names count from 1, so cell 0 is item1 and cell 3 is item4.
        auto* field =
            art ? art->getChildByName<platform::TextField>(QStringLiteral("item%1").arg(i + 1)) : nullptr;
        if (field) {
            field->setSelectable(false);
            field->setMouseEnabled(false);
            field->setText(QString());
        }
        m_cells[static_cast<std::size_t>(i)] = field;
    }
}

DetailRow::~DetailRow() = default;

QString DetailRow::cellText(int index) const {
    // The range is checked here because cell() indexes the array unchecked; setCell() needs an
    // index from 0 to 3.
    const platform::TextField* field = index >= 0 && index < kCells ? cell(index) : nullptr;
    return field ? field->text() : QString();
}

void DetailRow::setCell(int index, const QString& text) {
    if (platform::TextField* field = cell(index)) field->setText(text);
}

void DetailRow::resize(double width, const std::vector<double>& itemPositions) {
    kit::BaseGridItem::resize(width, itemPositions);
    // Only the vertical scale shrinks: at scale 1, a height of 60 under a cap of 45 gives 1 * 45 /
    // 60 = 0.75.
    if (m_view && m_maxHeight && m_view->height() > *m_maxHeight)
        m_view->setScaleY(m_view->scaleY() * *m_maxHeight / m_view->height());
}

}  // namespace bura::tournament
