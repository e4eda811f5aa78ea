#include "games/bura/view/forms/JoinPending.h"

#include "games/bura/game/model/WireValues.h"
#include "games/bura/view/forms/RulesSummary.h"

namespace bura {

JoinPending::JoinPending(const kit::LobbyKitSettings& settings)
    : m_summary(std::make_shared<RulesSummary>(settings, QStringLiteral("mBox.waitingForAnswer"))) {
    addChild(m_summary);
}

JoinPending::~JoinPending() = default;

void JoinPending::showJoinPending(const link::Json& reply) {
    using W = WireValues;
    m_summary->show(W::toNumber(W::member(reply, "minBet")), W::toBool(W::member(reply, "isThreeOfKind")),
                    W::toInt(W::member(reply, "gameType")), W::toBool(W::member(reply, "isRoyalBura")));
}

}  // namespace bura
