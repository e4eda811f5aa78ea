#pragma once

#include <QString>

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kit/datagrid/GridConfig.h"
#include "kit/datagrid/GridSettings.h"
#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace platform {
class Event;
}

namespace kit {

class GridCell;
class GridHeader;

// A list of rows under a header, in a masked area that the player drags, with a quick-release
// flick and a "scroll" event when a drag or flick reaches past the last row (owners page on
// it). The grid knows nothing of what its rows show: a GridConfig names the columns and their
// skins, and the owner hands it row records, each with an "id".
//
// Sizes: the header and the rows are laid out at the width given to resizeW and scaled by
// xScale; heights given to resizeH and every position read from the grid are in the grid's own
// space (after the scale). Rows hold fixed places (index times row height plus gap); only the
// rows that meet the visible region stand in the row area, so a frame costs the same for a
// hundred rows and for ten thousand.
class Grid : public platform::Sprite {
public:
    // Bar locations.
    static inline const QString DEFAULT = QStringLiteral("Default");
    static inline const QString XLOC_RIGHT = QStringLiteral("Right");
    static inline const QString XLOC_RIGHT_AFTER_CONTENT = QStringLiteral("RightAfterContent");
    static inline const QString YLOC_CONTENT_Y = QStringLiteral("ContentYloc");
    static inline const QString YLOC_HEADER_Y = QStringLiteral("HeaderYloc");
    // The event raised past the last row.
    static inline const QString SCROLL = QStringLiteral("scroll");

    // A release within this time of the press, after a pull of more than FLICK_MIN_PULL_ROWS
    // row heights, is a flick. The flick travels FLICK_TRAVEL_ROWS row heights times the part
    // of the threshold left, over that part of a second.
    static constexpr int FLICK_THRESHOLD_MS = 250;
    static constexpr double FLICK_MIN_PULL_ROWS = 3;
    static constexpr double FLICK_TRAVEL_ROWS = 30;
    // Rows move this many times the pointer's travel while dragged.
    static constexpr double DRAG_GAIN = 5;
    // Rows shown until the owner gives a height.
    static constexpr int INITIAL_VISIBLE_ROWS = 10;

    Grid(GridSettings settings, GridConfig config);
    ~Grid() override;
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // --- Set-up by the owner
    void setGaph(double gap) { m_gap = gap; }
    // The rows and the visible region stand this far below the header: the rest position.
    void setTop(double offset);
    void scrollLocation(const QString& horizontal, const QString& vertical);
    void setScrollAtTheEndEvent(bool on) { m_scrollEndEvent = on; }
    bool scrollAtTheEndEvent() const { return m_scrollEndEvent; }

    // --- Rows
    // A new row at the top; the rows below slide down over the time (0: at once).
    void addRow(const link::Json& record, double seconds = 0.3);
    // A new row at the bottom, placed at once.
    void addRowToEnd(const link::Json& record);
    // Redraws the first row whose tableId is the record's id; none: nothing.
    void invalidateRow(const link::Json& record);
    // The first row whose tableId is the id; "" or none: nothing.
    void removeRowByTableId(const QString& id, double seconds = 0.3);
    void removeRowById(int position);
    // Clears every row and turns scrolling off; the row area stays where it was.
    void removeAllRows();
    void resetScrollLocation();

    // --- Size
    void resizeW(double w);
    void resizeH(double h, double trackHeight);
    void xScale(double f);
    double scale() const { return m_scale; }

    // --- Selection
    void swapChosenRowTo(int position);
    void setRowToChosenTo(int position, bool on);
    void unSelectChosenRow();
    void unSelectAll();
    int chosenPosition() const { return m_chosen; }

    // --- Reading
    int unScrollableCellAmount() const;
    int offerAmount() const { return static_cast<int>(m_rows.size()); }
    double rowHeight() const { return m_rowHeight; }
    double headerHeight() const { return m_headerHeight; }
    double heightVisible() const { return m_headerHeight + m_visibleHeight + m_top; }
    bool isScrolling() const { return m_scrolling; }
    bool isDragging() const { return m_dragging; }
    const std::vector<std::shared_ptr<GridCell>>& rows() const { return m_rows; }
    GridCell* row(int position) const;
    // The row area (its y is the rows' top) and the visible region, in the grid's space.
    platform::Sprite* rowArea() const { return m_rowArea.get(); }
    double visibleTop() const;
    double visibleHeight() const { return m_visibleHeight; }
    // The rows' extent in the grid's space.
    double rowsHeight() const;
    GridHeader* header() const { return m_header.get(); }

    void reDrawGrid(GridConfig config);
    // Tears the grid down; not used again.
    void clear();

private:
    double step() const { return m_rowHeight + m_gap; }
    double restY() const { return m_headerHeight + m_top; }
    void placeRegion();
    void slide(std::size_t from, int direction, double seconds);
    // The rows that meet the visible region, with one more on each side; first > last when none.
    std::pair<std::ptrdiff_t, std::ptrdiff_t> shownRange() const;
    void evaluateScrolling();
    void setScrolling(bool on);
    void updateShownRows();
    void moveRowsTo(double y, double seconds, const QEasingCurve& ease);
    void stopRows();
    // The movement clamped to the ends; raises the scroll event when it would pass the last row.
    double clamp(double d);
    void raiseScrollEnd();
    void computeDesignWidths();

    void onPress(platform::Event& event);
    void onMove(platform::Event& event);
    void onRelease(platform::Event& event);
    void endDrag();
    double pointerY(const platform::Event& event) const;

    GridSettings m_settings;
    GridConfig m_config;
    std::shared_ptr<GridHeader> m_header;
    std::shared_ptr<platform::Sprite> m_rowArea;
    std::shared_ptr<platform::Sprite> m_region;
    std::shared_ptr<platform::Sprite> m_bar;
    std::vector<std::shared_ptr<GridCell>> m_rows;
    // Rows with a slide under way.
    std::unordered_set<const GridCell*> m_sliding;
    std::vector<double> m_designWidths;
    double m_templateWidth = 0;
    double m_rowHeight = 0;
    double m_headerHeight = 0;
    double m_width = 0;
    double m_visibleHeight = 0;
    double m_top = 0;
    double m_gap = 0;
    double m_scale = 1;
    double m_trackHeight = 0;
    double m_thumbHeight = 20;
    int m_chosen = -1;
    bool m_scrolling = false;
    bool m_scrollEndEvent = false;
    bool m_dragging = false;
    QString m_horizontal = DEFAULT;
    QString m_vertical = DEFAULT;
    double m_pressY = 0;
    double m_lastY = 0;
    qint32 m_pressTime = 0;
    platform::DisplayObject* m_dragStage = nullptr;
    std::weak_ptr<const void> m_dragStageLife;
};

}  // namespace kit
