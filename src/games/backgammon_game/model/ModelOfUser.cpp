/*
 * Picks the proxy name from the flag, so both users can be registered together.
 */
#include "games/backgammon_game/model/ModelOfUser.h"

namespace bg {

ModelOfUser::ModelOfUser(bool isCurrent) : platform::Proxy(isCurrent ? CURRENT : OPPONENT) {}

}  // namespace bg
