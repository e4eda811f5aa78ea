/*
 * Fills one player row from its JSON record and ties the status cell to a text key in the
 * resources manager. The constructor binds at once; bindData has statusOf turn two numbers into a
 * key and a colour, then registers or unregisters cell 1 to match. Both dispose and the destructor
 * drop that registration.
 */
#include "games/bura/tournamentview/UsersGridItem.h"

#include "games/bura/game/model/WireValues.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/TextField.h"

namespace bura::tournament {

using W = WireValues;

namespace {
constexpr QRgb kWon = 0x339900;
constexpr QRgb kOut = 0x993300;
constexpr QRgb kOn = 0xCC9900;
}  // namespace

UsersGridItem::UsersGridItem(link::ResourcesManager& store, const link::Json& record)
    : DetailRow(record, kMaxHeight), m_store(store) {
    // Within a constructor this runs this class's own bindData, not a further override; m_store is
    // already set, which bindData needs.
    bindData();
}

UsersGridItem::~UsersGridItem() {
    m_store.unregisterObject(cell(1));
}

UsersGridItem::Status UsersGridItem::statusOf(int status, int state) {
    switch (status) {
        case 2:
            return {QStringLiteral("tournamentPopUp.isWinner"), kWon};
        case 3:
            return {QStringLiteral("tournamentPopUp.lost"), kOut};
        case 4:
            return {QStringLiteral("tournamentPopUp.cancelled"), kOn};
        // Only Status 1 goes on to State: Status 1 with State 2 gives the "out" key in kOut, while
        // Status 2 is a winner whatever State says.
        case 1:
            break;
        default:
            return {};
    }
    switch (state) {
        case 1:
            return {QStringLiteral("tournamentPopUp.active"), kOn};
        case 2:
            return {QStringLiteral("tournamentPopUp.out"), kOut};
        case 3:
            return {QStringLiteral("tournamentPopUp.blocked"), kOut};
        case 4:
            return {QStringLiteral("tournamentPopUp.cancelled"), kOut};
        case 5:
            return {QStringLiteral("tournamentPopUp.waiting"), kOn};
        case 6:
            return {QStringLiteral("tournamentPopUp.playing"), kOn};
        default:
            return {};
    }
}

void UsersGridItem::bindData() {
    const link::Json& r = bindObj();
    setCell(0, W::toText(W::member(r, "Player")));
    setCell(2, W::toText(W::member(r, "Star")));
    setCell(3, W::toText(W::member(r, "Prize")));
    platform::TextField* statusCell = cell(1);
    // The other three cells are filled by now, so a missing status cell costs only the status.
    if (!statusCell) return;
    const Status s = statusOf(W::toInt(W::member(r, "Status")), W::toInt(W::member(r, "State")));
    statusCell->setText(s.key);
    statusCell->setTextColor(s.colour);
    // A rebind can bring an unknown status after a known one; without this the earlier
    // registration would stay on a cell that no longer has a key.
    if (s.key.isEmpty())
        m_store.unregisterObject(statusCell);
    else
        m_store.reRegisterObject(statusCell, kStatusSize, QStringLiteral("text"), QStringLiteral("resources"),
                                 s.key);
}

void UsersGridItem::dispose() {
    m_store.unregisterObject(cell(1));
    DetailRow::dispose();
}

}  // namespace bura::tournament
