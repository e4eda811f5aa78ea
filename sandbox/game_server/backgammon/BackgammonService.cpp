#include "backgammon/BackgammonService.h"

#include "backgammon/BackgammonTable.h"
#include "backgammon/SandboxOpponent.h"
#include "kit/ClientConnection.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::backgammon {

using link::Json;
using link::JsonFields;

// A table with the sandbox opponent in the owner's seat, and the player who joined it.
struct BackgammonService::Hosted {
    Hosted(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log, int pauseMs)
        : table(std::move(settings), random, log), opponent(table, random, pauseMs) {
        table.onOpponentTurn = [this](int seat) { opponent.turn(seat); };
        table.onFinished = [this] { finished = true; };
    }
    BackgammonTable table;
    SandboxOpponent opponent;
    QString player;
    bool accepted = false;  // the owner answered the join offer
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
        if (!hosted->finished && hosted->player == userName) return hosted.get();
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

void BackgammonService::loggedIn(kit::ClientConnection&) {
    purgeFinished();
}

void BackgammonService::operation(kit::ClientConnection& connection, int code, const Json& parameters) {
    purgeFinished();
    const Json& fields = JsonFields::member(parameters, "1");
    const QString user = connection.user()->name;
    switch (code) {
        case Operations::JOIN_TABLE:
            joinTable(connection, JsonFields::text(fields, "TableId"));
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

void BackgammonService::joinTable(kit::ClientConnection& connection, const QString& tableId) {
    const QString user = connection.user()->name;
    const TableSettings* open = openTable(tableId);
    if (!open || hostedOf(user)) {
        m_log.line(QStringLiteral("join user=%1 table=%2 refused (%3)")
                       .arg(user, tableId.left(32),
                            open ? QStringLiteral("already seated") : QStringLiteral("no such table")));
        connection.refuse(Operations::JOIN_TABLE, kTableIsNotPresent);
        return;
    }
    TableSettings settings = *open;
    settings.id = QString::number(m_nextTableId++);
    auto hosted = std::make_unique<Hosted>(settings, m_random, m_log, m_settings.opponentPauseMs);
    hosted->player = user;
    TableSeat& owner = hosted->table.seat(0);
    owner.name = m_settings.opponentName;
    owner.rank = m_settings.opponentRank;
    TableSeat& joiner = hosted->table.seat(1);
    joiner.name = user;
    joiner.user = connection.user();
    joiner.connection = &connection;
    joiner.rank = connection.user()->rank;
    joiner.avatarId = connection.user()->avatarId;
    m_log.line(QStringLiteral("join user=%1 table=%2 variant=%3 new table=%4")
                   .arg(user, open->id, variantName(open->variant), settings.id));

    Json details = Json::object();
    details["Score"] = settings.matchLength;
    details["Limit"] = Json{{"Value", settings.limit}};
    details["Stake"] = Json{{"Value", settings.stake}};
    details["Rules"] = Json{{"Value", ""}};
    details["IsView"] = Json{{"Value", false}};
    Json answer = Json::object();
    answer["AvatarId"] = joiner.avatarId;
    answer["OpponentAvatar"] = owner.avatarId;
    answer["WaitTime"] = settings.waitTime;
    answer["GameTypeId"] = static_cast<int>(settings.variant);
    answer["BoardState"] = hosted->table.board().toBoardString().toStdString();
    answer["TableDetails"] = details;
    connection.respond(Operations::JOIN_TABLE, answer);

    Hosted* raw = hosted.get();
    m_tables.emplace(settings.id, std::move(hosted));
    // The owner accepts the offer after its pause.
    raw->opponent.later([raw] {
        if (raw->finished) return;
        raw->accepted = true;
        if (kit::ClientConnection* link = raw->table.seat(1).connection)
            link->sendEvent(kStartGameConfirmation, Json{{"Answer", 1}});
    });
}

void BackgammonService::joinGame(kit::ClientConnection& connection) {
    const QString user = connection.user()->name;
    Hosted* hosted = hostedOf(user);
    if (!hosted || !hosted->accepted || hosted->table.phase() != BackgammonTable::Phase::Waiting) {
        m_log.line(QStringLiteral("join user=%1 refused (no accepted join offer)").arg(user));
        connection.refuse(Operations::JOIN_GAME, kTableIsNotPresent);
        return;
    }
    const kit::SandboxUser* account = connection.user();
    connection.respond(Operations::JOIN_GAME, Json{{"TableId", hosted->table.id().toStdString()},
                                                   {"Balance", account->balance},
                                                   {"AccountId", account->rank},
                                                   {"Limits", Json::array()}});
    hosted->table.start();
}

void BackgammonService::rejoinTable(kit::ClientConnection& connection) {
    const QString user = connection.user()->name;
    BackgammonTable* table = tableOf(user);
    if (!table || table->phase() == BackgammonTable::Phase::Waiting) {
        m_log.line(QStringLiteral("rejoin user=%1 refused (no table)").arg(user));
        connection.refuse(Operations::REJOIN_TABLE, kTableIsNotPresent);
        return;
    }
    table->rejoin(table->seatOf(user), connection);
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
