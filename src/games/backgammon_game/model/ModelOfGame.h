#pragma once

#include <QString>

#include <limits>
#include <memory>

#include "games/backgammon_game/model/ModelOfTimeBox.h"
#include "games/backgammon_game/model/ModelOfUser.h"
#include "link/utils/Timer.h"
#include "platform/bus/Proxy.h"

namespace bg {

// The table and its game: stake, limit, series, variant, doubling cube, clocks, wait-list and
// popup flags. Registered once by the start-up command as "GameModel" and kept for the module's
// life. Two setters have effects: the game type selects the rule set, and the match id is shown.
// Money values read NaN and texts null until the session sets them.
class ModelOfGame : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("GameModel");
    static constexpr double MOVE_CLOCK_INTERVAL_MS = 1000;
    static constexpr double JOIN_TIME_INTERVAL_MS = 5000;

    ModelOfGame();
    ~ModelOfGame() override;

    // Registers the two user models.
    void onRegister() override;

    // Stores the type, selects the rule set (a value outside 1..3 keeps the current one) and
    // has the board view lay out its places for it.
    unsigned gameType() const { return m_gameType; }
    void setGameType(unsigned value);
    // Stores the id and has the right field show it.
    double matchId() const { return m_matchId; }
    void setMatchId(double value);

    // Sets the three clock values. With tableMaxima (the table's own maximum move time and time
    // bank) the two full scales become initTime and timeBank, so that every table shows its own
    // clocks; otherwise the first call fixes them and later calls keep them.
    void setTimeProperties(int initTime, int timeBank, int oppTimeBank, bool tableMaxima = false);
    // nullptr before the first setTimeProperties.
    ModelOfTimeBox* timeProperties() const { return m_timeProperties.get(); }

    const std::shared_ptr<ModelOfUser>& currentUser() const { return m_currentUser; }
    const std::shared_ptr<ModelOfUser>& opponentUser() const { return m_opponentUser; }
    // Ticks of the move clock, of the time bank, and the join timer after answering a join offer;
    // the join timer's tick stops it and clears waitListYesCheck.
    link::Timer& timePlay() const { return *m_timePlay; }
    link::Timer& timeBank() const { return *m_timeBank; }
    link::Timer& joinTime() const { return *m_joinTime; }

    // Table and game.
    double stake() const { return m_stake; }
    void setStake(double value) { m_stake = value; }
    double limit() const { return m_limit; }
    void setLimit(double value) { m_limit = value; }
    int score() const { return m_score; }
    void setScore(int value) { m_score = value; }
    int doublingCube() const { return m_doublingCube; }
    void setDoublingCube(int value) { m_doublingCube = value; }
    const QString& tournamentLevel() const { return m_tournamentLevel; }
    void setTournamentLevel(const QString& value) { m_tournamentLevel = value; }
    const QString& tournamentPoints() const { return m_tournamentPoints; }
    void setTournamentPoints(const QString& value) { m_tournamentPoints = value; }
    double startingBet() const { return m_startingBet; }
    void setStartingBet(double value) { m_startingBet = value; }
    double maxLimit() const { return m_maxLimit; }
    void setMaxLimit(double value) { m_maxLimit = value; }
    const QString& rules() const { return m_rules; }
    void setRules(const QString& value) { m_rules = value; }
    bool isViewing() const { return m_isViewing; }
    void setIsViewing(bool value) { m_isViewing = value; }
    bool longPairRule() const { return m_longPairRule; }
    void setLongPairRule(bool value) { m_longPairRule = value; }
    bool allowPlay() const { return m_allowPlay; }
    void setAllowPlay(bool value) { m_allowPlay = value; }

    // Disconnections.
    int disconnectTime() const { return m_disconnectTime; }
    void setDisconnectTime(int value) { m_disconnectTime = value; }
    int disconnectCurrentTime() const { return m_disconnectCurrentTime; }
    void setDisconnectCurrentTime(int value) { m_disconnectCurrentTime = value; }
    bool userHasDisconnected() const { return m_userHasDisconnected; }
    void setUserHasDisconnected(bool value) { m_userHasDisconnected = value; }

    // Turn, offers and wait list.
    bool thisUsersTime() const { return m_thisUsersTime; }
    void setThisUsersTime(bool value) { m_thisUsersTime = value; }
    bool isPopupOpened() const { return m_isPopupOpened; }
    void setIsPopupOpened(bool value) { m_isPopupOpened = value; }
    bool isCreate() const { return m_isCreate; }
    void setIsCreate(bool value) { m_isCreate = value; }
    bool isRollerForDoubleCheck() const { return m_isRollerForDoubleCheck; }
    void setIsRollerForDoubleCheck(bool value) { m_isRollerForDoubleCheck = value; }
    bool waitListYesCheck() const { return m_waitListYesCheck; }
    void setWaitListYesCheck(bool value) { m_waitListYesCheck = value; }
    bool waitListShown() const { return m_waitListShown; }
    void setWaitListShown(bool value) { m_waitListShown = value; }

private:
    static constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();

    double m_stake = UNSET;
    double m_limit = UNSET;
    int m_score = 0;
    double m_matchId = UNSET;
    unsigned m_gameType = 0;
    int m_doublingCube = 1;
    QString m_tournamentLevel;
    QString m_tournamentPoints;
    double m_startingBet = UNSET;
    double m_maxLimit = UNSET;
    QString m_rules;
    bool m_isViewing = false;
    bool m_longPairRule = false;
    bool m_allowPlay = false;
    int m_disconnectTime = 0;
    int m_disconnectCurrentTime = 0;
    bool m_userHasDisconnected = false;
    bool m_thisUsersTime = false;
    bool m_isPopupOpened = false;
    bool m_isCreate = false;
    bool m_isRollerForDoubleCheck = false;
    bool m_waitListYesCheck = false;
    bool m_waitListShown = false;

    std::shared_ptr<ModelOfUser> m_currentUser = std::make_shared<ModelOfUser>(true);
    std::shared_ptr<ModelOfUser> m_opponentUser = std::make_shared<ModelOfUser>(false);
    std::unique_ptr<ModelOfTimeBox> m_timeProperties;
    std::unique_ptr<link::Timer> m_timePlay;
    std::unique_ptr<link::Timer> m_timeBank;
    std::unique_ptr<link::Timer> m_joinTime;
};

}  // namespace bg
