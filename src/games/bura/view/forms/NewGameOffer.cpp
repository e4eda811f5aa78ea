/*
 * Shows the rival's offered rules with a countdown between them and the two answer buttons. The
 * constructor builds and stacks the parts; show then starts the clock and fills the summary. An
 * answer leaves as a notification without a body, and nothing here closes the form.
 */
#include "games/bura/view/forms/NewGameOffer.h"

#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/notify.h"
#include "games/bura/view/TimerObject.h"
#include "games/bura/view/forms/FormLayout.h"
#include "games/bura/view/forms/RulesSummary.h"
#include "games/bura/view/forms/YesNoButtons.h"
#include "platform/bus/Facade.h"

namespace bura {

namespace {
void send(const QString& name) {
    platform::Facade::getInstance().sendNotification(name);
}
}  // namespace

NewGameOffer::NewGameOffer(const kit::LobbyKitSettings& settings)
    : m_summary(std::make_shared<RulesSummary>(settings, QStringLiteral("mBox.rivalOfferedNewRules"))),
      m_timer(std::make_shared<TimerObject>()),
      m_buttons(std::make_shared<YesNoButtons>(settings, [] { send(notify::FINISH_FORM_YES2); },
                                               [] { send(notify::RENEW_RULES); })) {
    addChild(m_summary);
    addChild(m_timer);
    addChild(m_buttons);
    // The timer keeps its place in the column before it is started, since it hides its bar and
    // label by alpha and stays visible itself.
    FormLayout::stack({m_summary.get(), m_timer.get(), m_buttons.get()});
}

NewGameOffer::~NewGameOffer() = default;

void NewGameOffer::show(const link::Json& rematchTable) {
    using W = WireValues;
    // Without a whole time the bar starts full for any length: a Time of 30 begins at the full
    // 489.
    m_timer->startTimer(W::toInt(W::member(rematchTable, "Time")));
    m_summary->show(W::toNumber(W::member(rematchTable, "Stake")), W::toBool(W::member(rematchTable, "ThreeOfAKind")),
                    W::toInt(W::member(rematchTable, "GameTypeId")), W::toBool(W::member(rematchTable, "RoyalBura")));
}

}  // namespace bura
