#pragma once

#include <QString>

#include <functional>

#include <map>
#include <memory>
#include <vector>

#include "backgammon/ListedTable.h"
#include "backgammon/ServiceSettings.h"
#include "kit/IGameService.h"

namespace sandbox::kit {
class Balances;
class RandomSource;
class ServerLog;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::backgammon {

class BackgammonTable;
class SandboxOpponent;
struct JoinOffer;

// The backgammon table server of the sandbox.
// - The sandbox opponent's open tables (ServiceSettings::openTables): a player's JOIN_TABLE
//   seats them black at a new table of that kind; the opponent accepts after its pause
//   (START_GAME_CONFIRMATION) and the player's JOIN_GAME starts the match.
// - A player's own table (CREATE_TABLE, then JOIN_GAME as its owner): another player's
//   JOIN_TABLE on its id reaches the owner as a join offer (CONFIRM); the owner's answer
//   (JOIN_GAME_CONFIRMATION) goes to the joiner, whose JOIN_GAME starts the match.
// Rolls, moves and rejoins go to the player's table; a lost link holds the seat.
class BackgammonService : public kit::IGameService {
public:
    struct Operations {
        static constexpr int CREATE_TABLE = 3, JOIN_GAME = 5, JOIN_TABLE = 6, JOIN_GAME_CONFIRMATION = 7,
                             NEW_ROLL = 8, NEW_ACTION = 9, SURRENDER = 10, SURRENDER_CONFIRMATION = 11,
                             DOUBLE = 12, DOUBLE_CONFIRMATION = 13, REJOIN_TABLE = 14, RECREATE_TABLE = 16,
                             GUEST_JOIN = 17, PLAY_AGAIN = 20, FLASH_ERROR = 21, START_TABLE_CREATION = 27;
    };
    struct Events {
        static constexpr int CANCEL_TABLE = 3, CONFIRM = 13, START_GAME_CONFIRMATION = 14,
                             REMOVE_PLAY_REQUEST = 32, RECREATE_TABLE = 47;
    };
    static constexpr int kTableIsNotPresent = 26, kImpossibleAction = 12, kBadParameters = 5,
                         kInsufficientBalance = 3, kMustRejoin = 23;

    BackgammonService(ServiceSettings settings, kit::RandomSource& random, kit::ServerLog& log);
    ~BackgammonService() override;

    // The players' money shared with the lobby and the tournaments; none: the users file's.
    void setBalances(kit::Balances* balances) { m_balances = balances; }

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    // The table a user sits at or has offered to join (not finished), or null.
    BackgammonTable* tableOf(const QString& userName);
    // The tables a lobby lists: players' tables opened by their owner with the second seat free
    // (newest first), then the sandbox opponent's open tables.
    std::vector<ListedTable> listedTables() const;
    // The tables in play, both seats taken (not a tournament's), newest first.
    std::vector<ListedTable> takenTables() const;
    // A table made from the lobby: no seat is on the lobby's link (the owner opens the table from
    // the table module with JOIN_GAME), and the answer carries the owner's balance.
    void createFromLobby(kit::ClientConnection& connection, const link::Json& fields, double balance);

    // One seat of a tournament's table: a person, or a sandbox player (user null).
    struct TournamentSeat {
        QString name;
        const kit::SandboxUser* user = nullptr;
        int rank = 0;
    };
    // A tournament's game between two given seats, the first white. The match starts once every
    // person has come to it (joinTournamentGame); finished reports the winner's seat (-1: none).
    QString hostTournamentTable(TableSettings settings, const TournamentSeat& white, const TournamentSeat& black,
                                std::function<void(int winnerSeat)> finished);
    // A person comes to their tournament table; false when it is not theirs or not waiting.
    bool joinTournamentGame(kit::ClientConnection& connection, const QString& tableId, double balance);
    static constexpr int JOIN_TOURNAMENT_GAME = 22;
    size_t tableCount() const { return m_tables.size(); }

private:
    struct Hosted;

    static bool readConditions(const link::Json& fields, TableSettings& settings);
    static QString describeConditions(const TableSettings& settings);
    void createTable(kit::ClientConnection& connection, const link::Json& fields, bool fromLobby,
                     double balance);
    void recreateTable(kit::ClientConnection& connection, const link::Json& fields);
    link::Json tableRecord(const Hosted& hosted) const;
    void joinTable(kit::ClientConnection& connection, const QString& tableId, bool withChanges);
    void joinOpenTable(kit::ClientConnection& connection, const TableSettings& open);
    void offerToJoin(Hosted& hosted, JoinOffer offer);
    void opponentOffersToJoin(Hosted& hosted);
    void answerJoinOffer(kit::ClientConnection& connection, const link::Json& fields);
    void joinGame(kit::ClientConnection& connection);
    void rejoinTable(kit::ClientConnection& connection);
    void leaveEndedTable(const QString& userName);
    void guestJoin(kit::ClientConnection& connection, const QString& tableId);
    void tableOperation(kit::ClientConnection& connection, int code, const link::Json& parameters);
    void leftBeforeStart(Hosted& hosted, int seat);
    void seatJoiner(Hosted& hosted, kit::ClientConnection& connection);
    link::Json joinAnswer(const Hosted& hosted, const TableSettings& settings, int avatarId) const;
    const TableSettings* openTable(const QString& id) const;
    Hosted& host(TableSettings settings, bool withOpponent);
    Hosted* hostedOf(const QString& userName);
    void purgeFinished();

    ServiceSettings m_settings;
    kit::RandomSource& m_random;
    kit::ServerLog& m_log;
    std::map<QString, std::unique_ptr<Hosted>> m_tables;  // by table id
    int m_nextTableId = 1001;
    kit::Balances* m_balances = nullptr;
    std::map<QString, TableSettings> m_changedOffers;  // a joiner's changed conditions, by user
    // After START_TABLE_CREATION: the other player, offered the new table once its player creates it.
    std::map<QString, kit::ClientConnection*> m_offerAgainTo;
};

}  // namespace sandbox::backgammon
