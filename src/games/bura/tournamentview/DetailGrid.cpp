/*
 * Refills a scrolling list in one pass: the old rows go, one row is appended per record, and the
 * load state is reset. Derived grids choose the row type through instantiateItem().
 */
#include "games/bura/tournamentview/DetailGrid.h"

#include "kit/lobbyview/TablesGridHeader.h"

namespace bura::tournament {

namespace {
kit::BaseGridSettings gridSettings() {
    kit::BaseGridSettings s;
    s.loadMargin = 200;
    s.topAfterClear.reset();
    return s;
}
}  // namespace

DetailGrid::DetailGrid(const kit::LobbyKitSettings& settings, const QStringList& captionKeys)
    : kit::BaseGrid(std::make_shared<kit::TablesGridHeader>(settings, captionKeys, kCaptionSize), true, 200,
                    200, gridSettings()) {}

void DetailGrid::updateObjects(const std::vector<link::Json>& records) {
    clearGrid();
    for (const link::Json& record : records) appendRow(record);
    resetLoadState();
    // Comes last so that the layout takes in the new rows.
    resize();
}

}  // namespace bura::tournament
