#pragma once

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace bura {

class RulesSummary;

// Shown while the player waits for the host's answer: the asked table's rules, no controls.
class JoinPending : public platform::Sprite {
public:
    explicit JoinPending(const kit::LobbyKitSettings& settings);
    ~JoinPending() override;

    // From the join reply: minBet, isThreeOfKind, gameType, isRoyalBura.
    void showJoinPending(const link::Json& reply);

    RulesSummary& summary() const { return *m_summary; }

private:
    std::shared_ptr<RulesSummary> m_summary;
};

}  // namespace bura
