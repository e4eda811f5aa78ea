#include "backgammon/BackgammonService.h"

#include <cmath>

#include "backgammon/BackgammonTable.h"
#include "backgammon/SandboxOpponent.h"
#include "kit/ClientConnection.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::backgammon {

using link::Json;
using link::JsonFields;

// A table, with the sandbox opponent when it owns it. The joiner's seat (1) is taken at the
// join offer; the match starts at the joiner's JOIN_GAME after the owner accepted.
struct BackgammonService::Hosted {
    Hosted(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log, int pauseMs,
           bool withOpponent)
        : table(std::move(settings), random, log) {
        if (withOpponent) {
            opponent = std::make_unique<SandboxOpponent>(table, random, pauseMs);
            table.onOpponentTurn = [this](int seat) { opponent->turn(seat); };
        }
        table.onFinished = [this] { finished = true; };
    }
    bool hasJoiner() const { return !joiner.isEmpty(); }

    BackgammonTable table;
    std::unique_ptr<SandboxOpponent> opponent;
    QString joiner;         // the player who offered to join, or empty
    bool accepted = false;  // the owner accepted the joiner's offer
    bool finished = false;
};

BackgammonService::BackgammonService(ServiceSettings settings, kit::RandomSource& random, kit::ServerLog& log)
    : m_settings(std::move(settings)), m_random(random), m_log(log) {}

BackgammonService::~BackgammonService() = default;

void BackgammonService::purgeFinished() {
    std::erase_if(m_tables, [](const auto& entry) { return entry.second->finished; });
}

BackgammonService::Hosted* BackgammonService::hostedOf(const QString& userName) {
    for (auto& [id, hosted] : m_tables)
        if (!hosted->finished && hosted->table.seatOf(userName) >= 0) return hosted.get();
    return nullptr;
}

BackgammonTable* BackgammonService::tableOf(const QString& userName) {
    Hosted* hosted = hostedOf(userName);
    return hosted ? &hosted->table : nullptr;
}

const TableSettings* BackgammonService::openTable(const QString& id) const {
    for (const auto& table : m_settings.openTables)
        if (table.id == id) return &table;
    return nullptr;
}

BackgammonService::Hosted& BackgammonService::host(TableSettings settings, bool withOpponent) {
    settings.id = QString::number(m_nextTableId++);
    const QString id = settings.id;
    auto hosted = std::make_unique<Hosted>(std::move(settings), m_random, m_log, m_settings.opponentPauseMs,
                                           withOpponent);
    Hosted& raw = *hosted;
    raw.table.onLeftBeforeStart = [this, &raw](int seat) { leftBeforeStart(raw, seat); };
    m_tables.emplace(id, std::move(hosted));
    return raw;
}

void BackgammonService::loggedIn(kit::ClientConnection&) {
    purgeFinished();
}

void BackgammonService::operation(kit::ClientConnection& connection, int code, const Json& parameters) {
    purgeFinished();
    const Json& fields = JsonFields::member(parameters, "1");
    const QString user = connection.user()->name;
    switch (code) {
        case Operations::CREATE_TABLE:
            createTable(connection, fields);
            return;
        case Operations::JOIN_TABLE:
            joinTable(connection, JsonFields::text(fields, "TableId"));
            return;
        case Operations::JOIN_GAME_CONFIRMATION:
            answerJoinOffer(connection, fields);
            return;
        case Operations::JOIN_GAME:
            joinGame(connection);
            return;
        case Operations::REJOIN_TABLE:
            rejoinTable(connection);
            return;
        case Operations::NEW_ROLL:
        case Operations::NEW_ACTION: {
            BackgammonTable* table = tableOf(user);
            const int seat = table ? table->seatOf(user) : -1;
            if (seat < 0 || table->seat(seat).connection != &connection) {
                connection.refuse(code, kImpossibleAction);
                return;
            }
            if (code == Operations::NEW_ROLL) {
                table->roll(seat);
            } else {
                table->action(seat, JsonFields::text(fields, "Moves"));
            }
            return;
        }
        case Operations::FLASH_ERROR:
            // Client diagnostics: acknowledged, never logged (they may carry anything).
            connection.respond(code);
            return;
        default:
            connection.refuse(code, kImpossibleAction);
            return;
    }
}

// --- a player's own table --------------------------------------------------------------------

void BackgammonService::createTable(kit::ClientConnection& connection, const Json& fields) {
    const kit::SandboxUser* user = connection.user();
    const int gameType = JsonFields::integer(JsonFields::member(fields, "GameTypeId"));
    const double stake = JsonFields::number(JsonFields::member(fields, "Stake"));
    const int score = JsonFields::integer(JsonFields::member(fields, "Score"));
    if (gameType < 1 || gameType > 3 || !std::isfinite(stake) || stake < 0 || hostedOf(user->name)) {
        m_log.line(
            QStringLiteral("create user=%1 refused (bad conditions or already seated)").arg(user->name));
        connection.refuse(Operations::CREATE_TABLE, kBadParameters);
        return;
    }
    if (stake > user->balance) {
        connection.refuse(Operations::CREATE_TABLE, 3);
        return;
    }
    TableSettings settings = m_settings.openTables.empty() ? TableSettings{} : m_settings.openTables.front();
    settings.variant = static_cast<Variant>(gameType);
    settings.stake = stake;
    const double limit = JsonFields::number(JsonFields::member(fields, "Limit"));
    settings.limit = std::isfinite(limit) ? limit : stake;
    settings.matchLength = score >= 1 && score <= 25 ? score : 1;
    Hosted& hosted = host(settings, false);
    TableSeat& owner = hosted.table.seat(0);
    owner.name = user->name;
    owner.user = user;
    owner.connection = &connection;
    owner.rank = user->rank;
    owner.avatarId = user->avatarId;
    m_log.line(QStringLiteral("create user=%1 table=%2 variant=%3 games=%4")
                   .arg(user->name, hosted.table.id(), variantName(settings.variant))
                   .arg(settings.matchLength));
    connection.respond(Operations::CREATE_TABLE, Json{{"TableId", hosted.table.id().toStdString()}});
}

void BackgammonService::answerJoinOffer(kit::ClientConnection& connection, const Json& fields) {
    Hosted* hosted = hostedOf(connection.user()->name);
    const bool accepted =
        JsonFields::member(fields, "Accepted").is_boolean() && fields["Accepted"].get<bool>();
    if (!hosted || hosted->table.seatOf(connection.user()->name) != 0 || !hosted->hasJoiner() ||
        JsonFields::text(fields, "UserName") != hosted->joiner ||
        hosted->table.phase() != BackgammonTable::Phase::Waiting) {
        connection.refuse(Operations::JOIN_GAME_CONFIRMATION, kImpossibleAction);
        return;
    }
    connection.respond(Operations::JOIN_GAME_CONFIRMATION);
    TableSeat& joiner = hosted->table.seat(1);
    m_log.line(QStringLiteral("join table=%1 owner=%2 %3 %4")
                   .arg(hosted->table.id(), connection.user()->name,
                        accepted ? QStringLiteral("accepted") : QStringLiteral("refused"), hosted->joiner));
    if (joiner.connection)
        joiner.connection->sendEvent(Events::START_GAME_CONFIRMATION, Json{{"Answer", accepted ? 1 : 2}});
    if (accepted) {
        hosted->accepted = true;
        return;
    }
    hosted->joiner.clear();
    joiner.clearPlayer();
}

// --- joining ---------------------------------------------------------------------------------

void BackgammonService::joinTable(kit::ClientConnection& connection, const QString& tableId) {
    const QString user = connection.user()->name;
    if (hostedOf(user)) {
        m_log.line(QStringLiteral("join user=%1 table=%2 refused (already seated)")
                       .arg(user, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Operations::JOIN_TABLE, kTableIsNotPresent);
        return;
    }
    if (const TableSettings* open = openTable(tableId)) {
        joinOpenTable(connection, *open);
        return;
    }
    const auto it = m_tables.find(tableId);
    if (it == m_tables.end() || it->second->finished || it->second->opponent || it->second->hasJoiner() ||
        it->second->table.phase() != BackgammonTable::Phase::Waiting) {
        m_log.line(QStringLiteral("join user=%1 table=%2 refused (no such open table)")
                       .arg(user, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Operations::JOIN_TABLE, kTableIsNotPresent);
        return;
    }
    offerToJoin(connection, *it->second);
}

void BackgammonService::seatJoiner(Hosted& hosted, kit::ClientConnection& connection) {
    const kit::SandboxUser* user = connection.user();
    TableSeat& joiner = hosted.table.seat(1);
    joiner.name = user->name;
    joiner.user = user;
    joiner.connection = &connection;
    joiner.rank = user->rank;
    joiner.avatarId = user->avatarId;
    hosted.joiner = user->name;
}

Json BackgammonService::joinAnswer(const Hosted& hosted) const {
    const TableSettings& settings = hosted.table.settings();
    Json details = Json::object();
    details["Score"] = settings.matchLength;
    details["Limit"] = Json{{"Value", settings.limit}};
    details["Stake"] = Json{{"Value", settings.stake}};
    details["Rules"] = Json{{"Value", ""}};
    details["IsView"] = Json{{"Value", false}};
    Json answer = Json::object();
    answer["AvatarId"] = hosted.table.seat(1).avatarId;
    answer["OpponentAvatar"] = hosted.table.seat(0).avatarId;
    answer["WaitTime"] = settings.waitTime;
    answer["GameTypeId"] = static_cast<int>(settings.variant);
    answer["BoardState"] = hosted.table.board().toBoardString().toStdString();
    answer["TableDetails"] = details;
    return answer;
}

void BackgammonService::joinOpenTable(kit::ClientConnection& connection, const TableSettings& open) {
    Hosted& hosted = host(open, true);
    TableSeat& owner = hosted.table.seat(0);
    owner.name = m_settings.opponentName;
    owner.rank = m_settings.opponentRank;
    seatJoiner(hosted, connection);
    m_log.line(QStringLiteral("join user=%1 table=%2 variant=%3 new table=%4")
                   .arg(hosted.joiner, open.id, variantName(open.variant), hosted.table.id()));
    connection.respond(Operations::JOIN_TABLE, joinAnswer(hosted));
    // The owner accepts the offer after its pause.
    Hosted* raw = &hosted;
    raw->opponent->later([raw] {
        if (raw->finished || !raw->hasJoiner()) return;
        raw->accepted = true;
        if (kit::ClientConnection* link = raw->table.seat(1).connection)
            link->sendEvent(Events::START_GAME_CONFIRMATION, Json{{"Answer", 1}});
    });
}

void BackgammonService::offerToJoin(kit::ClientConnection& connection, Hosted& hosted) {
    seatJoiner(hosted, connection);
    const TableSeat& owner = hosted.table.seat(0);
    m_log.line(QStringLiteral("join user=%1 table=%2 offered to %3")
                   .arg(hosted.joiner, hosted.table.id(), owner.name));
    connection.respond(Operations::JOIN_TABLE, joinAnswer(hosted));
    const TableSettings& settings = hosted.table.settings();
    const kit::SandboxUser* user = connection.user();
    // The offer takes the owner's terms as they stand: a sandbox joiner changes none.
    auto term = [](const Json& value) { return Json{{"Value", value}, {"Changed", false}}; };
    Json detail = Json::object();
    detail["Stake"] = term(settings.stake);
    detail["Limit"] = term(settings.limit);
    detail["Score"] = settings.matchLength;
    detail["TimeTypeId"] = term(1);
    detail["Rules"] = term("");
    detail["IsView"] = Json{{"Value", false}};
    detail["color"] = "green";
    if (owner.connection)
        owner.connection->sendEvent(
            Events::CONFIRM, Json{{"OfferorName", user->name.toStdString()}, {"OfferedTableDetail", detail}});
}

void BackgammonService::joinGame(kit::ClientConnection& connection) {
    const kit::SandboxUser* user = connection.user();
    Hosted* hosted = hostedOf(user->name);
    const int seat = hosted ? hosted->table.seatOf(user->name) : -1;
    const bool waiting = hosted && hosted->table.phase() == BackgammonTable::Phase::Waiting;
    if (!waiting || (seat == 1 && !hosted->accepted)) {
        m_log.line(QStringLiteral("join user=%1 refused (no table to open)").arg(user->name));
        connection.refuse(Operations::JOIN_GAME, kTableIsNotPresent);
        return;
    }
    hosted->table.seat(seat).connection = &connection;
    connection.respond(Operations::JOIN_GAME, Json{{"TableId", hosted->table.id().toStdString()},
                                                   {"Balance", user->balance},
                                                   {"AccountId", user->rank},
                                                   {"Limits", Json::array()}});
    // The owner opens the table and waits for offers; the accepted joiner starts the match.
    if (seat == 1) hosted->table.start();
}

void BackgammonService::rejoinTable(kit::ClientConnection& connection) {
    const QString user = connection.user()->name;
    BackgammonTable* table = tableOf(user);
    if (!table || table->phase() == BackgammonTable::Phase::Waiting) {
        m_log.line(QStringLiteral("rejoin user=%1 refused (no table in play)").arg(user));
        connection.refuse(Operations::REJOIN_TABLE, kTableIsNotPresent);
        return;
    }
    table->rejoin(table->seatOf(user), connection);
}

void BackgammonService::leftBeforeStart(Hosted& hosted, int seat) {
    if (seat == 1 && !hosted.opponent) {
        // A joiner's offer goes; the owner's table stays open.
        TableSeat& owner = hosted.table.seat(0);
        if (owner.connection)
            owner.connection->sendEvent(Events::REMOVE_PLAY_REQUEST,
                                        Json{{"UserName", hosted.joiner.toStdString()}});
        hosted.joiner.clear();
        hosted.accepted = false;
        hosted.table.seat(1).clearPlayer();
        return;
    }
    TableSeat& other = hosted.table.seat(1 - seat);
    if (other.connection) other.connection->sendEvent(Events::CANCEL_TABLE);
    hosted.table.abandon(QStringLiteral("%1 left before the start").arg(hosted.table.seat(seat).name));
}

void BackgammonService::disconnected(kit::ClientConnection& connection) {
    purgeFinished();
    for (auto& [id, hosted] : m_tables) {
        if (hosted->finished) continue;
        BackgammonTable& table = hosted->table;
        for (int seat = 0; seat < 2; ++seat) {
            if (table.seat(seat).connection == &connection) table.dropped(seat);
        }
    }
}

}  // namespace sandbox::backgammon
