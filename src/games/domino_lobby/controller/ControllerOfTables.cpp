/*
 * Keeps the model's table list in step with the server: raw records are wrapped, placed by whether
 * their second seat is free, and announced on the bus. parseTable replaces the list, addRows puts
 * in one row, and invalidateRow takes a row out and puts it back at the end while the table is
 * open. A closed table leads to requestPromotions instead, which works through the two callbacks
 * set by promotion and does nothing until both are there.
 */
#include "games/domino_lobby/controller/ControllerOfTables.h"

#include <QUrl>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/controller/RowBodies.h"
#include "games/domino_lobby/controller/RowParser.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace domlobby {

namespace {

std::shared_ptr<ModelOfLobby> lobbyModel(const char* what) {
    auto model = platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
    if (!model)
        platform::trace("domlobby", QStringLiteral("table rows: no lobby model for ") + QLatin1String(what));
    return model;
}

// The seat is free when "PlayerTwo" is an empty text. A missing, null or non-text "PlayerTwo"
// makes the table count as occupied.
bool seatFree(const link::Json& raw) {
    const link::Json& playerTwo = CellRows::member(raw, "PlayerTwo");
    return playerTwo.is_string() && playerTwo.get_ref<const std::string&>().empty();
}

void send(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Ids are compared as JSON values without conversion, so the text "7" does not match the number 7.
// The first match wins; -1 means none.
std::ptrdiff_t indexOf(const std::vector<link::Json>& rows, const link::Json& id) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (CellRows::member(rows[i], "id") == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

}  // namespace

ControllerOfTables& ControllerOfTables::instance() {
    static ControllerOfTables controller{Token{}};
    return controller;
}

std::shared_ptr<ModelOfLobby> ControllerOfTables::modelOfLobby() const {
    return lobbyModel("a reader");
}

std::vector<link::Json> ControllerOfTables::parseTableRows(const link::Json& records) const {
    std::vector<link::Json> raws = CellRows::records(records, "a table list");
    if (raws.empty()) return raws;
    const auto model = platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
    // With a registered model whose isGame is off, the records go back as they came: unwrapped,
    // without an added "id", in server order. With no model registered they are wrapped.
    if (model && !model->isGame) return raws;
    // Two lists are filled in one pass and joined below. If the server sends A occupied, B free, C
    // occupied, D free, the result is C, A, B, D.
    std::vector<link::Json> occupied;
    std::vector<link::Json> free;
    for (const link::Json& raw : raws) {
        link::Json row = CellRows::wrapTableRow(raw);
        RowParser::parseTableRow(row);
        (seatFree(raw) ? free : occupied).push_back(std::move(row));
    }
    // Each occupied table went to the front in turn.
    std::vector<link::Json> rows(occupied.rbegin(), occupied.rend());
    rows.insert(rows.end(), std::make_move_iterator(free.begin()), std::make_move_iterator(free.end()));
    return rows;
}

std::vector<link::Json> ControllerOfTables::parseTableRowsOpt(const link::Json& records) const {
    return parseTableRows(records);
}

void ControllerOfTables::parseTable(const link::Json& records) {
    const auto model = lobbyModel("a table list");
    if (!model) return;
    model->tableRows = parseTableRows(records);
    // The body is a copy of the list, so a listener that changes the model's rows does not alter
    // the body being delivered.
    send(Notifications::EVENT_NEW_TABLES_RECIEVED, model->tableRows);
}

void ControllerOfTables::addRows(const link::Json& records) {
    const auto model = lobbyModel("a new table");
    if (!model) return;
    const std::vector<link::Json> raws = CellRows::records(records, "a new table");
    if (raws.empty()) {
        platform::trace("domlobby", "table rows: a new table without a record");
        return;
    }
    link::Json row = CellRows::wrapTableRow(raws.front());
    // This follows the order of parseTableRows, where the latest occupied table stands first. With
    // C, A, B held, an occupied E gives E, C, A, B and a free F gives C, A, B, F.
    if (seatFree(raws.front())) {
        model->tableRows.push_back(row);
    } else {
        model->tableRows.insert(model->tableRows.begin(), row);
    }
    send(Notifications::EVENT_NEW_ROW_RECEIVED, NewRowsBody{{std::move(row)}, model->isGame});
}

void ControllerOfTables::invalidateRow(const link::Json& record) {
    if (!record.is_object()) {
        if (!record.is_null()) platform::trace("domlobby", "table rows: a changed table that is no record");
        return;
    }
    const auto model = lobbyModel("a changed table");
    if (!model) return;
    const link::Json row = CellRows::wrapTableRow(record);
    const link::Json id = CellRows::member(row, "id");
    if (id.is_null()) {
        platform::trace("domlobby", "table rows: a changed table without an id");
        return;
    }
    // A table that is not held is ignored here, so a change event does not add rows.
    if (indexOf(model->tableRows, id) < 0) return;

    // The model still holds the old row while this notification runs. For an open table the same
    // notification follows once more, after the row has been put at the end.
    send(Notifications::EVENT_INVALIDATE_ROW_AT_END, row);
    // A listener may have changed the list meanwhile: look the row up again.
    const std::ptrdiff_t at = indexOf(model->tableRows, id);
    if (at >= 0) model->tableRows.erase(model->tableRows.begin() + at);

    // A truthy "Status" in the raw RowInfo means the table has closed: 1 closes it, while 0, null
    // or a missing "Status" leaves it open. A closed table's row stays out of the list.
    if (!CellRows::truthy(CellRows::member(CellRows::member(record, "RowInfo"), "Status"))) {
        model->tableRows.push_back(row);
        send(Notifications::EVENT_INVALIDATE_ROW_AT_END, row);
    } else {
        requestPromotions(row);
    }
}

void ControllerOfTables::promotion(PromotionSource source, PromotionLoader loader) {
    m_promotionSource = std::move(source);
    m_promotionLoader = std::move(loader);
}

// Reached for closed tables. The settings are asked for afresh on each call, so a changed user
// name or address takes effect without calling promotion again.
void ControllerOfTables::requestPromotions(const link::Json& row) const {
    if (!m_promotionSource || !m_promotionLoader) return;
    const PromotionContext context = m_promotionSource();
    // Without a user name a free seat ("") would count as the player's own.
    if (!context.promotionVisible || context.userName.isEmpty()) return;
    bool own = false;
    for (const char* seat : {"PlayerOne", "PlayerTwo"}) {
        // Names are compared without regard to case, and a seat with no name is passed over.
        const link::Json& name = CellRows::value(row, seat);
        if (!name.is_null() && CellRows::text(name).compare(context.userName, Qt::CaseInsensitive) == 0)
            own = true;
    }
    if (!own) return;
    m_promotionLoader(context.promotionCurrentPlayerURL, Notifications::UPDATE_PROMOTIONS);
    // Beyond the characters Qt leaves alone, these five stay unencoded too: "Ann B!" becomes
    // "Ann%20B!". The result is plain ASCII, so fromLatin1 loses nothing.
    const QByteArray encoded = QUrl::toPercentEncoding(context.userName, "!*'()");
    m_promotionLoader(context.pointsURL + QString::fromLatin1(encoded),
                      Notifications::UPDATE_PROMOTION_POINTS);
}

}  // namespace domlobby
