/*
 * Turns table requests into operations on a lobby session, and the session's replies and events
 * into model updates, row changes and notifications. A join-lobby reply fills the model, restarts
 * the table list and asks for the first page; each page reply then goes to ControllerOfTables and
 * may ask for the next. The list's generation and offset in the model tie a page request to its
 * answer. Creating and joining share one hold on the session, so that a second table request waits
 * for the first to be over.
 */
#include "games/backgammon_lobby/connection/TableSide.h"

#include <optional>
#include <vector>

#include "games/backgammon_lobby/connection/ErrorPolicy.h"
#include "games/backgammon_lobby/connection/GameOpening.h"
#include "games/backgammon_lobby/connection/LobbyLinks.h"
#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ReplyFields.h"
#include "games/backgammon_lobby/controller/ControllerOfTables.h"
#include "games/backgammon_lobby/enums/ErrorTexts.h"
#include "games/backgammon_lobby/enums/EventCodes.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/enums/OpCodes.h"
#include "games/backgammon_lobby/enums/Status.h"
#include "games/backgammon_lobby/model/Amounts.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/Filter.h"
#include "games/backgammon_lobby/model/FilterLimit.h"
#include "games/backgammon_lobby/model/LimitBounds.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bglobby {

using link::Json;
using F = ReplyFields;

namespace {

// Empty until setUnscrollableRows() is called, and calling an empty std::function throws, so each
// use tests it first and takes 0 rows instead. Being local to the function, it is built on first
// use and does not depend on the order in which statics are set up.
std::function<int()>& unscrollableRows() {
    static std::function<int()> source;
    return source;
}

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Builds the stake choices: an entry with -1 for both bounds, then one per range record. Ranges 1
// to 5 and 5.01 to 50 in GEL give "words.available", "GEL 1.00 - 5.00" and "GEL 5.01+". A null or
// mistyped list leaves just the first entry.
std::vector<FilterLimit> stakeRadios(const Json& ranges) {
    std::vector<FilterLimit> list{{QStringLiteral("words.available"), -1, -1}};
    if (ranges.is_array()) {
        for (const Json& range : ranges) {
            if (!range.is_object()) continue;
            const double min = F::number(range, "Min");
            const double max = F::number(range, "Max");
            // The entry takes the maximum before the minimum, while rangeLabel() takes the minimum
            // first.
            list.push_back({TableSide::rangeLabel(F::text(range, "Currency"), min, max), max, min});
        }
    }
    // The last range is shown as open-ended: "GEL 5.01 - 50.00" is cut at " - " and becomes "GEL
    // 5.01+". Only the label changes, the entry keeps its maximum of 50. The size test keeps the
    // leading entry out of this when no range came.
    if (list.size() > 1) {
        QString& label = list.back().label;
        label = label.left(label.indexOf(QStringLiteral(" - "))) + QLatin1Char('+');
    }
    return list;
}

void joinLobbyReply(LobbySession& session, const Json& record) {
    const auto lobby = LobbySession::model();
    Config& config = Config::instance();
    const QString userName = F::text(record, "UserName");
    if (!userName.isEmpty()) {
        config.userName = userName;
        if (lobby) lobby->userName(userName);
        notify(Notifications::UPDATE_USER_NAME, userName);
    }
    if (F::boolean(record, "HasActiveTable")) notify(Notifications::SHOW_ACTIVE_TABLES_TOOLTIP);
    // The body is the negated flag, so true means that creation is off. A reply without the field
    // therefore turns creation off.
    notify(Notifications::UPDATE_TABLE_CREATION_STATE, !F::boolean(record, "CreateTableEnabled"));
    notify(Notifications::ACTION_CLOSE_POPUP);
    LimitBounds::parseData(F::value(record, "Limits"));
    const std::vector<FilterLimit> radios = stakeRadios(F::value(record, "FilterLimits"));
    // The steps above reach Config, LimitBounds and the listeners even without a model; the rest
    // has nowhere to store its values.
    if (!lobby) return;
    lobby->filterLimits(radios);
    notify(Notifications::FILTER_LIMITS_UPDATED, radios);
    lobby->onlineUsersCount(F::integer(record, "UsersCount"));
    lobby->tablesCount(F::integer(record, "TablesCount"));
    lobby->limits(F::value(record, "RatingList"));
    lobby->userName(userName);
    lobby->userRank(F::integer(record, "Rank"));
    lobby->startingBet(F::number(record, "MinBet"));
    lobby->maxLimit(F::number(record, "MaxBet"));
    lobby->userBalance(F::number(record, "Balance"));
    lobby->userImage(F::value(record, "UserImage"));
    lobby->avatarId(F::integer(record, "AvatarId"));
    // The restart must come before the request: it sets the offset to 0 and raises the generation,
    // and getTable() reads both. In the other order the first page would be asked under the old
    // generation and dropped on arrival.
    ControllerOfTables::instance().restartTableList();
    TableSide::getTable(session, lobby->selectedFilter());
}

void tablePage(LobbySession& session, const Json& record) {
    const auto lobby = LobbySession::model();
    if (!lobby) return;
    // A page asked under an earlier filter (or before a restart) belongs to no list shown now.
    const std::optional<quint64> askedUnder = session.answeredPage();
    // With the list at generation 5, an answer to a page asked under 4 is dropped, and so is one
    // with no recorded request. A dropped page does not move the offset, so the current list skips
    // no records.
    if (!askedUnder || *askedUnder != lobby->tableListGeneration) {
        platform::trace("bglobby", QStringLiteral("table page dropped: it was asked for an earlier list"));
        return;
    }
    ControllerOfTables::instance().receiveTablePage(F::value(record, "Tables"));
    // A page whose taken tables dropped out can leave the grid short: nothing to drag, so no
    // end of scroll would ask for more. The next page goes at once, until complete or full.
    const int shown = unscrollableRows() ? unscrollableRows()() : 0;
    // With 12 visible rows the first page asks for 22 records; if 14 of them are taken, 8 rows
    // remain and 15 more are asked from offset 22. The chain ends because a page shorter than
    // asked marks the list as complete.
    if (!lobby->isAllTablesLoaded() && static_cast<long long>(lobby->tableRows().size()) < shown)
        TableSide::getTable(session, lobby->selectedFilter());
}

}  // namespace

void TableSide::setUnscrollableRows(std::function<int()> source) {
    unscrollableRows() = std::move(source);
}

QString TableSide::rangeLabel(const QString& currency, double min, double max) {
    return currency + QLatin1Char(' ') + Amounts::text(min) + QStringLiteral(" - ") + Amounts::text(max);
}

// Asks for the next page of the current list. It is called for the first page after a restart and
// again from tablePage() while the grid is short.
void TableSide::getTable(LobbySession& session, const Filter& filter) {
    const auto lobby = LobbySession::model();
    if (!lobby) return;
    // Pages start after the records already received, so a page of taken tables is not asked
    // for again.
    const int offset = lobby->tableListOffset;
    // The size follows the records received and not the rows kept, so a first page made up wholly
    // of taken tables is still followed by a page of the later size.
    const int count = ControllerOfTables::pageSize(static_cast<std::size_t>(offset),
                                                   unscrollableRows() ? unscrollableRows()() : 0);
    // receiveTablePage() compares the length of the answer with this number to tell whether the
    // list has ended, so it must match the count that is sent.
    lobby->avaitingFilterTablesCount = count;
    if (!session.connector()) return;
    // The generation is noted only for a request that went out, as tablePage() matches the answer
    // against it.
    if (session.send(OpCodes::GET_TABLE, filter.tableListFields(offset, count)))
        session.pageAsked(lobby->tableListGeneration);
}

void TableSide::createTable(LobbySession& session, double stake, double limit, bool isAvailble, int gameType,
                            int timeTypeId, bool isAllowChange, int tableTypeId, const QString& userName,
                            const QString& terms, int score) {
    const auto lobby = LobbySession::model();
    if (!lobby) return;
    // Written as a negated comparison so that a balance that is not a number is refused too: every
    // comparison with NaN is false, and "balance < stake" would let it pass.
    if (!(lobby->userBalance() >= stake)) {
        platform::trace("bglobby", QStringLiteral("create request not sent: the balance is below the stake"));
        ErrorPolicy::apply(ErrorTexts::INSUFICIENT_BALANCE);
        return;
    }
    if (session.tableRequestPending()) {
        platform::trace("bglobby", QStringLiteral("create request dropped: another table request is pending"));
        return;
    }
    Json fields = Json::object();
    fields["GameTypeId"] = gameType;
    fields["Stake"] = stake;
    fields["Limit"] = limit;
    fields["IsView"] = isAvailble;
    fields["TimeTypeId"] = timeTypeId;
    fields["IsAllowChange"] = isAllowChange;
    fields["TableTypeId"] = tableTypeId;
    fields["UserName"] = userName.toStdString();
    fields["Rules"] = terms.toStdString();
    fields["Score"] = score;
    // Held only after a successful send; otherwise a failed one would block later create and join
    // requests with no reply to wait for.
    if (session.send(OpCodes::CREATE_TABLE, fields)) session.holdTableRequests();
}

void TableSide::joinTable(LobbySession& session, const QString& tableId, int status) {
    if (session.tableRequestPending()) {
        platform::trace("bglobby", QStringLiteral("table %1 not opened: another table request is pending").arg(tableId));
        return;
    }
    const auto lobby = LobbySession::model();
    // The model's rejoin flag overrides whatever status the caller passed.
    const int used = lobby && lobby->rejoin() ? Status::RE_JOIN : status;
    if (GameOpening::open(LobbyLinks::gameLink(used, tableId, session.role().twoServerMode()), QStringLiteral("table")))
        session.holdTableRequests();
}

// Handles the replies of the table side; other codes are ignored. The record is the decoded body,
// and whole is needed for the join reply, whose table is read from there.
void TableSide::onReply(LobbySession& session, int operationCode, const Json& record, const Json& whole) {
    switch (operationCode) {
        case OpCodes::JOIN_LOBBY:
            joinLobbyReply(session, record);
            break;
        case OpCodes::CREATE_TABLE:
            // The presence test matters because a missing number reads as 0 and would wipe out the
            // balance shown.
            if (F::has(record, "Balance")) session.updateBalance(F::number(record, "Balance"));
            // Opens the link directly and not through joinTable(), whose pending check could turn
            // the new table away and whose rejoin flag could replace the create status.
            if (GameOpening::open(LobbyLinks::gameLink(Status::CREATE, F::id(record, "TableId"),
                                                       session.role().twoServerMode()),
                                  QStringLiteral("created table")))
                session.holdTableRequests();
            break;
        case OpCodes::GET_TABLE:
            tablePage(session, record);
            break;
        case OpCodes::JOIN_TABLE:
            joinTable(session, F::id(F::value(whole, "table"), "TableId"), Status::JOIN);
            break;
        default:
            break;
    }
}

void TableSide::onEvent(LobbySession& session, int eventCode, const Json& record) {
    const auto lobby = LobbySession::model();
    if (!lobby) return;
    switch (eventCode) {
        case EventCodes::NEW_BALANCE:
            // The current balance and rank serve as fallbacks, so an event that carries just one
            // of them leaves the other as it was.
            session.updateBalance(F::number(record, "Balance", lobby->userBalance()));
            lobby->userRank(F::integer(record, "Rank", lobby->userRank()));
            notify(Notifications::UPDATE_USER_RANK, lobby->userRank());
            break;
        case EventCodes::UPDATE_USER_INFO:
            lobby->tablesCount(F::integer(record, "TablesCount", lobby->tablesCount()));
            lobby->onlineUsersCount(F::integer(record, "UsersCount", lobby->onlineUsersCount()));
            break;
        case EventCodes::ADD_TABLE:
            // Live row events are ignored while the model is in history mode, so they do not mix
            // into the history rows.
            if (!lobby->isHistory()) ControllerOfTables::instance().addRows(F::list(record, "Table"));
            break;
        case EventCodes::INVALIDATE_ROW:
            if (!lobby->isHistory()) ControllerOfTables::instance().invalidateRow(F::value(record, "Table"));
            break;
        case EventCodes::UPDATE_PING:
            notify(Notifications::EVENT_UPDATE_PING, F::value(record, "PingResult"));
            break;
        case EventCodes::DISABLE_CREATE_TABLE:
            // Without the object test an event with no record would read "Enable" as false and
            // switch creation off.
            if (record.is_object()) notify(Notifications::UPDATE_TABLE_CREATION_STATE, !F::boolean(record, "Enable"));
            break;
        case EventCodes::HAS_ACTIVE_TABLE:
            notify(Notifications::SHOW_ACTIVE_TABLES_TOOLTIP);
            break;
        default:
            break;
    }
}

}  // namespace bglobby
