/*
 * Builds and keeps up one row of a grid as a stack of display children over a background that
 * lives until clearAll(). The constructor makes only that background, whose art fixes the row
 * height; show() adds layers, frames, skins and separators from the stored record, and hide()
 * takes them off again. Width, record, id and chosen state can change while the content is absent,
 * because build() reads them afresh. Column geometry is worked out in the same way in build(),
 * resizeW() and invalidateRow(). A click on the hit area marks the row, tells the grid, then sends
 * the configured notification.
 */
#include "kit/datagrid/GridCell.h"

#include "kit/datagrid/Grid.h"
#include "kit/datagrid/ISkin.h"
#include "kit/datagrid/RowClick.h"
#include "link/codec/JsonFields.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace kit {

namespace {
constexpr QRgb kFrameColour = 0x333333;

// Returns a reference into the record, or to one shared null value when the record is no object or
// lacks the column. The record must therefore outlive the reference.
const link::Json& entryOf(const link::Json& record, const QString& column) {
    static const link::Json none;
    if (!record.is_object()) return none;
    const auto it = record.find(column.toStdString());
    return it == record.end() ? none : *it;
}

// Stands in for a column without a skin class.
class EmptySkin : public ISkin {
public:
    void setData(const CellData&) override {}
    void setId(int) override {}
    void resize(double, double) override {}
    void clear() override {}
};

// Clears first, so it can be called again on each resize. A cell 100 wide in a row 30 high gets a
// rectangle 98 by 29; the clamps keep a very narrow cell from giving a negative size.
void drawFrame(platform::Sprite& frame, double cellWidth, double rowHeight) {
    frame.graphics().clear();
    frame.graphics().lineStyle(1, kFrameColour);
    frame.graphics().drawRect(0.5, 0, std::max(0.0, cellWidth - 2), std::max(0.0, rowHeight - 1));
}
}  // namespace

GridCell::GridCell(Grid& grid, const std::vector<GridConfig::CellColumn>& columns,
                   const GridConfig::CellOptions& options, int position, double width, link::Json record,
                   const std::vector<double>& designWidths)
    : m_grid(grid),
      m_columns(columns),
      m_options(options),
      m_designWidths(designWidths),
      m_record(std::move(record)),
      m_id(position) {
    m_back = platform::art().create(m_options.backSkin);
    // The row height is the background art's own height. A width of zero or less leaves the art at
    // its own width too.
    m_rowHeight = m_back->height();
    if (width > 0) m_back->setWidth(width);
    m_width = m_back->width();
    m_tableId = link::JsonFields::text(entryOf(m_record, QStringLiteral("id")));
    addChild(m_back);
}

GridCell::~GridCell() = default;

// A colour gives the row's background art fully tinted, a string names a library symbol, and an
// unset layer gives null, which callers must test. Layers start hidden and ignore the mouse.
std::shared_ptr<platform::DisplayObject> GridCell::makeLayer(const GridConfig::Layer& layer) const {
    std::shared_ptr<platform::DisplayObject> made;
    if (const QRgb* colour = std::get_if<QRgb>(&layer)) {
        made = platform::art().create(m_options.backSkin);
        made->setColorTransform(platform::ColorTransform::tint(*colour, 1.0));
    } else if (const QString* symbol = std::get_if<QString>(&layer)) {
        made = platform::art().create(*symbol);
    } else {
        return nullptr;
    }
    made->setWidth(m_back->width());
    made->setVisible(false);
    made->setMouseEnabled(false);
    return made;
}

void GridCell::show() {
    // After clearAll() the background is null, so a late call does nothing.
    if (m_built || !m_back) return;
    m_built = true;
    build();
}

void GridCell::hide() {
    if (!m_built) return;
    dropContent();
    m_built = false;
}

void GridCell::dropContent() {
    // The handlers capture this row, so they are taken off before the hit area is let go.
    if (m_hit) m_hit->removeEventListeners(this);
    // Walking from the last child down keeps the indices still to be visited valid after each
    // removal.
    for (int i = numChildren() - 1; i >= 0; --i) {
        platform::DisplayObject* child = getChildAt(i);
        if (child == m_back.get()) continue;
        if (auto* skin = dynamic_cast<ISkin*>(child)) skin->clear();
        removeChildAt(i);
    }
    m_skins.clear();
    m_frames.clear();
    m_separators.clear();
    m_hover.reset();
    m_chosen.reset();
    m_hit.reset();
}

// The order of addChild calls is the depth order: hover and chosen layers under the cells, the hit
// area above everything.
void GridCell::build() {
    m_hover = makeLayer(m_options.hoverSkin);
    if (m_hover) addChild(m_hover);
    m_chosen = makeLayer(m_options.chosenSkin);
    if (m_chosen) addChild(m_chosen);

    const double rowWidth = m_back->width();
    double x = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        // Percentages are of the whole row: at width 400, columns of 25 and 75 become 100 and 300
        // wide, the second starting at x 100.
        const double cellWidth = rowWidth * m_columns[i].percentage / 100;
        auto frame = std::make_shared<platform::Sprite>();
        frame->setMouseEnabled(false);
        drawFrame(*frame, cellWidth, m_rowHeight);
        frame->setX(x);
        addChild(frame);
        m_frames.push_back(frame);

        std::shared_ptr<ISkin> skin = m_columns[i].skin ? m_columns[i].skin() : nullptr;
        if (!skin) skin = std::make_shared<EmptySkin>();
        CellData data{cellWidth,
                      m_rowHeight,
                      i < m_designWidths.size() ? m_designWidths[i] : cellWidth,
                      m_columns[i].percentage,
                      m_id,
                      entryOf(m_record, m_columns[i].columnName)};
        skin->setData(data);
        addChild(skin);
        m_skins.push_back(skin);
        centreSkin(i, x, cellWidth);
        x += cellWidth;
        if (m_options.separatorSkin) {
            auto separator = platform::art().create(*m_options.separatorSkin);
            separator->setHeight(m_rowHeight);
            separator->setX(x - 1);
            addChild(separator);
            m_separators.push_back(separator);
        }
    }
    // Each column added a separator at its right edge; the last one would sit on the row's end.
    // Three columns keep two separators.
    if (!m_separators.empty()) {
        removeChild(m_separators.back().get());
        m_separators.pop_back();
    }
    // The flag outlives hide(), so a chosen row scrolled back into view shows its layer again.
    if (m_chosen) m_chosen->setVisible(m_chosenOn);

    const bool layered = m_hover || m_chosen;
    if (!layered) return;
    m_hit = std::make_shared<platform::Sprite>();
    m_hit->graphics().beginFill(0x000000, 0);
    m_hit->graphics().drawRect(0, 0, rowWidth, m_rowHeight);
    m_hit->graphics().endFill();
    m_hit->setButtonMode(true);
    m_hit->setMouseChildren(false);
    addChild(m_hit);
    if (m_hover) {
        m_hit->addEventListener(platform::eventTypes::rollOver, this,
                                [this](platform::Event&) { m_hover->setVisible(true); });
        m_hit->addEventListener(platform::eventTypes::rollOut, this,
                                [this](platform::Event&) { m_hover->setVisible(false); });
    }
    if (m_chosen) {
        m_hit->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { clicked(); });
        if (m_options.onDoubleClick) {
            m_hit->setDoubleClickEnabled(true);
            m_hit->addEventListener(platform::eventTypes::doubleClick, this, [this](platform::Event&) {
                // The second press of a double click acts as a click first.
                const RowClick body{m_id, m_tableId};
                // The body is filled before this call, so a renumbering during the click does not
                // alter what the double-click notification carries.
                clicked();
                platform::Facade::getInstance().sendNotification(*m_options.onDoubleClick, body);
            });
        }
    }
}

// The body is copied before the grid is told, and the notification goes last. An empty
// notification name sends nothing.
void GridCell::clicked() {
    choseTo(true);
    const RowClick body{m_id, m_tableId};
    m_grid.swapChosenRowTo(m_id);
    if (!m_options.notificationToSend.isEmpty())
        platform::Facade::getInstance().sendNotification(m_options.notificationToSend, body);
}

// Centres what the skin draws, not its origin, by subtracting the bounds' left and top. For a cell
// at 100, 80 wide, and bounds from -10 to 10, x is 100 + 30 + 10 = 140, so the drawing spans 130
// to 150. A skin with empty bounds gets its origin at the cell's centre.
void GridCell::centreSkin(std::size_t column, double cellX, double cellWidth) {
    ISkin& skin = *m_skins[column];
    skin.setPosition(0, 0);
    const QRectF bounds = skin.getBounds(&skin);
    if (bounds.isEmpty()) {
        skin.setPosition(cellX + cellWidth / 2, m_rowHeight / 2);
        return;
    }
    skin.setPosition(cellX + (cellWidth - bounds.width()) / 2 - bounds.left(),
                     (m_rowHeight - bounds.height()) / 2 - bounds.top());
}

void GridCell::resizeW(double w) {
    if (!m_back) return;
    m_width = w;
    // Set even when the content is absent, since build() takes the row width from the background.
    m_back->setWidth(w);
    if (!m_built) return;
    if (m_hit) {
        m_hit->graphics().clear();
        m_hit->graphics().beginFill(0x000000, 0);
        m_hit->graphics().drawRect(0, 0, w, m_rowHeight);
        m_hit->graphics().endFill();
    }
    if (m_hover) m_hover->setWidth(w);
    if (m_chosen) m_chosen->setWidth(w);
    double x = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const double cellWidth = w * m_columns[i].percentage / 100;
        // Resized before centring, because the new size may change the bounds that centring
        // measures.
        m_skins[i]->resize(cellWidth, 0);
        centreSkin(i, x, cellWidth);
        drawFrame(*m_frames[i], cellWidth, m_rowHeight);
        m_frames[i]->setX(x);
        x += cellWidth;
        // There is one separator fewer than columns, hence the check.
        if (i < m_separators.size()) m_separators[i]->setX(x - 1);
    }
}

void GridCell::invalidateRow(const link::Json& record) {
    // Stored before the built test, so a row out of view shows the new record when it is next
    // built.
    m_record = record;
    if (!m_built) return;
    const double rowWidth = m_back->width();
    double x = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const double cellWidth = rowWidth * m_columns[i].percentage / 100;
        CellData data{cellWidth,
                      m_rowHeight,
                      i < m_designWidths.size() ? m_designWidths[i] : cellWidth,
                      m_columns[i].percentage,
                      m_id,
                      entryOf(m_record, m_columns[i].columnName)};
        m_skins[i]->setData(data);
        centreSkin(i, x, cellWidth);
        x += cellWidth;
    }
}

void GridCell::setId(int id) {
    if (m_id == id) return;
    m_id = id;
    // Without content this loop is empty; build() then hands the new id to the skins in their
    // data.
    for (const auto& skin : m_skins) skin->setId(id);
}

void GridCell::choseTo(bool on) {
    // Tests the option rather than m_chosen, which is null while the content is absent. A row with
    // no chosen layer configured never counts as chosen.
    m_chosenOn = on && !std::holds_alternative<std::monostate>(m_options.chosenSkin);
    if (m_chosen) m_chosen->setVisible(m_chosenOn);
}

bool GridCell::isChosen() const {
    return m_chosenOn;
}

void GridCell::clearAll() {
    // Last child first; each skin is emptied before it goes.
    dropContent();
    m_built = false;
    removeChildren();
    // With no background, later show() and resizeW() calls return at once.
    m_back.reset();
}

}  // namespace kit
