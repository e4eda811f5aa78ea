#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>

#include "platform/Clock.h"
#include "platform/bus/Mediator.h"

namespace kit {
class PopupWindow;
}
namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace bg {

class PopupOfMatchResults;
class ViewOfWaitList;
class PopupOfWaitingWithTime;

// The only filler of the popup overlay: each of its notifications makes a new popup (or shows a
// kept one), opens it over the module's root and sizes the overlay to the stage; the close
// notice fades the overlay out. Popups are added by name with addPopup, so a new kind of popup
// needs no change here. It also owns the countdown's delayed leave, which it cancels when the
// module leaves the display.
class MediatorOfPopup : public platform::Mediator {
public:
    inline static const QString NAME = QStringLiteral("BGGameMediatorOfPopup");

    // Makes the popup for a notification; null shows nothing.
    using PopupFactory =
        std::function<std::shared_ptr<platform::DisplayObject>(const platform::Notification&)>;
    struct PopupKind {
        PopupFactory make = {};
        bool withDim = true;
        // Runs before the popup is made (model flags), and after it is shown (filling a kept popup).
        std::function<void(const platform::Notification&)> before = {};
        std::function<void(const platform::Notification&)> after = {};
    };

    explicit MediatorOfPopup(platform::DisplayObjectContainer* root);
    ~MediatorOfPopup() override;

    void onRegister() override;
    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

    // Shows the kind's popup on that notification (replacing an earlier kind of the name).
    void addPopup(const QString& notificationName, PopupKind kind);
    kit::PopupWindow& window() const { return *m_window; }
    // Kept for the life of the module and drawn afresh for every match end.
    PopupOfMatchResults* matchResults() const { return m_matchResults.get(); }
    // The owner's join offers, kept for the life of the module.
    ViewOfWaitList* waitList() const { return m_waitList.get(); }

private:
    void show(const QString& name, const platform::Notification& notification);
    void closeNotice(const platform::Notification& notification);
    void addOwnPopups();
    bool isShown(const PopupOfWaitingWithTime& countdown) const;

    std::shared_ptr<kit::PopupWindow> m_window;
    std::shared_ptr<PopupOfMatchResults> m_matchResults;
    std::shared_ptr<ViewOfWaitList> m_waitList;
    std::map<QString, PopupKind> m_kinds;
    platform::ScopedTimer m_leave;
};

}  // namespace bg
