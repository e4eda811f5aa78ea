#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "kit/Countdown.h"
#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupBackground;
class ViewOfTimeBox;
}  // namespace kit
namespace platform {
class TextField;
}

namespace bg {

// A countdown with a time bar: shows T, T - 1, ... 0 once a second and acts on the tick that
// shows 0. For the user's own lost link it leaves the table a few seconds later, even when another
// popup has replaced it; otherwise it closes the overlay, but only while it is still the popup
// shown, so a replaced countdown never closes an offer still to be answered.
//
// The class keeps its last instance alive, so the session can stop it and a replaced countdown of
// the own link still leaves.
class PopupOfWaitingWithTime : public platform::Sprite {
public:
    static constexpr int LEAVE_DELAY_MS = 3000;

    // What the countdown asks of its owner.
    struct Hooks {
        // Whether this popup is the one the overlay shows now.
        std::function<bool(const PopupOfWaitingWithTime&)> isShown;
        // Leave the table after the delay (the owner cancels it when the module goes).
        std::function<void(int delayMs)> leaveTableLater;
    };

    // Counts from timeAmount against maxTimeAmount seconds; the first tick comes inside the call.
    static std::shared_ptr<PopupOfWaitingWithTime> create(int timeAmount, int maxTimeAmount,
                                                          const QString& message, bool currentDisconnected,
                                                          Hooks hooks);
    // The countdown made last, even after it was replaced or closed; null before the first.
    static PopupOfWaitingWithTime* instance();
    // Drops the kept last instance (module reset, tests).
    static void forgetInstance();

    PopupOfWaitingWithTime(int timeAmount, int maxTimeAmount, QString message, bool currentDisconnected,
                           Hooks hooks);
    ~PopupOfWaitingWithTime() override;

    // Stops counting; what is shown stays, a leave already scheduled still comes.
    void stopTimer();

    int timeAmount() const { return m_countdown.timeAmount(); }
    int maxTimeAmount() const { return m_countdown.maxTimeAmount(); }
    const QString& message() const { return m_message; }
    bool currentDisconnected() const { return m_currentDisconnected; }
    bool isCounting() const { return m_countdown.isRunning(); }
    kit::ViewOfTimeBox* timeBox() const { return m_timeBox.get(); }
    platform::TextField* label() const { return m_label.get(); }

private:
    void draw();
    void show(int seconds, double ratio);
    void atZero();

    QString m_message;
    bool m_currentDisconnected;
    Hooks m_hooks;
    kit::Countdown m_countdown;
    bool m_redRequested = false;
    bool m_orangeRequested = false;
    platform::ScopedTimer m_colourSwap;
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::Sprite> m_group;
    std::shared_ptr<platform::TextField> m_label;
    std::shared_ptr<kit::ViewOfTimeBox> m_timeBox;
};

}  // namespace bg
