#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>
#include <vector>

#include "backgammon/LobbySettings.h"
#include "backgammon/TableOptions.h"
#include "backgammon/TableSettings.h"
#include "kit/LinkChaos.h"

namespace sandbox {

// What the sandbox game server program is started with.
struct GameServerSettings {
    QHostAddress address = QHostAddress::LocalHost;
    quint16 backgammonPort = 4530;            // 0: any free port
    quint16 dominoPort = 4540;                // 0: any free port
    quint16 backgammonTournamentPort = 4531;  // 0: any free port
    quint16 dominoLobbyPort = 4541;           // 0: any free port
    quint16 dominoTournamentPort = 4542;      // 0: any free port
    quint16 buraPort = 4550;                  // the card game's table server; 0: any free port
    // The card game's ports reach the module through the content document's @BURA_GAME_PORT@ and
    // @BURA_TOURNAMENT_PORT@ (scripts/run and the tests' SandboxGameServer fill them in).
    quint16 buraTournamentPort = 4551;     // the card game's tournament server; 0: any free port
    int buraRoundPauseMs = 5000;           // a card tournament's start and first round, and its rounds
    int buraTournamentFillPauseMs = 1000;  // between two sandbox players taking a card tournament's places
    int buraAskPauseMs = 10'000;  // a card table made in the lobby: a sandbox player asks to join after this
    int dominoSitAndGoFillPauseMs = 3000;  // a person joined a sit-and-go: sandbox players fill it
    QString usersFile;
    QString logFile;  // empty: standard output
    bool quietLog = false;
    std::optional<quint64> seed;  // dice and the opponent's choices; none: the strong source
    int opponentPauseMs = 800;
    int actionTime = 30;
    int timeBank = 120;
    int holdTime = 60;
    int dominoNextHandPauseMs = 3000;      // between a hand's end and the next deal
    int dominoRefusePlayEvery = 0;  // tests: every Nth stone of a person refused by a reply code alone
    bool dominoOpponentDoubles = false;  // tests: the domino sandbox opponent offers doubles
    int backgammonNextGamePauseMs = 3000;  // between two games of a series
    int tournamentStartPauseMs = 5000;     // a person registered: sandbox players fill the rest, it starts
    int sandboxTournamentGameMs = 2000;    // a tournament game between two sandbox players
    // Tests: the sandbox opponent doubles whenever it may, and owns these open tables as well.
    bool backgammonOpponentDoubles = false;
    backgammon::TableOptions backgammonTableOptions;  // tests: clear dice, money, the opponent's offers
    backgammon::LobbyOptions backgammonLobbyOptions;  // tests: taken tables, events 8, 33, 48 and 54
    bool buraOpponentDoubles = false;      // tests: the card game's sandbox player offers doubles
    int buraOpponentAwayAfterMatchMs = 0;  // tests: the card game's sandbox player away after a match
    bool buraMoveClocks = false;      // tests: a card game person's clocks run out (time bank, hand lost)
    bool buraCounterDoubles = false;  // tests: card game doubles answered with a higher one
    bool buraWinsHand = false;        // tests: a card game bura wins the hand at once (event 16)
    int buraRefuseEvery = 0;          // tests: every Nth legal card game move or pass refused
    bool buraOpponentBura = false;    // tests: the card game's sandbox player dealt a bura to lead
    std::vector<backgammon::TableSettings> extraBackgammonTables;
    // Tests: a person's link dropped at chosen moments, or by chance from a seed (no moments: never).
    kit::ChaosSettings chaos;
    // Tests: the backgammon games of the standard, lobby-made and tournament tables start from
    // this board alignment (empty: each variant's start).
    QString backgammonStartBoard;
};

}  // namespace sandbox
