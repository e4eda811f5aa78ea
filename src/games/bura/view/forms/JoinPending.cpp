/*
 * Stacks a rules summary over a cancel button once, in the constructor; showJoinPending later only
 * fills the summary from the reply.
 */
#include "games/bura/view/forms/JoinPending.h"

#include "games/bura/game/model/WireValues.h"
#include "games/bura/view/forms/FormLayout.h"
#include "games/bura/view/forms/RulesSummary.h"
#include "kit/lobbyview/MessageBoxButton.h"
#include "platform/display/EventTypes.h"

namespace bura {

JoinPending::JoinPending(const kit::LobbyKitSettings& settings)
    : m_summary(std::make_shared<RulesSummary>(settings, QStringLiteral("mBox.waitingForAnswer"))),
      m_leave(std::make_shared<kit::MessageBoxButton>(settings)) {
    m_leave->setText(QStringLiteral("words.cancel"));
    m_leave->setButtonColor(kit::MessageBoxButton::Grey);
    m_leave->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        // Looked up at the click, so the action can be set or replaced after the form is built.
        if (m_onLeave) m_onLeave();
    });
    addChild(m_summary);
    addChild(m_leave);
    // Has to follow addChild, because the layout skips parts without a parent.
    FormLayout::stack({m_summary.get(), m_leave.get()});
}

JoinPending::~JoinPending() = default;

// Each field is read by name and converted to the type the summary takes.
void JoinPending::showJoinPending(const link::Json& reply) {
    using W = WireValues;
    m_summary->show(W::toNumber(W::member(reply, "minBet")), W::toBool(W::member(reply, "isThreeOfKind")),
                    W::toInt(W::member(reply, "gameType")), W::toBool(W::member(reply, "isRoyalBura")));
}

}  // namespace bura
