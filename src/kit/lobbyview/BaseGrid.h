#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/lobbyview/BaseGridItem.h"
#include "link/codec/Json.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace kit {

class BaseGridHeader;

// What differs between the lobbies' touch-scroll lists.
struct BaseGridSettings {
    // How far beyond the visible area a drag must leave the rows' end to ask for the next page.
    double loadMargin = 100;
    // Where clearGrid puts the rows: a fixed top, or the header's bottom when unset.
    std::optional<double> topAfterClear = 80;
};

// A touch-scroll list: column captions over a masked column of rows that the finger drags.
// When a drag leaves the rows' end near the visible bottom the owner's callback runs, once
// until resetLoadState. Every shown record has its own row; rows are never recycled.
class BaseGrid : public platform::Sprite {
public:
    BaseGrid(std::shared_ptr<BaseGridHeader> header = nullptr, bool useScrolls = true, double width = 200,
             double height = 200, BaseGridSettings settings = {});
    ~BaseGrid() override;

    void setOnScrolledDown(std::function<void()> callback) { m_onScrolledDown = std::move(callback); }
    void resetLoadState() { m_notificationSent = false; }
    // Holds the near-end callback back until resetLoadState.
    void holdLoad() { m_notificationSent = true; }
    bool loadRequested() const { return m_notificationSent; }

    // The row factory; the base makes a plain row over an empty art.
    virtual std::shared_ptr<BaseGridItem> instantiateItem(const link::Json& record, BaseGridItem::Click onClick);
    virtual void onPlayClick(const link::Json& /*record*/) {}

    const std::vector<std::shared_ptr<BaseGridItem>>& gridItems() const { return m_items; }
    platform::Sprite* itemsContainer() const { return m_rows.get(); }
    BaseGridHeader* header() const { return m_header.get(); }

    void clearGrid();
    virtual void updateObjects(const std::vector<link::Json>& records);
    virtual void addObject(const link::Json& record);
    void removeObject(BaseGridItem* item);
    virtual void dispose();

    int maxitemsInView(double itemSize) const;
    int gridHeight() const;
    void resize(double yPos = 0, double width = -1, double height = -1);

    double headerBottom() const;
    // The stacked rows' height: the last row's bottom.
    double rowsHeight() const;
    // The height a row stands in the list by (a lazy row: the lazy rows' common height).
    double heightOf(const BaseGridItem& item) const;
    double storedWidth() const { return m_width; }
    double storedHeight() const { return m_height; }

protected:
    void appendRow(const link::Json& record);
    // At the index (the end when past it); resize places it.
    void insertRow(size_t index, const link::Json& record);
    BaseGridItem::Click clickCallback();
    // Lays the one row out again (its record changed, its height did not).
    void layoutRow(BaseGridItem& item);

    std::vector<std::shared_ptr<BaseGridItem>> m_items;

private:
    void press(double stageY);
    void move(double stageY);
    void release();
    void scrollEnded();
    double maskHeight() const;
    // Shows only the rows that reach into the visible area, so that a long list costs a frame
    // no more than a short one.
    void showVisibleRows();

    BaseGridSettings m_settings;
    std::shared_ptr<BaseGridHeader> m_header;
    std::shared_ptr<platform::Sprite> m_rows = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Shape> m_mask;
    bool m_useScrolls;
    std::function<void()> m_onScrolledDown;
    bool m_notificationSent = false;
    bool m_dragging = false;
    double m_lastY = 0;
    double m_target = 0;
    double m_width = -1;
    double m_height = -1;
    double m_y = 0;
    std::vector<double> m_positions;
    double m_lazyHeight = 0;
};

}  // namespace kit
