#pragma once

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace bura {

class RulesSummary;
class TimerObject;
class YesNoButtons;

// The rival's rematch under new rules: the rules, a countdown over the move time and yes or no.
// The buttons only answer through the bus; the form stays until the server's answer.
class NewGameOffer : public platform::Sprite {
public:
    explicit NewGameOffer(const kit::LobbyKitSettings& settings);
    ~NewGameOffer() override;

    // The offered rematch table: Stake, ThreeOfAKind, GameTypeId, RoyalBura, Time.
    void show(const link::Json& rematchTable);

    RulesSummary& summary() const { return *m_summary; }
    TimerObject& countdown() const { return *m_timer; }
    YesNoButtons& buttons() const { return *m_buttons; }

private:
    std::shared_ptr<RulesSummary> m_summary;
    std::shared_ptr<TimerObject> m_timer;
    std::shared_ptr<YesNoButtons> m_buttons;
};

}  // namespace bura
