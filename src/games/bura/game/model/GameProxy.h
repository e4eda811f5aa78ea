#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

#include "games/bura/game/model/StakeLimits.h"
#include "link/codec/Json.h"
#include "platform/bus/Proxy.h"

namespace bura {

// What the module knows of the current table, hand, clocks, players and account: plain fields
// that the server-message handlers write and the commands, drawing and checks read. One for the
// module's life, surviving screen switches. Card lists are card ids (0 a face-down card), button
// lists button codes, times seconds; server records and row lists are kept as received, null
// meaning none. Money reads NaN until a server sends it.
class GameProxy : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("Bura.gameProxy");

    GameProxy() : platform::Proxy(NAME) {}

    // Stake limits of the current currency: the last `currencyLimits` row of it.
    StakeLimits limits() const;
    // Stake limits for a match of `score` points in the current currency: the last
    // `createTableLimits` row of it whose StartScore or FinishScore is the score, else the last
    // whose range holds the score; (0, 0) when none does.
    StakeLimits getLimitsByScore(int score) const;
    // Forgets the players (names, avatars, ranks, stars); everything else stays until the next
    // server message overwrites it.
    void reset();

    // Hand and turn
    int handID = 0;
    int handState = 0;
    int gameState = 0;
    int trumpCard = 0;
    bool isCurrent = false;
    bool newHand = false;
    bool canDoAction = true;
    bool isAnswer = false;
    bool isDoubleAnswer = false;
    bool canDouble = false;
    int doubleAction = 0;
    int offerEnum = 0;
    bool isConfirm = false;
    bool rivalMoved = false;

    // Cards
    std::optional<QList<int>> playerCards;
    std::optional<QList<int>> rivalCards;
    std::optional<QList<int>> actionCards;
    std::optional<QList<int>> actionCards2;
    int rivalCardsCount = 0;
    int cardCount = 0;
    int firstPlayerStackCards = 0;
    int secondPlayerStackCards = 0;
    std::optional<QStringList> flopCards;  // card codes
    int totalScore = 0;

    // Special hands and table rules
    bool isBura = false;
    bool isRoyalBura = false;
    bool isThreeOfKind = false;
    bool isRoyalBuraEnabled = false;
    bool isThreeOfKindEnabled = false;

    // Buttons
    std::optional<QList<int>> playerbuttons;

    // Clocks
    int timer = 0;
    int restoreTime = 0;
    int wholeTime = 0;
    int playertimeBank = 0;
    int rivaltimeBank = 0;
    int wholeTimeBank = 0;
    bool isMyTimeBank = false;

    // Match and table
    int gameType = 0;  // 1 three-card game, 2 five-card game
    double stake = std::numeric_limits<double>::quiet_NaN();
    double limit = std::numeric_limits<double>::quiet_NaN();
    int scoreCount = 0;
    int playerScore = 0;
    int rivalScore = 0;
    int handScore = 0;
    int winAmount = 0;
    int hasWon = 0;  // 1 won, 5 drawn, else lost
    bool gameOver = false;
    bool gameStarted = false;
    bool isTournament = false;
    link::Json rematchObj;

    // Players
    QString player1Name;
    QString player2Name;
    int player1Avatar = 0;
    int player2Avatar = 0;
    link::Json playerRank;
    link::Json rivalRank;
    int playerStar = 0;
    int rivalStar = 0;

    // Account and limits
    double ballance = std::numeric_limits<double>::quiet_NaN();
    int currency = 0;
    link::Json currencyLimits;     // rows of CurrencyId, MinBet, MaxBet
    link::Json createTableLimits;  // rows of CurrencyId, StartScore, FinishScore, MinAmount, MaxAmount
    link::Json rankList;
    int vipPoints = 0;
    int ratingPoints = 0;
    int accountStar = 0;

    // Appearance
    int cardStyle = 0;
    int bgStyle = 0;

    // Module flags and start values
    bool isViewChange = false;
    bool isUserLeft = false;
    // The rival's link dropped and the table's buttons wait for its return.
    bool rivalAway = false;
    QString CID;
    QString nardiURL;
    QString dominoURL;
    QString sekaURL;
    bool showButtons = false;
};

}  // namespace bura
