#pragma once

#include <QString>

#include <memory>

#include "kit/lobbyview/BaseGridItem.h"

namespace platform {
class DisplayObject;
class TextField;
}  // namespace platform

namespace bura {

// One player asking to join the host's table: the name with an accept and a decline button. A
// tap answers the server through the bus, then hands the row's answer to the list: {user,
// hideAll}, hideAll true for an accept (the window goes) and false for a decline.
class WaitListItem : public kit::BaseGridItem {
public:
    static constexpr int kNameSize = 34;

    WaitListItem(link::Json record, Click onClick);
    ~WaitListItem() override;

    void bindData() override;
    QString userName() const;

    platform::DisplayObject* acceptButton() const { return m_accept; }
    platform::DisplayObject* declineButton() const { return m_decline; }
    platform::TextField* nameField() const { return m_name; }

private:
    void answer(bool confirm);

    platform::TextField* m_name = nullptr;
    platform::DisplayObject* m_accept = nullptr;
    platform::DisplayObject* m_decline = nullptr;
};

}  // namespace bura
