/*
 * Stacks rows below an optional header and, in a scrolling grid, keeps only the rows in view
 * attached to the container. Changes to m_items take effect through resize, which gives each row
 * its y and then calls showVisibleRows to build and attach what shows. A drag runs through press,
 * move and release; move tweens the container's y, each tween step refreshes the visible rows, and
 * the end of the tween may ask for more records. The search for visible rows needs m_items in
 * ascending y, so resize must follow any insertion.
 */
#include "kit/lobbyview/BaseGrid.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "kit/lobbyview/BaseGridHeader.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tweens.h"

namespace kit {

namespace {
constexpr double kScrollSeconds = 1;
constexpr double kDragFactor = 2;
}  // namespace

BaseGrid::BaseGrid(std::shared_ptr<BaseGridHeader> header, bool useScrolls, double width, double height,
                   BaseGridSettings settings)
    : m_settings(settings), m_header(std::move(header)), m_useScrolls(useScrolls) {
    if (m_header) addChild(m_header);
    addChild(m_rows);
    m_rows->setY(headerBottom());
    if (m_useScrolls) {
        m_mask = std::make_shared<platform::Shape>();
        addChild(m_mask);
        m_rows->setMask(m_mask);
        m_rows->addEventListener(platform::eventTypes::mouseDown, this,
                                 [this](platform::Event&) { press(mouseY()); });
        m_rows->addEventListener(platform::eventTypes::mouseMove, this,
                                 [this](platform::Event&) { move(mouseY()); });
        m_rows->addEventListener(platform::eventTypes::mouseUp, this, [this](platform::Event&) { release(); });
        m_rows->addEventListener(platform::eventTypes::releaseOutside, this,
                                 [this](platform::Event&) { release(); });
    }
    resize(0, width, height);
}

// The scroll tween's callbacks capture this, so the tween must not outlive the grid.
BaseGrid::~BaseGrid() {
    platform::tweens().killTweensOf(m_rows.get());
}

double BaseGrid::headerBottom() const {
    return m_header ? m_header->y() + m_header->headerHeight() : 0;
}

// Uses the y given by the last resize, so a row appended since then is not yet counted properly.
double BaseGrid::rowsHeight() const {
    if (m_items.empty()) return 0;
    const BaseGridItem& last = *m_items.back();
    return last.y() + heightOf(last);
}

// A lazy row may not be built yet and then has no height of its own, so all lazy rows count with
// the height resize measured on the first one.
double BaseGrid::heightOf(const BaseGridItem& item) const {
    return item.isLazy() ? m_lazyHeight : item.rowHeight();
}

// A lazy row that is not built is left alone and stays not laid out; callers that need it call
// ensureBuilt first.
void BaseGrid::layoutRow(BaseGridItem& item) {
    if (item.isLazy() && !item.isBuilt()) return;
    item.resize(m_width, m_positions);
    item.setLaidOut(true);
}

void BaseGrid::showVisibleRows() {
    if (!m_useScrolls) return;
    // The view in the container's own coordinates: with the header ending at 40 and the container
    // scrolled to -60, the view starts at 100, and a mask 300 high ends it at 400. Rows that only
    // touch an edge count as visible.
    const double top = headerBottom() - m_rows->y();
    const double bottom = top + maskHeight();
    // Rows stand in order, so the visible ones are found by halving.
    const auto first =
        std::lower_bound(m_items.begin(), m_items.end(), top, [this](const auto& item, double edge) {
            return item->y() + heightOf(*item) < edge;
        });
    const auto last = std::upper_bound(first, m_items.end(), bottom, [](double edge, const auto& item) {
        return edge < item->y();
    });
    // Only the rows in view stand in the container: drawing, bounds and the screen's cached
    // layer then cost the same for a long list as for a short one.
    std::unordered_set<const platform::DisplayObject*> keep;
    for (auto it = first; it != last; ++it) keep.insert(it->get());
    // Backwards, because removing a child shifts the ones after it.
    for (int i = m_rows->numChildren() - 1; i >= 0; --i) {
        if (!keep.count(m_rows->getChildAt(i))) m_rows->removeChildAt(i);
    }
    for (auto it = first; it != last; ++it) {
        BaseGridItem& item = **it;
        // Lazy rows are built here, the first time they come into view, and laid out again after a
        // resize marked them stale.
        if (!item.laidOut()) {
            item.ensureBuilt();
            layoutRow(item);
        }
        if (item.parent() != m_rows.get()) m_rows->addChild(*it);
    }
}

double BaseGrid::maskHeight() const {
    return std::max(0.0, m_height - headerBottom());
}

std::shared_ptr<BaseGridItem> BaseGrid::instantiateItem(const link::Json& record, BaseGridItem::Click onClick) {
    return std::make_shared<BaseGridItem>(record, std::move(onClick), std::make_shared<platform::Sprite>());
}

BaseGridItem::Click BaseGrid::clickCallback() {
    return [this](const link::Json& record) { onPlayClick(record); };
}

void BaseGrid::appendRow(const link::Json& record) {
    std::shared_ptr<BaseGridItem> item = instantiateItem(record, clickCallback());
    if (!item) return;
    // A scrolling list attaches its rows when they come into view.
    if (!m_useScrolls) m_rows->addChild(item);
    m_items.push_back(item);
}

// An index past the end appends. The row has no position until resize runs, which this method
// leaves to its caller.
void BaseGrid::insertRow(size_t index, const link::Json& record) {
    std::shared_ptr<BaseGridItem> item = instantiateItem(record, clickCallback());
    if (!item) return;
    if (!m_useScrolls) m_rows->addChild(item);
    m_items.insert(m_items.begin() + static_cast<long>(std::min(index, m_items.size())), item);
}

void BaseGrid::clearGrid() {
    for (const auto& item : m_items) {
        if (item->parent() == m_rows.get()) m_rows->removeChild(item.get());
        item->dispose();
    }
    m_items.clear();
    // Killed before the container is moved, or a running scroll would pull it away again.
    platform::tweens().killTweensOf(m_rows.get());
    m_rows->setY(m_settings.topAfterClear.value_or(headerBottom()));
}

void BaseGrid::updateObjects(const std::vector<link::Json>& records) {
    clearGrid();
    for (const link::Json& record : records) appendRow(record);
    resize();
}

void BaseGrid::addObject(const link::Json& record) {
    appendRow(record);
    resize();
}

void BaseGrid::removeObject(BaseGridItem* item) {
    auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& i) { return i.get() == item; });
    if (it == m_items.end()) return;
    // Holds the row alive after it leaves m_items, since it is still to be detached and disposed.
    std::shared_ptr<BaseGridItem> keep = *it;
    m_items.erase(it);
    if (keep->parent() == m_rows.get()) m_rows->removeChild(keep.get());
    keep->dispose();
    resize();
}

void BaseGrid::dispose() {
    // Runs while the header is still held, because the container's y after clearing may come from
    // headerBottom.
    clearGrid();
    if (m_header) m_header->dispose();
    m_rows->removeEventListeners(this);
    m_onScrolledDown = {};
    removeChildren();
    m_header.reset();
    m_mask.reset();
}

// Counts whole rows only: a mask 300 high holds 7 rows of 40. A size of 0 or less gives 0 instead
// of a division.
int BaseGrid::maxitemsInView(double itemSize) const {
    return itemSize > 0 ? static_cast<int>(maskHeight() / itemSize) : 0;
}

int BaseGrid::gridHeight() const {
    return static_cast<int>(maskHeight());
}

// A yPos of 0 and a negative width or height mean "keep the former value". The header receives the
// arguments as given, and its item positions are read only after it has been resized, since the
// rows are laid out to them.
void BaseGrid::resize(double yPos, double width, double height) {
    if (yPos != 0) m_y = yPos;
    if (width >= 0) m_width = width;
    if (height >= 0) m_height = height;
    setY(m_y);
    if (m_header) m_header->resize(0, width, height);
    m_positions = m_header ? m_header->itemPositions() : std::vector<double>();
    // Lazy rows share one height: the first one is laid out for it, the others once they show.
    const auto firstLazy =
        std::find_if(m_items.begin(), m_items.end(), [](const auto& item) { return item->isLazy(); });
    // Must come before the loop below, which needs m_lazyHeight to place every row that follows a
    // lazy one.
    if (firstLazy != m_items.end()) {
        (*firstLazy)->ensureBuilt();
        layoutRow(**firstLazy);
        m_lazyHeight = (*firstLazy)->rowHeight();
    }
    double y = 0;
    for (const auto& item : m_items) {
        if (item->isLazy()) {
            // Marked stale instead of laid out now, so a long list pays only for the rows that
            // come into view.
            if (item != *firstLazy) item->setLaidOut(false);
        } else {
            layoutRow(*item);
        }
        item->setY(y);
        y += heightOf(*item);
    }
    // A list that does not scroll shows every row.
    if (!m_useScrolls) {
        for (const auto& item : m_items) {
            if (item->laidOut()) continue;
            item->ensureBuilt();
            layoutRow(*item);
        }
    }
    showVisibleRows();
    if (m_mask && m_width > 0 && m_height > 0) {
        auto& g = m_mask->graphics();
        g.clear();
        g.beginFill(0x000000);
        // The mask is a child of the grid, not of the rows, so it stays below the header while
        // they scroll.
        g.drawRect(0, headerBottom(), m_width, maskHeight());
        g.endFill();
    }
}

void BaseGrid::press(double y) {
    m_lastY = y;
    // Starts from where the rows are now, even in the middle of a scroll.
    m_target = m_rows->y();
    m_dragging = true;
}

void BaseGrid::release() {
    m_dragging = false;
}

void BaseGrid::move(double y) {
    if (!m_dragging) return;
    const double top = headerBottom();
    // The container's y at which the last row ends on the mask's lower edge: rows 1000 high, a
    // mask of 300 and a top of 40 give -660, and -660 + 1000 = 340 = 40 + 300.
    const double bottom = -(rowsHeight() - maskHeight() - top);
    // Ten pixels of drag move the target by twenty. The target itself is not clamped, so a drag
    // beyond an end must first come back by the excess before the rows move again.
    m_target += kDragFactor * (y - m_lastY);
    m_lastY = y;
    // A list shorter than its area stays at the top.
    const double applied = std::min(top, std::max(bottom, m_target));
    platform::TweenVars vars;
    vars.y = std::trunc(applied);
    vars.onUpdate = [this] { showVisibleRows(); };
    vars.onComplete = [this] { scrollEnded(); };
    platform::tweens().to(m_rows.get(), kScrollSeconds, vars);
}

void BaseGrid::scrollEnded() {
    const double rowsBottom = m_rows->y() + rowsHeight();
    // Reached when the rows end less than loadMargin below the mask: with a top of 40, a mask of
    // 300 and a margin of 50, anything under 390. The flag is set before the callback, so a scroll
    // that ends during it does not ask twice.
    if (rowsBottom < maskHeight() + headerBottom() + m_settings.loadMargin && !m_notificationSent) {
        m_notificationSent = true;
        if (m_onScrolledDown) m_onScrolledDown();
    }
}

}  // namespace kit
