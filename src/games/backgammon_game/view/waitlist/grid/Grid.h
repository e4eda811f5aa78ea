#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class Stage;
}  // namespace platform

namespace bg {

class GridCell;
class GridHeader;

// The owner's join offers, newest on top, under the column header: rows slide down when an
// offer arrives and up when one goes; a new row fades in after the slide. The grid built last is
// the one instance() returns. While the rows are higher than the visible area they scroll by
// dragging, and stop at the first and at the last row.
class Grid : public platform::Sprite {
public:
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr int DEFAULT_VISIBLE_ROWS = 11;

    explicit Grid(platform::Stage* stage, double height = -1);
    ~Grid() override;
    static Grid* instance();

    void addRow(const link::Json& offer);
    // The topmost row of that player; nothing when there is none.
    void removeRowByUserName(const QString& name);
    void removeRowById(int id);
    int offerAmount() const { return static_cast<int>(m_rows.size()); }

    const std::vector<std::shared_ptr<GridCell>>& rows() const { return m_rows; }
    GridHeader* header() const { return m_header.get(); }
    platform::Sprite* content() const { return m_content.get(); }
    double rowHeight() const { return m_rowHeight; }
    bool dragScrolling() const { return m_dragScrolling; }

private:
    void removeAt(std::size_t index);
    void pressed();
    void dragged();
    void released();
    void slid();
    double maskHeight() const;

    std::shared_ptr<GridHeader> m_header;
    std::shared_ptr<platform::Sprite> m_mask;
    std::shared_ptr<platform::Sprite> m_content;
    std::shared_ptr<platform::MovieClip> m_scroll;
    std::vector<std::shared_ptr<GridCell>> m_rows;
    double m_rowHeight = 0;
    double m_contentTop = 0;
    bool m_dragScrolling = false;
    // The stage followed while a drag lasts, and the pointer's last y on it.
    platform::Stage* m_dragStage = nullptr;
    double m_lastPointerY = 0;
};

}  // namespace bg
