#pragma once

#include <memory>
#include <vector>

#include "kit/datagrid/GridConfig.h"
#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace kit {

class Grid;
class ISkin;

// One row of a grid: the row background, the hover and chosen layers when configured, and per
// column a thin frame line, the column's skin and a separator. With a hover or chosen layer a
// transparent hit area covers the row and takes its clicks; without one the pointer reaches the
// skins (a play button in a cell). The row's content is built while the row stands in its grid's
// visible region and dropped when it leaves it (show / hide), so a long list holds records, not
// thousands of skins and registered labels.
class GridCell : public platform::Sprite {
public:
    GridCell(Grid& grid, const std::vector<GridConfig::CellColumn>& columns,
             const GridConfig::CellOptions& options, int position, double width, link::Json record,
             const std::vector<double>& designWidths);
    ~GridCell() override;

    void resizeW(double w);
    // Gives every skin its column's entry of the new record; the row keeps its tableId.
    void invalidateRow(const link::Json& record);
    int id() const { return m_id; }
    void setId(int id);
    double destinationY() const { return m_destinationY; }
    void setDestinationY(double y) { m_destinationY = y; }
    // The row record's id as text ("" when it has none): a GUID or a 64-bit id keys its row as
    // surely as a small number.
    const QString& tableId() const { return m_tableId; }
    const link::Json& record() const { return m_record; }
    void choseTo(bool on);
    bool isChosen() const;
    // Builds the content (skins given the row's record) / drops it, keeping record and state.
    void show();
    void hide();
    bool isBuilt() const { return m_built; }
    // Stops taking input, clears every skin and drops the children; not used again.
    void clearAll();

    platform::DisplayObject* hitArea() const { return m_hit.get(); }
    const std::vector<std::shared_ptr<ISkin>>& skins() const { return m_skins; }
    double rowHeight() const { return m_rowHeight; }

private:
    std::shared_ptr<platform::DisplayObject> makeLayer(const GridConfig::Layer& layer) const;
    void build();
    void dropContent();
    void centreSkin(std::size_t column, double cellX, double cellWidth);
    void clicked();

    Grid& m_grid;
    std::vector<GridConfig::CellColumn> m_columns;
    GridConfig::CellOptions m_options;
    std::vector<double> m_designWidths;
    link::Json m_record;
    int m_id = 0;
    QString m_tableId;
    double m_destinationY = 0;
    double m_rowHeight = 0;
    double m_width = 0;
    bool m_built = false;
    bool m_chosenOn = false;
    std::shared_ptr<platform::DisplayObject> m_back;
    std::shared_ptr<platform::DisplayObject> m_hover;
    std::shared_ptr<platform::DisplayObject> m_chosen;
    std::shared_ptr<platform::Sprite> m_hit;
    std::vector<std::shared_ptr<ISkin>> m_skins;
    std::vector<std::shared_ptr<platform::Sprite>> m_frames;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_separators;
};

}  // namespace kit
