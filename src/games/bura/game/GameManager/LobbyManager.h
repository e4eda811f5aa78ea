#pragma once

#include <cmath>

#include "link/codec/Json.h"

namespace bura {

// The lobby's requests. This build holds the one the table sends: the rematch with new rules.
class LobbyManager {
public:
    // Request 46 with the rematch form's record (gameType, royalBura, scores, minBet,
    // threeOfAKind, time) as the rematch table.
    static void reNewTable(const link::Json& rematch);
};

}  // namespace bura
