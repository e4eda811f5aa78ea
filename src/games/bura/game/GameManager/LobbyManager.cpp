#include "games/bura/game/GameManager/LobbyManager.h"

#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/utils/connection/op/OpCodes.h"
#include "games/bura/utils/connection/op/OpParams.h"

namespace bura {

using link::Json;
using W = WireValues;

void LobbyManager::reNewTable(const Json& rematch) {
    Json table = Json::object();
    table["GameTypeId"] = W::toInt(W::member(rematch, "gameType"));
    table["RoyalBura"] = W::toBool(W::member(rematch, "royalBura")) ? 1 : 0;
    table["Score"] = W::toInt(W::member(rematch, "scores"));
    const double stake = W::toNumber(W::member(rematch, "minBet"));
    table["Stake"] = std::isfinite(stake) ? stake : 0.0;
    table["ThreeOfAKind"] = W::toBool(W::member(rematch, "threeOfAKind")) ? 1 : 0;
    table["Time"] = W::toInt(W::member(rematch, "time"));
    Json p = Json::object();
    p[std::to_string(OpParams::REMATCH_TABLE)] = table;
    ServerCommunication::instance().send(OpCodes::REMATCH_NEW_GAME, p);
}

}  // namespace bura
