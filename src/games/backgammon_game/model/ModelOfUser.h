#pragma once

#include <QString>

#include <limits>

#include "platform/bus/Proxy.h"

namespace bg {

// One player of the table: the user ("CurrentUserModel") or the opponent ("OpponentUserModel").
// Money values read NaN until the session sets them.
class ModelOfUser : public platform::Proxy {
public:
    inline static const QString CURRENT = QStringLiteral("CurrentUserModel");
    inline static const QString OPPONENT = QStringLiteral("OpponentUserModel");
    static constexpr unsigned EMPTY = 0;
    static constexpr unsigned WHITE = 1;
    static constexpr unsigned BLACK = 2;
    static constexpr int START_PIPS = 167;

    // true for the user's model, false for the opponent's.
    explicit ModelOfUser(bool isCurrent);

    const QString& userName() const { return m_userName; }
    void setUserName(const QString& value) { m_userName = value; }
    unsigned color() const { return m_color; }
    void setColor(unsigned value) { m_color = value; }
    int rank() const { return m_rank; }
    void setRank(int value) { m_rank = value; }
    const QString& rankColor() const { return m_rankColor; }
    void setRankColor(const QString& value) { m_rankColor = value; }
    int score() const { return m_score; }
    void setScore(int value) { m_score = value; }
    int PIPS() const { return m_pips; }
    void setPIPS(int value) { m_pips = value; }
    double balance() const { return m_balance; }
    void setBalance(double value) { m_balance = value; }
    double accountId() const { return m_accountId; }
    void setAccountId(double value) { m_accountId = value; }

    // No control of the module flips these, so both stay false.
    bool autoRoll() const { return m_autoRoll; }
    bool autoConfirm() const { return m_autoConfirm; }
    void changeAutoRollStatus() { m_autoRoll = !m_autoRoll; }
    void changeAutoConfirmStatus() { m_autoConfirm = !m_autoConfirm; }

private:
    QString m_userName;
    unsigned m_color = EMPTY;
    int m_rank = 0;
    QString m_rankColor;
    int m_score = 0;
    int m_pips = START_PIPS;
    double m_balance = std::numeric_limits<double>::quiet_NaN();
    double m_accountId = std::numeric_limits<double>::quiet_NaN();
    bool m_autoRoll = false;
    bool m_autoConfirm = false;
};

}  // namespace bg
