#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "games/domino_game/view/popup/ModalPopup.h"
#include "kit/Countdown.h"

namespace kit {
class ViewOfTimeBox;
}

namespace dom {

// The disconnection countdown: a message, the time left as m:ss and a bar. It counts a model's
// remaining seconds down once a second (onStep writes the count left); at zero it calls onZero,
// for the own link one second later. It acts until stopTimer, even off the screen.
class PopupOfWaitingWithTime1 : public ModalPopup {
public:
    struct Actions {
        std::function<void(int secondsLeft)> onStep;
        std::function<void()> onZero;
    };

    PopupOfWaitingWithTime1(int remaining, int total, const QString& key, bool ownLink, Actions actions,
                            const void* tweenOwner);
    ~PopupOfWaitingWithTime1() override;

    void stopTimer();
    bool counting() const { return m_countdown.isRunning(); }
    platform::TextField* timeLabel() const { return m_time.get(); }
    platform::TextField* message() const { return m_message.get(); }
    kit::ViewOfTimeBox* bar() const { return m_bar.get(); }

private:
    void atZero();

    Actions m_actions;
    bool m_ownLink;
    std::shared_ptr<platform::TextField> m_message;
    std::shared_ptr<platform::TextField> m_time;
    std::shared_ptr<kit::ViewOfTimeBox> m_bar;
    kit::Countdown m_countdown;
    platform::ScopedTimer m_leaveDelay;
};

}  // namespace dom
