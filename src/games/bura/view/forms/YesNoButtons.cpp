/*
 * Sets two lobby buttons side by side and forwards a click on either to the callback given for it;
 * an empty callback makes that click do nothing.
 */
#include "games/bura/view/forms/YesNoButtons.h"

#include "kit/lobbyview/MessageBoxButton.h"
#include "platform/display/EventTypes.h"

namespace bura {

YesNoButtons::YesNoButtons(const kit::LobbyKitSettings& settings, std::function<void()> onYes,
                           std::function<void()> onNo)
    : m_yes(std::make_shared<kit::MessageBoxButton>(settings)), m_no(std::make_shared<kit::MessageBoxButton>(settings)) {
    m_yes->setText(QStringLiteral("mBox.yes"));
    m_no->setText(QStringLiteral("mBox.no"));
    m_yes->setButtonColor(kit::MessageBoxButton::Orange);
    m_no->setButtonColor(kit::MessageBoxButton::Grey);
    addChild(m_yes);
    addChild(m_no);
    // Measured once, after the yes button has its text: a width of 150 puts the no button at 170.
    // Nothing here moves it if that width changes later.
    m_no->setX(m_yes->width() + kGap);
    m_yes->addEventListener(platform::eventTypes::click, this, [yes = std::move(onYes)](platform::Event&) {
        if (yes) yes();
    });
    m_no->addEventListener(platform::eventTypes::click, this, [no = std::move(onNo)](platform::Event&) {
        if (no) no();
    });
}

YesNoButtons::~YesNoButtons() = default;

}  // namespace bura
