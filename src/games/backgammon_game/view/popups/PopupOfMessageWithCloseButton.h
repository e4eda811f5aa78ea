#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupButton;
}

namespace bg {

class PopupOfMessages;

// A message with a Close button that leaves the table (WINDOW) or only closes the popup (POPUP).
class PopupOfMessageWithCloseButton : public platform::Sprite {
public:
    inline static const QString WINDOW = QStringLiteral("WINDOW");
    inline static const QString POPUP = QStringLiteral("POPUP");

    PopupOfMessageWithCloseButton(const QString& text, const QString& objectToClose);
    ~PopupOfMessageWithCloseButton() override;

    PopupOfMessages* message() const { return m_message.get(); }
    kit::ViewOfPopupButton* closeButton() const { return m_close.get(); }
    const QString& objectToClose() const { return m_objectToClose; }

private:
    void onClose();

    QString m_objectToClose;
    std::shared_ptr<PopupOfMessages> m_message;
    std::shared_ptr<kit::ViewOfPopupButton> m_close;
};

}  // namespace bg
