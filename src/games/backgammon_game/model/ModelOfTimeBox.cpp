/*
 * Sets the two full scales, at construction and again in rebase(), which leaves the seconds left
 * as they were.
 */
#include "games/backgammon_game/model/ModelOfTimeBox.h"

namespace bg {

ModelOfTimeBox::ModelOfTimeBox(int initTimeConst, int timeBankConst)
    : platform::Proxy(NAME), m_initialTimeConstant(initTimeConst), m_timeBankConstant(timeBankConst) {}

void ModelOfTimeBox::rebase(int initTimeConst, int timeBankConst) {
    m_initialTimeConstant = initTimeConst;
    m_timeBankConstant = timeBankConst;
}

}  // namespace bg
