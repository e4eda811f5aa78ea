/*
 * Feeds the games tab's table list from the bus. The mediator names the notifications it wants,
 * and handleNotification picks one call on the view for each. The row payload travels in the
 * notification body and is passed on unchanged, so no row state is kept here. A body of another
 * type than the branch expects makes no call on the view.
 */
#include "games/backgammon_lobby/mediator/MediatorOfGameGrids.h"

#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/view/GameViewGrids.h"
#include "link/codec/JsonFields.h"
#include "platform/Trace.h"
#include "platform/bus/Notification.h"

namespace bglobby {

MediatorOfGameGrids::MediatorOfGameGrids(GameViewGrids* view)
    : platform::Mediator(NAME, view), m_view(view) {}

QStringList MediatorOfGameGrids::listNotificationInterests() const {
    // Keep this list in step with the branches of handleNotification: a name needs an entry in
    // both to have an effect.
    return {Notifications::EVENT_NEW_TABLES_RECIEVED,
            Notifications::EVENT_NEW_ROW_RECEIVED,
            Notifications::EVENT_REMOVE_ROW,
            Notifications::EVENT_INVALIDATE_ROW,
            Notifications::EVENT_ADD_ROW_AT_END,
            Notifications::EVENT_REMOVE_ALL_ROW,
            Notifications::RESET};
}

void MediatorOfGameGrids::handleNotification(const platform::Notification& notification) {
    const QString& name = notification.name();
    if (name == Notifications::EVENT_NEW_TABLES_RECIEVED) {
        // Here the whole list arrives in the body; addRows below takes the same body type for rows
        // that join it.
        if (const auto* body = notification.bodyAs<TableRowsBody>()) m_view->newTables(body->rows);
    } else if (name == Notifications::EVENT_NEW_ROW_RECEIVED) {
        if (const auto* body = notification.bodyAs<TableRowsBody>()) m_view->addRows(body->rows);
    } else if (name == Notifications::EVENT_REMOVE_ROW) {
        // The id's text keys the row: a GUID or a 64-bit id finds its own row, not the top one.
        const QString* id = notification.bodyAs<QString>();
        // An empty id is treated like a missing one, so a removal that names no row leaves the
        // list alone and only leaves a trace.
        if (id && !id->isEmpty())
            m_view->removeRow(*id);
        else
            platform::trace("bglobby", "table grid: a removal without a table id");
    } else if (name == Notifications::EVENT_INVALIDATE_ROW) {
        if (const auto* body = notification.bodyAs<link::Json>()) m_view->invalidateRow(*body);
    } else if (name == Notifications::EVENT_ADD_ROW_AT_END) {
        if (const auto* body = notification.bodyAs<link::Json>()) m_view->invalidateRowAtEnd(*body);
    } else if (name == Notifications::EVENT_REMOVE_ALL_ROW || name == Notifications::RESET) {
        // Both names clear the list, and neither looks at the body.
        m_view->removeAllRow();
    }
}

}  // namespace bglobby
