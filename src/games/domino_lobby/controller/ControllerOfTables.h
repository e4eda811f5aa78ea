#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "link/codec/Json.h"

namespace domlobby {

class ModelOfLobby;

// Keeps the open tables in ModelOfLobby::tableRows (occupied tables in front, free ones behind)
// and tells the tables grid what changed. Without a registered ModelOfLobby every change is
// skipped with a trace line.
class ControllerOfTables {
    class Token {
        friend class ControllerOfTables;
        explicit Token() = default;
    };

public:
    // What the player's own closed table needs for the two promotion requests.
    struct PromotionContext {
        bool promotionVisible = false;
        QString userName;
        QString promotionCurrentPlayerURL;
        QString pointsURL;
    };
    using PromotionSource = std::function<PromotionContext()>;
    // A one-shot promotion request: the address and the notification that carries the reply.
    using PromotionLoader = std::function<void(const QString& url, const QString& notification)>;

    explicit ControllerOfTables(Token) {}
    ControllerOfTables(const ControllerOfTables&) = delete;
    ControllerOfTables& operator=(const ControllerOfTables&) = delete;
    static ControllerOfTables& instance();

    // A full table list: replaces the rows.
    void parseTable(const link::Json& records);
    // A new-table event: its first record joins the rows.
    void addRows(const link::Json& records);
    // A table-changed event: the held row with its id is moved to the end, or dropped when the
    // table has closed.
    void invalidateRow(const link::Json& record);

    // A list wrapped in table order: occupied tables in reverse server order, then the free
    // ones in server order.
    std::vector<link::Json> parseTableRows(const link::Json& records) const;
    // The same, each row also through RowParser::parseTableRow.
    std::vector<link::Json> parseTableRowsOpt(const link::Json& records) const;
    std::shared_ptr<ModelOfLobby> modelOfLobby() const;

    // Where the promotion settings come from and how a request is made; unset, none is made.
    void promotion(PromotionSource source, PromotionLoader loader);

private:
    void requestPromotions(const link::Json& row) const;

    PromotionSource m_promotionSource;
    PromotionLoader m_promotionLoader;
};

}  // namespace domlobby
