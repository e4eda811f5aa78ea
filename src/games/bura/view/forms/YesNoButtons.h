#pragma once

#include <functional>
#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"

namespace kit {
class MessageBoxButton;
}

namespace bura {

// A form's answer row: "mBox.yes" in orange on the left, "mBox.no" in grey on the right.
class YesNoButtons : public platform::Sprite {
public:
    static constexpr double kGap = 20;

    YesNoButtons(const kit::LobbyKitSettings& settings, std::function<void()> onYes, std::function<void()> onNo);
    ~YesNoButtons() override;

    kit::MessageBoxButton* yes() const { return m_yes.get(); }
    kit::MessageBoxButton* no() const { return m_no.get(); }

private:
    std::shared_ptr<kit::MessageBoxButton> m_yes;
    std::shared_ptr<kit::MessageBoxButton> m_no;
};

}  // namespace bura
