#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

#include "GameServer.h"

namespace testing_support {

// The sandbox game server hosted in the test process on free loopback ports, with the sandbox
// users file, a fixed seed and a short opponent pause unless told otherwise. Its log lines are
// kept (and not printed); tests wait on them. The game server runs on the process clock, so a
// test's ManualClock drives its pauses and clocks.
class SandboxGameServer {
public:
    struct Options {
        std::optional<quint64> seed = 1;
        int opponentPauseMs = 10;
        int actionTime = 30;
        int timeBank = 120;
        int holdTime = 60;
        int dominoNextHandPauseMs = 10;
        int dominoRefusePlayEvery = 0;  // every Nth stone of a person refused by a reply code alone
        bool dominoOpponentDoubles = false;  // the domino sandbox opponent offers doubles
        int backgammonNextGamePauseMs = 10;
        int tournamentStartPauseMs = 10;
        int sandboxTournamentGameMs = 10;
        bool backgammonOpponentDoubles = false;
        sandbox::backgammon::TableOptions backgammonTableOptions;  // clear dice, money, the opponent's offers
        sandbox::backgammon::LobbyOptions backgammonLobbyOptions;  // taken tables, events 8, 33, 48 and 54
        std::vector<sandbox::backgammon::TableSettings> extraBackgammonTables;
        QString backgammonStartBoard;  // empty: each variant's start
        int dominoSitAndGoFillPauseMs = 10;
        int buraRoundPauseMs = 10;
        int buraTournamentFillPauseMs = 10;    // between two sandbox players taking a tournament's places
        bool buraOpponentDoubles = false;      // the card game's sandbox player offers a double each hand
        int buraOpponentAwayAfterMatchMs = 0;  // the card game's sandbox player away after a match
        bool buraMoveClocks = false;      // a card game person's clocks run out: time bank, then the hand lost
        bool buraCounterDoubles = false;  // card game doubles answered with a higher one
        bool buraWinsHand = false;        // a card game bura wins the hand at once (event 16)
        int buraRefuseEvery = 0;          // every Nth legal card game move or pass refused
        bool buraOpponentBura = false;    // the card game's sandbox player dealt a bura for each hand it leads
        sandbox::kit::ChaosSettings chaos;  // a person's link dropped at chosen or seeded moments
        QString buraTableId = QStringLiteral("201");  // the open table the "Bura" entry joins
        int buraAskPauseMs = 10;  // 0: no sandbox player asks to join a person's card table
        QString usersFile;        // empty: the sandbox's game-users.json
    };

    SandboxGameServer() : SandboxGameServer(Options{}) {}
    explicit SandboxGameServer(const Options& options);

    bool started() const { return m_started; }
    const QString& error() const { return m_error; }
    quint16 backgammonPort() const { return m_server.backgammonPort(); }
    quint16 dominoPort() const { return m_server.dominoPort(); }
    quint16 backgammonTournamentPort() const { return m_server.backgammonTournamentPort(); }
    quint16 dominoLobbyPort() const { return m_server.dominoLobbyPort(); }
    quint16 dominoTournamentPort() const { return m_server.dominoTournamentPort(); }
    quint16 buraPort() const { return m_server.buraPort(); }
    quint16 buraTournamentPort() const { return m_server.buraTournamentPort(); }
    sandbox::GameServer& server() { return m_server; }

    const QStringList& log() const { return m_log; }
    // The log lines that start with the prefix (such as "move ").
    QStringList logLines(const QString& prefix) const;
    // Spins the event loop until a log line contains the text.
    bool waitForLog(const QString& text, int timeoutMs = 10'000) const;

    // What the sandbox content server puts into its document for this server (its
    // ContentServerSettings::documentValues): the port, and the open table the "BackgammonGame"
    // entry joins: "101" International, "102" Long, "103" Georgian (or one of extraBackgammonTables);
    // and the entry's launch status (1 joins; 0 opens an own created table, 4 watches one). The
    // domino entry joins the open table 201 ("DOMINO_STATUS" 1; 0 opens an own table), and the
    // card game's entry opens its table ("BURA_WINDOW_TYPE" 1; 0 opens its lobby).
    std::map<QString, QString> documentValues(const QString& tableId = QStringLiteral("101"),
                                              const QString& status = QStringLiteral("1")) const {
        return {{QStringLiteral("BACKGAMMON_GAME_PORT"), QString::number(backgammonPort())},
                {QStringLiteral("BACKGAMMON_TOURNAMENT_PORT"), QString::number(backgammonTournamentPort())},
                {QStringLiteral("BACKGAMMON_TABLE_ID"), tableId},
                {QStringLiteral("BACKGAMMON_STATUS"), status},
                {QStringLiteral("DOMINO_GAME_PORT"), QString::number(dominoPort())},
                {QStringLiteral("DOMINO_STATUS"), QStringLiteral("1")},
                {QStringLiteral("DOMINO_LOBBY_PORT"), QString::number(dominoLobbyPort())},
                {QStringLiteral("DOMINO_TOURNAMENT_PORT"), QString::number(dominoTournamentPort())},
                {QStringLiteral("BURA_GAME_PORT"), QString::number(buraPort())},
                {QStringLiteral("BURA_TOURNAMENT_PORT"), QString::number(buraTournamentPort())},
                {QStringLiteral("BURA_TABLE_ID"), m_buraTableId},
                {QStringLiteral("BURA_WINDOW_TYPE"), QStringLiteral("1")}};
    }

    // The sandbox users file and its first user's name and session key.
    static QString usersFile();
    static QString userName() { return QStringLiteral("player1"); }
    static QString sessionKey() { return QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"); }

private:
    sandbox::GameServer m_server;
    QStringList m_log;
    QString m_error;
    bool m_started = false;
    QString m_buraTableId;
};

}  // namespace testing_support
