/*
 * Specialises the detail grid so that its rows are player rows, which need a resources manager in
 * addition to their record.
 */
#pragma once

#include "games/bura/tournamentview/DetailGrid.h"

namespace link {
class ResourcesManager;
}

namespace bura::tournament {

// The tournament's players, one UsersGridItem per player entry.
class UsersGrid : public DetailGrid {
public:
    UsersGrid(const kit::LobbyKitSettings& settings, link::ResourcesManager& store,
              const QStringList& captionKeys);

    std::shared_ptr<kit::BaseGridItem> instantiateItem(const link::Json& record,
                                                       kit::BaseGridItem::Click) override;

private:
    // Every row gets this same reference and still calls it when destroyed, so the manager must
    // outlive the grid and its rows.
    link::ResourcesManager& m_store;
};

}  // namespace bura::tournament
