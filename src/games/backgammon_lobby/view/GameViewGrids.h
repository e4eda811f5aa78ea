#pragma once

#include <memory>
#include <vector>

#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace kit {
class Grid;
}

namespace bglobby {

// The games tab's table list. It pages: a drag or flick past the last row asks once for the
// next page with the model's filter, and asks again only after the page has arrived.
class GameViewGrids : public platform::Sprite {
public:
    // Below this width the list is laid out at it and scaled down.
    static constexpr double DESIGN_WIDTH = 1080;

    GameViewGrids();
    ~GameViewGrids() override;

    // A page: appended in order, at once; paging is switched on again.
    void newTables(const std::vector<link::Json>& records);
    // Added at the top so that the first record ends on top; one record slides in.
    void addRows(const std::vector<link::Json>& records);
    void removeAllRow();
    void removeRow(const QString& tableId);
    void invalidateRow(const link::Json& record);
    void invalidateRowAtEnd(const link::Json& record);
    void resizeWidth(double w);
    void resizeHeight(double h);
    int getTableGridMaxUnScrollableRowAmount() const;

    kit::Grid* grid() const { return m_grid.get(); }

private:
    void onScrollEnd();

    std::shared_ptr<kit::Grid> m_grid;
};

}  // namespace bglobby
