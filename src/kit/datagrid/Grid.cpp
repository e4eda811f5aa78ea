/*
 * Keeps a scrolling list of rows under a header and attaches to the display just the rows near the
 * visible region. Adding at the front or removing changes m_rows, then slide renumbers and moves
 * the rows that follow, and evaluateScrolling decides whether the list is long enough to drag.
 * Press, move and release turn pointer travel into tweens of the whole row area, kept within its
 * ends by clamp. updateShownRows picks rows by position, so each row's id must match its index in
 * m_rows.
 */
#include "kit/datagrid/Grid.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

#include "kit/datagrid/GridCell.h"
#include "kit/datagrid/GridHeader.h"
#include "link/codec/JsonFields.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/tween/Durations.h"
#include "platform/tween/Tweens.h"

namespace kit {

namespace {
constexpr double kBarWidth = 20;
constexpr double kDefaultTrackHeight = 200;
constexpr double kShortFlickSeconds = 0.1;
constexpr double kMaxDragStepSeconds = 1.0;

// Empties a subtree depth first, last child first.
void emptyAll(platform::DisplayObjectContainer& container) {
    // Counting down keeps the index valid as children are removed.
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        if (auto* inner = container.getChildAt(i)->asContainer()) emptyAll(*inner);
        container.removeChildAt(i);
    }
}
}  // namespace

Grid::Grid(GridSettings settings, GridConfig config) : m_settings(settings), m_config(std::move(config)) {
    // The bar is never seen in these lists; whether it is "shown" is the scrolling state.
    m_bar = std::make_shared<platform::Sprite>();
    m_bar->graphics().beginFill(0x666666);
    m_bar->graphics().drawRect(0, 0, kBarWidth, kDefaultTrackHeight);
    m_bar->graphics().endFill();
    m_bar->setVisible(false);
    m_bar->setMouseEnabled(false);

    m_header = std::make_shared<GridHeader>(m_settings, m_config.headline, m_config.headerOptions);
    m_headerHeight = m_header->backHeight();
    addChild(m_header);

    // A row's art is made just to be measured; it gives the width and row height that the sizes
    // below start from.
    const auto templateRow = platform::art().create(m_config.cellOptions.backSkin);
    m_templateWidth = templateRow->width();
    m_rowHeight = templateRow->height();
    m_width = m_templateWidth;
    computeDesignWidths();

    m_region = std::make_shared<platform::Sprite>();
    m_visibleHeight = m_rowHeight * INITIAL_VISIBLE_ROWS;
    m_trackHeight = m_visibleHeight;
    m_rowArea = std::make_shared<platform::Sprite>();
    addChild(m_rowArea);
    addChild(m_region);
    // The region is a drawn rectangle that serves as the mask, so rows show only inside it.
    m_rowArea->setMask(m_region);
    addChild(m_bar);
    placeRegion();
    m_rowArea->setY(restY());
}

Grid::~Grid() {
    // The stage is held by a raw pointer and may be gone first; the life token tells whether it
    // can still be used.
    if (m_dragStage && !m_dragStageLife.expired()) m_dragStage->removeEventListeners(this);
    // A scroll tween calls back into this grid on each update, so it must not outlive it.
    if (m_rowArea) platform::tweens().killTweensOf(m_rowArea.get());
}

void Grid::computeDesignWidths() {
    m_designWidths.clear();
    // A template 800 wide and a share of 25 give 200. New rows receive these widths, so they are
    // worked out again whenever the configuration changes.
    for (const GridConfig::CellColumn& column : m_config.cells)
        m_designWidths.push_back(m_templateWidth * column.percentage / 100);
}

// Redraws the mask and places the bar for the current width, scale and scrolling state. The mask
// is not scaled itself, so its width is: 600 less 20 for the bar, at scale 0.5, is 290.
void Grid::placeRegion() {
    const double barSpace = m_horizontal == XLOC_RIGHT_AFTER_CONTENT && m_scrolling ? kBarWidth : 0;
    m_region->graphics().clear();
    m_region->graphics().beginFill(0x000000);
    m_region->graphics().drawRect(0, 0, std::max(0.0, (m_width - barSpace) * m_scale), m_visibleHeight);
    m_region->graphics().endFill();
    m_region->setY(restY());
    const bool headerTop = m_vertical == YLOC_HEADER_Y;
    m_bar->setPosition((m_width - barSpace) * m_scale - (headerTop ? kBarWidth : 0), headerTop ? 0 : restY());
}

void Grid::setTop(double offset) {
    m_top = offset;
    placeRegion();
    m_rowArea->setY(restY());
    // The range of shown rows depends on where both the region and the row area stand, so it is
    // read after both have moved.
    updateShownRows();
}

void Grid::scrollLocation(const QString& horizontal, const QString& vertical) {
    m_horizontal = horizontal;
    m_vertical = vertical;
    placeRegion();
}

double Grid::visibleTop() const {
    return m_region->y();
}

double Grid::rowsHeight() const {
    if (m_rows.empty()) return 0;
    // The last row has no gap below it: three rows with a step of 42 and a gap of 2 take 124
    // before scaling.
    return (static_cast<double>(m_rows.size()) * step() - m_gap) * m_scale;
}

GridCell* Grid::row(int position) const {
    // Callers lean on this null to skip positions that hold no row, such as -1 for no choice.
    if (position < 0 || position >= static_cast<int>(m_rows.size())) return nullptr;
    return m_rows[static_cast<std::size_t>(position)].get();
}

// --- Rows

void Grid::addRow(const link::Json& record, double seconds) {
    auto cell = std::make_shared<GridCell>(*this, m_config.cells, m_config.cellOptions, 0, m_width, record,
                                           m_designWidths);
    // The new row takes index 0 at once; slide then gives the others their new ids and moves them
    // down from 1.
    m_rows.insert(m_rows.begin(), cell);
    cell->resizeW(m_width);
    cell->setDestinationY(0);
    cell->setY(0);
    slide(1, +1, seconds);
    // Turned on now because slide may leave the check until the last row has arrived.
    if (rowsHeight() > m_visibleHeight) setScrolling(true);
    updateShownRows();
}

void Grid::addRowToEnd(const link::Json& record) {
    const int n = static_cast<int>(m_rows.size());
    auto cell = std::make_shared<GridCell>(*this, m_config.cells, m_config.cellOptions, n, m_width, record,
                                           m_designWidths);
    cell->resizeW(m_width);
    // Nothing before it moves, so the row is put straight in its place and no slide is needed.
    cell->setDestinationY(n * step());
    cell->setY(cell->destinationY());
    m_rows.push_back(cell);
    if (rowsHeight() > m_visibleHeight) setScrolling(true);
    updateShownRows();
}

void Grid::invalidateRow(const link::Json& record) {
    const QString id = record.is_object() ? link::JsonFields::text(record, "id") : QString();
    if (id.isEmpty()) return;
    for (const auto& cell : m_rows) {
        // Only the first row with the record's id is refreshed; a record without an id changes
        // nothing.
        if (cell->tableId() != id) continue;
        cell->invalidateRow(record);
        return;
    }
}

void Grid::removeRowByTableId(const QString& id, double seconds) {
    if (id.isEmpty()) return;
    const auto it =
        std::find_if(m_rows.begin(), m_rows.end(), [id](const auto& c) { return c->tableId() == id; });
    if (it == m_rows.end()) return;
    const std::size_t position = static_cast<std::size_t>(it - m_rows.begin());
    // This copy keeps the row alive while it is taken out of the display, the tweens and m_rows.
    std::shared_ptr<GridCell> cell = *it;
    cell->clearAll();
    if (cell->parent() == m_rowArea.get()) m_rowArea->removeChild(cell.get());
    // The tween's callback refers to the row directly, so it has to stop before the row is
    // released.
    platform::tweens().killTweensOf(cell.get());
    m_sliding.erase(cell.get());
    m_rows.erase(it);
    // The row after the removed one now sits at this same position, so sliding starts here.
    slide(position, -1, seconds);
    if (m_rows.empty()) setScrolling(false);
    updateShownRows();
}

void Grid::removeRowById(int position) {
    GridCell* cell = row(position);
    if (!cell) return;
    // Held for the same reason as in removeRowByTableId, as the plain pointer would not keep the
    // row.
    std::shared_ptr<GridCell> held = m_rows[static_cast<std::size_t>(position)];
    held->clearAll();
    if (held->parent() == m_rowArea.get()) m_rowArea->removeChild(held.get());
    platform::tweens().killTweensOf(held.get());
    m_sliding.erase(held.get());
    m_rows.erase(m_rows.begin() + position);
    slide(static_cast<std::size_t>(position), -1, platform::durations::gridRowSlide);
    if (m_rows.empty()) setScrolling(false);
    updateShownRows();
}

void Grid::removeAllRows() {
    for (const auto& cell : m_rows) {
        // All slides stop before the rows go, so no callback is left pointing at a released row.
        platform::tweens().killTweensOf(cell.get());
        cell->clearAll();
    }
    m_rowArea->removeChildren();
    m_rows.clear();
    m_sliding.clear();
    setScrolling(false);
}

// Moves the rows from the given index by one row, down for +1 and up for -1, and makes their ids
// match their indexes again. m_rows must already hold the change.
void Grid::slide(std::size_t from, int direction, double seconds) {
    // Nothing follows the changed row, but the total height has changed, so scrolling is still
    // checked.
    if (from >= m_rows.size()) {
        evaluateScrolling();
        return;
    }
    // Only rows near the region slide; the others (and a long list has thousands) take their
    // places at once, so that a row added or removed costs the same however long the list.
    const auto [first, last] = shownRange();
    bool lastSlides = false;
    for (std::size_t i = from; i < m_rows.size(); ++i) {
        GridCell& cell = *m_rows[i];
        cell.setId(static_cast<int>(i));
        // The destination moves, not the current place, so overlapping slides keep the rows apart.
        cell.setDestinationY(cell.destinationY() + direction * (cell.rowHeight() + m_gap));
        const auto at = static_cast<std::ptrdiff_t>(i);
        const bool isLast = i + 1 == m_rows.size();
        // With rows 0 to 6 in range, an insertion at the front tweens rows 1 to 7 and places row 8
        // onwards directly. A distant row still sliding is tweened again, because its running
        // tween would overwrite a position set here.
        if ((at < first - 1 || at > last + 1) && !m_sliding.count(&cell)) {
            cell.setY(cell.destinationY());
            continue;
        }
        platform::TweenVars vars;
        vars.y = cell.destinationY();
        vars.owner = m_settings.tweenOwner;
        // The row is captured by reference, which is why each removal kills its tween and takes it
        // out of m_sliding.
        vars.onComplete = [this, &cell, isLast] {
            m_sliding.erase(&cell);
            if (isLast) evaluateScrolling();
        };
        m_sliding.insert(&cell);
        lastSlides = lastSlides || isLast;
        platform::tweens().to(&cell, seconds, vars);
    }
    // If the last row slides, its completion makes this check; otherwise nothing would, so it is
    // made now.
    if (!lastSlides) evaluateScrolling();
}

// Gives the first and last index worth attaching, with one spare row at each end. With a step of
// 50, the region at 40, the area at -110 and 300 visible, the top is row 3 and the bottom row 9,
// so the range is 2 to 10, cut to the list's length.
std::pair<std::ptrdiff_t, std::ptrdiff_t> Grid::shownRange() const {
    const std::size_t n = m_rows.size();
    const double span = step() * m_scale;
    // A last index below the first makes the loops over the range do nothing.
    if (n == 0 || span <= 0) return {0, -1};
    const double top = (m_region->y() - m_rowArea->y()) / span;
    const double bottom = top + m_visibleHeight / span;
    const auto first = static_cast<std::ptrdiff_t>(std::max(0.0, std::floor(top) - 1));
    const auto last =
        static_cast<std::ptrdiff_t>(std::min<double>(static_cast<double>(n) - 1, std::floor(bottom) + 1));
    return {first, last};
}

void Grid::evaluateScrolling() {
    setScrolling(rowsHeight() > m_visibleHeight);
    // 300 visible of 1200 on a track of 200 gives a thumb of 50.
    if (m_scrolling && rowsHeight() > 0) m_thumbHeight = m_visibleHeight / rowsHeight() * m_trackHeight;
    updateShownRows();
}

void Grid::setScrolling(bool on) {
    // Keeps repeated calls from adding the press listener again or resizing every row for nothing.
    if (on == m_scrolling) return;
    m_scrolling = on;
    if (on) {
        m_rowArea->addEventListener(platform::eventTypes::mouseDown, this,
                                    [this](platform::Event& event) { onPress(event); });
        if (rowsHeight() > 0) m_thumbHeight = m_visibleHeight / rowsHeight() * m_trackHeight;
    } else {
        m_rowArea->removeEventListener(platform::eventTypes::mouseDown, this);
    }
    // The same width again, because the space kept for the bar may have come or gone.
    resizeW(m_width);
}

void Grid::updateShownRows() {
    // One row more on each side for rows still sliding into their places.
    const auto [first, last] = shownRange();
    for (int i = m_rowArea->numChildren() - 1; i >= 0; --i) {
        // The cast holds because rows are the only children this class puts in the row area.
        auto* cell = static_cast<GridCell*>(m_rowArea->getChildAt(i));
        if (cell->id() >= first && cell->id() <= last) continue;
        m_rowArea->removeChildAt(i);
        // Rows out of range are hidden as well as detached, and show is called before they are
        // attached again.
        cell->hide();
    }
    for (std::ptrdiff_t i = first; i <= last; ++i) {
        const std::shared_ptr<GridCell>& cell = m_rows[static_cast<std::size_t>(i)];
        if (cell->parent() == m_rowArea.get()) continue;
        cell->show();
        m_rowArea->addChild(cell);
    }
}

void Grid::resetScrollLocation() {
    // A scroll still running would carry the rows away from the top again.
    stopRows();
    m_rowArea->setY(restY());
    updateShownRows();
}

// --- Size

void Grid::resizeW(double w) {
    // The full width is kept and the bar's space taken off separately, so passing m_width back in
    // does not shrink the list each time.
    m_width = w;
    const double barSpace = m_horizontal == XLOC_RIGHT_AFTER_CONTENT && m_scrolling ? kBarWidth : 0;
    const double used = w - barSpace;
    m_header->resize(used);
    for (const auto& cell : m_rows) cell->resizeW(used);
    placeRegion();
}

void Grid::resizeH(double h, double trackHeight) {
    // The height given includes the header and top offset: 500 less 60 and 10 leaves 430 for rows.
    m_visibleHeight = std::max(0.0, h - m_headerHeight - m_top);
    m_trackHeight = m_vertical == YLOC_HEADER_Y ? trackHeight : trackHeight - m_headerHeight - m_top;
    if (m_scrolling && rowsHeight() > 0) m_thumbHeight = m_visibleHeight / rowsHeight() * m_trackHeight;
    if (m_trackHeight < m_thumbHeight) raiseScrollEnd();
    placeRegion();
    // May change the bar's space and so resize the rows, which is why the shown rows are settled
    // after it.
    setScrolling(rowsHeight() > m_visibleHeight);
    updateShownRows();
}

void Grid::xScale(double f) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(f > 0) || !std::isfinite(f)) return;
    m_scale = f;
    m_header->setScale(f);
    m_rowArea->setScale(f);
    m_bar->setScale(f);
    // A list without header stays without.
    if (m_headerHeight != 0) m_headerHeight = m_header->backHeight() * f;
    // A running scroll aims at a place worked out for the old scale, so it is dropped and the rows
    // go back to the top.
    stopRows();
    placeRegion();
    m_rowArea->setY(restY());
    updateShownRows();
}

int Grid::unScrollableCellAmount() const {
    const double span = m_rowHeight * m_scale;
    if (span <= 0) return 0;
    // Counts whole rows and leaves out gaps: 430 over rows of 50 gives 8.
    return static_cast<int>(m_visibleHeight / span);
}

// --- Selection

void Grid::swapChosenRowTo(int position) {
    if (!row(position) || position == m_chosen) return;
    // Only the previous row's mark is changed; the new position is recorded, and marking that row
    // is left to the caller.
    if (GridCell* previous = row(m_chosen)) previous->choseTo(false);
    m_chosen = position;
}

void Grid::setRowToChosenTo(int position, bool on) {
    // Acts only while no row is chosen; a later choice goes through swapChosenRowTo.
    if (m_chosen != -1) return;
    GridCell* cell = row(position);
    if (!cell) return;
    cell->choseTo(on);
    m_chosen = position;
}

void Grid::unSelectChosenRow() {
    if (GridCell* cell = row(m_chosen)) cell->choseTo(false);
}

void Grid::unSelectAll() {
    for (const auto& cell : m_rows) cell->choseTo(false);
}

// --- Dragging

double Grid::pointerY(const platform::Event& event) const {
    const auto* mouse = dynamic_cast<const platform::MouseEvent*>(&event);
    // An event without pointer coordinates counts as no movement since the last one.
    if (!mouse) return m_lastY;
    // Measured in the grid's own coordinates, so a scaled or moved parent does not distort the
    // drag.
    return globalToLocal(QPointF(mouse->stageX(), mouse->stageY())).y();
}

void Grid::stopRows() {
    platform::tweens().killTweensOf(m_rowArea.get());
}

void Grid::moveRowsTo(double y, double seconds, const QEasingCurve& ease) {
    platform::TweenVars vars;
    vars.y = y;
    vars.ease = ease;
    vars.owner = m_settings.tweenOwner;
    // Rows enter and leave the region as the area moves, so they are attached along the way and
    // not just at the end.
    vars.onUpdate = [this] { updateShownRows(); };
    platform::tweens().to(m_rowArea.get(), seconds, vars);
}

void Grid::raiseScrollEnd() {
    if (!m_scrollEndEvent) return;
    platform::Event event(SCROLL);
    dispatchEvent(event);
}

// Shortens a move so that the rows stop at the region's ends, and reports reaching the bottom.
// With the area at -100, rows 500 high and a region from 0 to 300, a move of -150 becomes -100,
// which puts the last row's edge at 300.
double Grid::clamp(double d) {
    const double rowsTop = m_rowArea->y();
    const double regionTop = m_region->y();
    const double regionBottom = regionTop + m_visibleHeight;
    // The bottom rule first, so a list shorter than the region ends at the top.
    if (rowsTop + d + rowsHeight() < regionBottom) {
        raiseScrollEnd();
        d = regionBottom - rowsTop - rowsHeight();
    }
    // With the area at -20 and the region at 0, a move of 50 is cut to 20.
    if (rowsTop + d > regionTop) d = regionTop - rowsTop;
    return d;
}

void Grid::onPress(platform::Event& event) {
    platform::Stage* onStage = stage();
    if (!onStage || m_dragging) return;
    // A press catches rows that are still coasting, so the drag starts from where they are seen.
    stopRows();
    m_pressY = m_lastY = pointerY(event);
    m_pressTime = platform::clock().getTimer();
    m_dragging = true;
    // No second press is wanted during a drag; endDrag listens again.
    m_rowArea->removeEventListener(platform::eventTypes::mouseDown, this);
    m_dragStage = onStage;
    m_dragStageLife = onStage->lifeToken();
    // Listening on the stage keeps the drag alive when the pointer leaves the rows.
    onStage->addEventListener(platform::eventTypes::mouseMove, this,
                              [this](platform::Event& e) { onMove(e); });
    onStage->addEventListener(platform::eventTypes::mouseUp, this,
                              [this](platform::Event& e) { onRelease(e); });
    // A release may be heard both here and on the stage; the second finds m_dragging false and
    // does nothing.
    m_rowArea->addEventListener(platform::eventTypes::mouseUp, this,
                                [this](platform::Event& e) { onRelease(e); });
    // A press that ends outside every object still ends the drag.
    m_rowArea->addEventListener(platform::eventTypes::releaseOutside, this,
                                [this](platform::Event& e) { onRelease(e); });
}

void Grid::onMove(platform::Event& event) {
    if (!m_dragging) return;
    // clamp and the new target both start from the area's present y, so the previous step must
    // stop first.
    stopRows();
    const double y = pointerY(event);
    const double d = clamp((y - m_lastY) * DRAG_GAIN);
    // Rows held at an end follow again only once the pointer has come back past where they stopped.
    if (d == 0) return;
    // The further the pointer went, the longer the step: half a row takes 0.5 seconds, and a row
    // or more takes one. A row height of 0 would divide by zero.
    const double seconds =
        m_rowHeight > 0 ? std::min(kMaxDragStepSeconds, std::abs(y - m_lastY) / m_rowHeight) : 0;
    m_lastY = y;
    moveRowsTo(m_rowArea->y() + d, seconds, QEasingCurve(QEasingCurve::OutCirc));
}

void Grid::onRelease(platform::Event& event) {
    if (!m_dragging) return;
    const qint32 held = platform::Clock::elapsed(m_pressTime, platform::clock().getTimer());
    const double y = pointerY(event);
    const double pull = std::abs(y - m_pressY);
    // A flick must be both quick and long enough; a slower release just lets the last drag step
    // finish.
    if (held < FLICK_THRESHOLD_MS && pull > FLICK_MIN_PULL_ROWS * m_rowHeight) {
        // The share of the threshold left over: were it 400 ms, a release after 100 would give
        // 0.75. A quicker flick therefore goes further.
        const double left = static_cast<double>(FLICK_THRESHOLD_MS - held) / FLICK_THRESHOLD_MS;
        const double direction = y < m_pressY ? -1 : 1;
        stopRows();
        const double d = clamp(direction * left * FLICK_TRAVEL_ROWS * m_rowHeight);
        if (d != 0) {
            // Less than a row is covered in a fixed short time; otherwise the same share serves as
            // the seconds.
            const double seconds = std::abs(d) < m_rowHeight ? kShortFlickSeconds : left;
            moveRowsTo(m_rowArea->y() + d, seconds, QEasingCurve(QEasingCurve::InOutCirc));
        }
    }
    m_pressY = m_lastY = y;
    endDrag();
}

void Grid::endDrag() {
    m_dragging = false;
    // Takes off the move and release listeners together, provided the stage still exists.
    if (m_dragStage && !m_dragStageLife.expired()) m_dragStage->removeEventListeners(this);
    m_dragStage = nullptr;
    m_rowArea->removeEventListener(platform::eventTypes::mouseUp, this);
    m_rowArea->removeEventListener(platform::eventTypes::releaseOutside, this);
    // The list may have become too short to scroll during the drag, and then presses stay unheard.
    if (m_scrolling)
        m_rowArea->addEventListener(platform::eventTypes::mouseDown, this,
                                    [this](platform::Event& e) { onPress(e); });
}

// --- Configuration and teardown

void Grid::reDrawGrid(GridConfig config) {
    // The new columns apply to the header now and to rows added later; rows already in the list
    // are not rebuilt here.
    m_config = std::move(config);
    computeDesignWidths();
    m_header->reDraw(m_config.headline, m_config.headerOptions);
    m_header->resize(m_width);
    m_rowArea->setY(restY());
}

void Grid::clear() {
    // Ends the drag first, so the stage keeps no listener of a cleared grid.
    if (m_dragging) endDrag();
    // Goes before emptyAll so that each row gets its own clearAll while m_rows still lists it.
    removeAllRows();
    m_header->clear();
    stopRows();
    emptyAll(*this);
    m_config = {};
}

}  // namespace kit
