#include "bura/BuraService.h"

#include "kit/ClientConnection.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::bura {

using link::Json;
using link::JsonFields;

namespace {

QList<int> cardList(const Json& fields) {
    QList<int> cards;
    const Json& list = JsonFields::member(fields, "32");
    if (!list.is_array()) return cards;
    for (const Json& entry : list) {
        if (cards.size() >= 10) break;
        cards.append(entry.is_number_integer() ? entry.get<int>() : 0);
    }
    return cards;
}

bool flag(const Json& fields, const char* key) {
    const Json& value = JsonFields::member(fields, key);
    if (value.is_boolean()) return value.get<bool>();
    return JsonFields::integer(value) != 0;
}

QString idText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<qint64>());
    return {};
}

}  // namespace

BuraService::BuraService(std::vector<TableTerms> tables, kit::RandomSource& random, kit::ServerLog& log,
                         int opponentPauseMs)
    : m_terms(std::move(tables)),
      m_random(random),
      m_log(log),
      m_pauseMs(opponentPauseMs),
      m_lobby(m_terms, [this] { return QString::number(m_nextTableId++); }, log) {}

BuraService::~BuraService() = default;

std::vector<TableTerms> BuraService::standardTables(int actionTime) {
    return {TableTerms{QStringLiteral("201"), 1, 1, 3, actionTime},
            TableTerms{QStringLiteral("202"), 2, 1, 3, actionTime}};
}

BuraTable* BuraService::tableOf(const QString& userName) {
    const auto it = m_playing.find(userName);
    return it == m_playing.end() ? nullptr : it->second.get();
}

void BuraService::loggedIn(kit::ClientConnection&) {}

void BuraService::disconnected(kit::ClientConnection& connection) {
    m_lobby.disconnected(connection);
    if (!connection.user()) return;
    if (BuraTable* table = tableOf(connection.user()->name)) table->leave();
}

void BuraService::joinGame(kit::ClientConnection& connection, const QString& tableId) {
    const QString user = connection.user()->name;
    const TableTerms* terms = nullptr;
    for (const TableTerms& t : m_terms)
        if (t.id == tableId) terms = &t;
    BuraTable* running = tableOf(user);
    if (running && running->terms().id == tableId && !running->finished()) {
        // A match under way: the client restores it with a rejoin.
        connection.refuse(23, 31);
        return;
    }
    if (!terms) {
        if (!running || running->terms().id != tableId) {
            m_log.line(QStringLiteral("bura join refused: no table %1").arg(kit::ServerLog::field(tableId)));
            connection.refuse(23, 32);
            return;
        }
    }
    TableTerms copy = terms ? *terms : running->terms();
    auto table = std::make_unique<BuraTable>(copy, m_random, m_log, m_pauseMs);
    table->nextTableId = [this, copy]() {
        // The rematch plays on at a new id with the same terms.
        TableTerms next = copy;
        next.id = QString::number(m_nextTableId++);
        m_terms.push_back(next);
        return next.id;
    };
    BuraTable* raw = table.get();
    m_playing[user] = std::move(table);
    raw->join(connection, user, connection.user()->balance);
}

void BuraService::operation(kit::ClientConnection& connection, int code, const Json& p) {
    const QString user = connection.user()->name;
    if (BuraLobby::handles(code)) {
        m_lobby.operation(connection, code, p);
        return;
    }
    BuraTable* table = tableOf(user);
    switch (code) {
        case 23:
            joinGame(connection, idText(JsonFields::member(p, "31")));
            return;
        case 27:
            if (table && !table->finished())
                table->rejoin(connection);
            else
                connection.refuse(27, 32);
            return;
        default:
            break;
    }
    if (!table) {
        connection.refuse(code, 33);
        return;
    }
    switch (code) {
        case 17: table->move(cardList(p), flag(p, "28")); break;
        case 18: table->pass(cardList(p)); break;
        case 19:
        case 24: connection.respondRecord(code, Json::object()); break;
        case 20: table->offerDouble(static_cast<int>(JsonFields::integer(JsonFields::member(p, "42")))); break;
        case 25: table->confirmOffer(flag(p, "43")); break;
        case 44: table->rematch(flag(p, "67")); break;
        case 46: table->rematchNewGame(); break;
        default: connection.refuse(code, 11); break;
    }
}

}  // namespace sandbox::bura
