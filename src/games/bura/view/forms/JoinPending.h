#pragma once

#include <functional>
#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace kit {
class MessageBoxButton;
}

namespace bura {

class RulesSummary;

// Shown while the player waits for the host's answer: the asked table's rules and a cancel
// button, the way back for an asker the host never answers.
class JoinPending : public platform::Sprite {
public:
    explicit JoinPending(const kit::LobbyKitSettings& settings);
    ~JoinPending() override;

    // From the join reply: minBet, isThreeOfKind, gameType, isRoyalBura.
    void showJoinPending(const link::Json& reply);
    // What the cancel button does; nothing until set.
    void setOnLeave(std::function<void()> leave) { m_onLeave = std::move(leave); }

    RulesSummary& summary() const { return *m_summary; }
    kit::MessageBoxButton* leaveButton() const { return m_leave.get(); }

private:
    std::shared_ptr<RulesSummary> m_summary;
    std::shared_ptr<kit::MessageBoxButton> m_leave;
    std::function<void()> m_onLeave;
};

}  // namespace bura
