/*
 * Turns each record passed to instantiateItem into a UsersGridItem row, handing over the resources
 * manager that the grid keeps by reference.
 */
#include "games/bura/tournamentview/UsersGrid.h"

#include "games/bura/tournamentview/UsersGridItem.h"

namespace bura::tournament {

UsersGrid::UsersGrid(const kit::LobbyKitSettings& settings, link::ResourcesManager& store,
                     const QStringList& captionKeys)
    : DetailGrid(settings, captionKeys), m_store(store) {}

std::shared_ptr<kit::BaseGridItem> UsersGrid::instantiateItem(const link::Json& record,
                                                              kit::BaseGridItem::Click) {
    // The click callback is ignored, so the row is built without one.
    return std::make_shared<UsersGridItem>(m_store, record);
}

}  // namespace bura::tournament
