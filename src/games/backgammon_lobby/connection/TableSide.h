#pragma once

#include <QString>

#include <functional>

#include "link/codec/Json.h"

namespace bglobby {

class LobbySession;
struct Filter;

// The table protocol of a lobby session: the join-lobby reply's player data and stake radios,
// the table list page by page, creating and joining tables through launch links, and the
// table events. Holds no state of its own beyond the grid's row-count source. A page reply is
// taken only for the list it was asked for; one that leaves the grid short asks for the next.
class TableSide {
public:
    TableSide() = delete;

    // How many rows the games grid shows without scrolling; 0 until the grid is there.
    static void setUnscrollableRows(std::function<int()> source);

    static void getTable(LobbySession& session, const Filter& filter);
    // With the balance below the stake (or unknown) nothing is sent and "words.insuficientBalance"
    // shows as a refusal would; nothing either while another table request is pending.
    static void createTable(LobbySession& session, double stake, double limit, bool isAvailble, int gameType,
                            int timeTypeId, bool isAllowChange, int tableTypeId, const QString& userName,
                            const QString& terms, int score);
    // Raises "openGame" with the game link; status 3 while the model's rejoin is set. Ignored
    // while another table request is pending; an opened link holds the next ones off.
    static void joinTable(LobbySession& session, const QString& tableId, int status);

    static void onReply(LobbySession& session, int operationCode, const link::Json& record,
                        const link::Json& whole);
    static void onEvent(LobbySession& session, int eventCode, const link::Json& record);

    // The stake label of one server range: "GEL 5.01 - 50.00".
    static QString rangeLabel(const QString& currency, double min, double max);
};

}  // namespace bglobby
