#pragma once

#include <optional>
#include <vector>

#include "kit/lobbyview/BaseGrid.h"
#include "link/codec/Json.h"

namespace bura {

// A touch-scroll list that shows the lobby's rows as its model holds them: each call gives the
// whole list in order and the grid keeps the rows it already has (redrawing those whose record
// changed), makes rows for new records and disposes the rest, so a page or an event costs only
// the rows it touches.
class RowSyncGrid : public kit::BaseGrid {
public:
    using kit::BaseGrid::BaseGrid;

    void showRows(const std::vector<link::Json>& records);
    // The rows' top back under the header (or at 0), any running scroll stopped.
    void scrollToTop();

protected:
    // The record's id; a record without one is never matched to a row.
    virtual std::optional<int> keyOf(const link::Json& record) const = 0;
    // Draws the row again with the new record.
    virtual void redraw(kit::BaseGridItem& item, const link::Json& record) = 0;
};

}  // namespace bura
