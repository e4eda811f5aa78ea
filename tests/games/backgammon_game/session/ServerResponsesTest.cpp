#include "games/backgammon_game/session/SessionFixture.h"
