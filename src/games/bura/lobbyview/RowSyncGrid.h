#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

#include "kit/lobbyview/BaseGrid.h"
#include "link/codec/Json.h"

namespace bura {

// A touch-scroll list that shows the lobby's rows as its model holds them: each call gives the
// whole list in order and the grid keeps the rows it already has (redrawing those whose record
// changed), makes rows for new records and disposes the rest, so a page costs only the rows it
// touches. One row's event goes through showRow or dropRow, at a cost that does not grow with
// the list. Rows are known by the text of their record's id.
class RowSyncGrid : public kit::BaseGrid {
public:
    using kit::BaseGrid::BaseGrid;

    void showRows(const std::vector<link::Json>& records);
    // The row of the record's id redrawn with it, or a new row at the end.
    void showRow(const link::Json& record);
    // The row of the id leaves.
    void dropRow(const QString& key);
    // The rows' top back under the header (or at 0), any running scroll stopped.
    void scrollToTop();

protected:
    // The record's id; a record without one is never matched to a row.
    virtual std::optional<QString> keyOf(const link::Json& record) const = 0;
    // Draws the row again with the new record.
    virtual void redraw(kit::BaseGridItem& item, const link::Json& record) = 0;

private:
    struct KeyHash {
        std::size_t operator()(const QString& key) const { return qHash(key); }
    };

protected:
    template <typename T>
    using ByKey = std::unordered_map<QString, T, KeyHash>;

private:
    ByKey<kit::BaseGridItem*> m_byKey;
};

}  // namespace bura
