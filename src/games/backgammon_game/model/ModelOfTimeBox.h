#pragma once

#include <QString>

#include "platform/bus/Proxy.h"

namespace bg {

// The seconds left on the move clock and the two time banks, and the full scale of each clock.
// Held by the game model, never registered on the bus.
class ModelOfTimeBox : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("BGGameTimeBoxModel");

    ModelOfTimeBox(int initTimeConst, int timeBankConst);

    // Seconds left on the move clock of the side whose turn it is.
    int initialTime() const { return m_initialTime; }
    void setInitialTime(int value) { m_initialTime = value; }
    int currentTimeBank() const { return m_currentTimeBank; }
    void setCurrentTimeBank(int value) { m_currentTimeBank = value; }
    int opponentTimeBank() const { return m_opponentTimeBank; }
    void setOpponentTimeBank(int value) { m_opponentTimeBank = value; }

    int initialTimeConstant() const { return m_initialTimeConstant; }
    int timeBankConstant() const { return m_timeBankConstant; }
    // New full scales, when a table brings its own maxima.
    void rebase(int initTimeConst, int timeBankConst);

private:
    int m_initialTime = 0;
    int m_currentTimeBank = 0;
    int m_opponentTimeBank = 0;
    int m_initialTimeConstant;
    int m_timeBankConstant;
};

}  // namespace bg
