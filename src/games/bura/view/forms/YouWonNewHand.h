#pragma once

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura {

class TimerObject;
class YesNoButtons;

// The match result and the play-again question, with the table's move time counting down.
// Yes and no stop the countdown and answer through the bus; the form stays until the answer.
class YouWonNewHand : public platform::Sprite {
public:
    static constexpr int kTextSize = 40;

    explicit YouWonNewHand(const kit::LobbyKitSettings& settings);
    ~YouWonNewHand() override;

    // won: 1 won, 5 drawn, anything else lost; time in seconds.
    void update(int won, int time);

    platform::TextField* label() const { return m_label; }
    TimerObject& countdown() const { return *m_timer; }
    YesNoButtons& buttons() const { return *m_buttons; }

private:
    void answer(const QString& notification);

    const kit::LobbyKitSettings& m_settings;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::TextField* m_label = nullptr;
    std::shared_ptr<TimerObject> m_timer;
    std::shared_ptr<YesNoButtons> m_buttons;
};

}  // namespace bura
